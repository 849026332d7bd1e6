/*
 * Gives the fuzz targets a scratch directory, a log kept in memory and a way to report a failure
 * and abort. The directory is made on the first call and removed by an exit handler, so an abort
 * leaves it behind. The log grows across inputs until clearLog() empties it.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "loom/base/Log.h"

// The sanitizers' report channel, which the fuzzer keeps open when it closes standard error;
// absent from the coverage build, which has no sanitizers.
extern "C" __attribute__((weak)) void __sanitizer_report_error_summary(const char* summary);

namespace fuzzsupport {

namespace {

std::string makeScratch() {
    const char* base = std::getenv("MENDORA_FUZZ_SCRATCH");
    std::string parent = base != nullptr ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string pattern = parent + "/mendora-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mendora fuzz: cannot make a scratch directory");
        std::abort();
    }
    // The exit handler captures nothing, so the path goes into a static. It is constructed before
    // the handler is registered and therefore outlives it.
    static std::string removed;
    removed = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removed, ignored);
    });
    return pattern + "/";
}

std::string& logText() {
    static std::string text;
    return text;
}

}  // namespace

void broken(const std::string& what) {
    const std::string summary = "broken promise: " + what;
    // A weak symbol that nothing defines has a null address.
    if (__sanitizer_report_error_summary != nullptr) {
        __sanitizer_report_error_summary(summary.c_str());
    } else {
        std::fprintf(stderr, "%s\n", summary.c_str());
    }
    std::abort();
}

const std::string& scratchDirectory() {
    static const std::string directory = makeScratch();
    return directory;
}

void captureLog() {
    loom::setLogSink([](std::string_view line) {
        logText().append(line);
        logText().push_back('\n');
    });
}

const std::string& lastLogLines() { return logText(); }

void clearLog() { logText().clear(); }

}  // namespace fuzzsupport
