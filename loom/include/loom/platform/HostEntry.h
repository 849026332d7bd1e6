#pragma once
// The other direction: calls from the host into the engine (renderer start, frames, lifecycle,
// touches, keys), and the rule for host callbacks that arrive off the game thread.
//
// The JNI natives are one-line shells over HostEntryPoints, which keeps the frame clock and the
// thread rule and hands each call to the installed HostEntry: a DirectorHostEntry unless the
// shell installs its own (usually one extending it).

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "loom/director/TouchDispatcher.h"

namespace loom {

// Runs `task` at once when called on the game thread; from any other thread it is queued and
// runs on the game thread at the start of the next frame.
void runOnGameThread(std::function<void()> task);
// Whether the caller is the game thread, as runOnGameThread decides it.
bool isOnGameThread();

// Android key codes the engine acts on.
inline constexpr int kKeyCodeBack = 4;
inline constexpr int kKeyCodeMenu = 82;

class HostEntry {
public:
    virtual ~HostEntry() = default;

    // The host's renderer started with a surface of width x height pixels; a second call in the
    // process means the surface was re-created. On Android the host's GL context is current here;
    // in a desktop JVM none is, and the implementation must make its own.
    virtual void init(int width, int height) = 0;
    // One frame, `dt` seconds after the previous one. Runs the game thread's queue first.
    virtual void render(float dt) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Pixels, origin top left, as Android delivers them.
    virtual void touch(TouchPhase phase, int id, float x, float y) = 0;
    // Answers whether the key was used.
    virtual bool key(int keyCode) = 0;

    // The installed entry; a DirectorHostEntry until something else is installed.
    static std::shared_ptr<HostEntry> shared();
    // Answers the previous entry; null restores a fresh DirectorHostEntry.
    static std::shared_ptr<HostEntry> setShared(std::shared_ptr<HostEntry> entry);
};

// Does nothing but remember what arrived, and on which thread; runs the game thread's queue
// at each frame as the director does. Keeps the latest kMaxEvents events.
class RecordingHostEntry : public HostEntry {
public:
    struct Event {
        std::string text;  // "init 1024 768", "render 0.016", "touch-began 3 10.5 20", "key 4", "pause"
        bool onGameThread = false;
    };
    static constexpr std::size_t kMaxEvents = 1024;

    explicit RecordingHostEntry(std::set<int> usedKeys = {}) : m_usedKeys(std::move(usedKeys)) {}

    void init(int width, int height) override;
    void render(float dt) override;
    void pause() override;
    void resume() override;
    void touch(TouchPhase phase, int id, float x, float y) override;
    // Answers true for the keys given at construction.
    bool key(int keyCode) override;

    // Answers the events so far and forgets them. Safe from any thread.
    std::vector<Event> takeEvents();

private:
    void record(std::string text);

    std::mutex m_mutex;
    std::vector<Event> m_events;
    std::set<int> m_usedKeys;
};

// Frame steps of a host-driven loop from the wall clock: the first frame is 0 s, each later one
// the time since the previous frame, at most kMaxStep (a stall or a debugger stop must not
// throw the game a long step).
class HostFrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr float kMaxStep = 0.1f;

    float step(TimePoint now);
    void reset() { m_hasPrevious = false; }

private:
    TimePoint m_previous{};
    bool m_hasPrevious = false;
};

// What the host's renderer and input natives call, on whatever thread they arrive.
class HostEntryPoints {
public:
    using Clock = std::function<HostFrameClock::TimePoint()>;

    static HostEntryPoints& shared();

    explicit HostEntryPoints(Clock clock = [] { return std::chrono::steady_clock::now(); })
        : m_clock(std::move(clock)) {}

    // The renderer's thread becomes the game thread. A host that learns it only here unbinds the
    // game thread when it loads (GameThreadQueue::unbind), so that earlier calls are queued.
    // Refused (and logged, once) while another thread is inside render or init: the engine is not
    // built to be started under a running frame.
    void init(int width, int height);
    // One frame on the game thread, stepped by the wall clock since the previous one. From any
    // other thread it is refused and logged, once: the engine's frame is single-threaded.
    void render();
    // Steps the frames by another clock from now on (a test's simulated one), starting afresh
    // at 0 s. Call it on the renderer's thread, between frames.
    void setClock(Clock clock);
    // False once another clock was set: the frames then follow simulated time.
    bool followsWallClock() const { return !m_clockWasSet; }
    // These run at once on the game thread, else in its next frame.
    void pause();
    void resume();
    void touch(TouchPhase phase, int id, float x, float y);
    // Off the game thread the key is queued, and the answer (the entry's is not known yet) is
    // whether it is one the engine acts on: back or menu.
    bool keyDown(int keyCode);

private:
    Clock m_clock;
    bool m_clockWasSet = false;
    HostFrameClock m_frameClock;
    // Held by init and by the game thread's frame, so that neither runs under the other.
    std::mutex m_frameMutex;
    std::once_flag m_foreignRenderLogged;
    std::once_flag m_initDuringRenderLogged;
};

}  // namespace loom
