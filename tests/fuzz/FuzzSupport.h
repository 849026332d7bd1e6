#pragma once
// What every fuzz target uses: a directory of the process's own, the engine's log caught in
// memory, and the report of a broken promise.

#include <string>

namespace fuzzsupport {

// Reports what went wrong where the fuzzer's own reports go, then stops the process, so that
// the fuzzer keeps the input as a crash.
[[noreturn]] void broken(const std::string& what);

// Removed at exit; on /dev/shm when there is one, as the targets write files for every input.

// Ends in '/'. Aborts when no directory can be made: the target cannot run at all then.
const std::string& scratchDirectory();

// Every engine log line goes to the last lines (and nowhere else).
void captureLog();
const std::string& lastLogLines();
void clearLog();

}  // namespace fuzzsupport
