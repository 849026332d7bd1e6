#pragma once
// Plain play: in a window until the game ends or the window closes, or headless (--headless
// without a script) until the game ends.

namespace desktop {

class DesktopHost;

// Answers the exit status: 0, however the play ended.
int runPlay(DesktopHost& host);

}  // namespace desktop
