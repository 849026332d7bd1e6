#include "StopSignals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace desktop {

namespace {

std::atomic<bool> g_stopSignalled{false};
std::atomic<int> g_stopLineFd{STDERR_FILENO};

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// The one thread that takes the stop signals. Two that come together count as two: a second
// one already waiting when the first is taken ends the process before the game can act.
[[noreturn]] void waitForStopSignals(sigset_t set) {
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    sigset_t pending;
    sigemptyset(&pending);
    const bool secondWaiting = sigpending(&pending) == 0 &&
                               (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1);
    if (!secondWaiting) {
        g_stopSignalled.store(true);
        while (sigwait(&set, &signal) != 0) {
        }
    } else {
        sigwait(&set, &signal);
    }
    // Asked twice: the user wants out now, whatever the game is doing.
    static const char kMessage[] = "mendora: stopped at once\n";
    const ssize_t written = ::write(g_stopLineFd.load(), kMessage, sizeof kMessage - 1);
    static_cast<void>(written);
    ::_exit(128 + signal);
}

}  // namespace

void installStopSignals() {
    // Blocked here, before any other thread starts, so every thread inherits the block and only
    // the waiting thread ever takes them, in the order they came.
    const sigset_t set = stopSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) {
        return;
    }
    std::thread(waitForStopSignals, set).detach();
}

bool stopWasSignalled() { return g_stopSignalled.load(); }

void setStopLineFd(int fd) { g_stopLineFd = fd; }

}  // namespace desktop
