#pragma once
// `--demo DIR`, and plain play without a display: the game's demo script played headless, a
// picture per station into DIR and a contact sheet of them all beside; without a demo script,
// a picture of the first scene once it has settled.

namespace desktop {

class DesktopHost;
struct HostOptions;

// The demo's contact sheet, beside its pictures.
constexpr const char* kContactSheetFile = "contact_sheet.png";

// Before the host starts: where the demo writes (the fallback folder without one, said on
// standard error; as a whole path), its data folder inside unless one was named, and its
// pictures into the same folder.
void prepareDemo(HostOptions& options);
// Plays it on the started host; answers the exit status.
int runDemo(DesktopHost& host);

}  // namespace desktop
