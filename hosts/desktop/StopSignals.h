#pragma once
// The first SIGINT or SIGTERM ends the game at the next frame, as the game itself would (the
// log's "end" line, a clean shut-down, exit status 0); a second one ends the process at once,
// with exit status 128 + the signal's number.

namespace desktop {

// Call before any other thread starts.
void installStopSignals();
// True once a first stop signal has come.
bool stopWasSignalled();
// Where the second signal's line goes: the real standard error, also while fd 2 is captured.
void setStopLineFd(int fd);

}  // namespace desktop
