#pragma once
// `--monkey SEED`: the monkey (Monkey.h) on the started host, headless; its summary and any
// failure on standard error.

namespace desktop {

class DesktopHost;

// Answers the exit status: 2 for a --monkey-scene that is not a scene of the line.
int runMonkey(DesktopHost& host);

}  // namespace desktop
