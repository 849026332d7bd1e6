#pragma once
// Waiting in a test for work on another thread (an HTTP worker on loopback): the game thread's
// queue is run as the director's frame runs it until the awaited event shows. The bound is a
// guard against a hang, far above any wait that works, never a timing the test checks.

#include <chrono>
#include <functional>
#include <thread>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/GameThread.h"

namespace testcommon {

constexpr std::chrono::seconds kHangGuard{60};

// True once `happened` holds; false when the guard ran out first.
inline bool pumpUntil(const std::function<bool()>& happened, std::chrono::milliseconds guard = kHangGuard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (true) {
        loom::GameThreadQueue::shared().runPending();
        loom::AutoreleasePool::current().drain();
        if (happened()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testcommon
