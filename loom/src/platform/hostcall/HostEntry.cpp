#include <algorithm>
#include <utility>

#include "loom/base/GameThread.h"
#include "loom/base/Log.h"
#include "loom/platform/DirectorHostEntry.h"
#include "loom/platform/HostEntry.h"

namespace loom {

namespace {


std::mutex& entryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<HostEntry>& entrySlot() {
    static std::shared_ptr<HostEntry> entry = std::make_shared<DirectorHostEntry>();
    return entry;
}

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

}  // namespace

bool isOnGameThread() { return GameThreadQueue::shared().isGameThread(); }

void runOnGameThread(std::function<void()> task) {
    if (isOnGameThread()) {
        task();
    } else {
        GameThreadQueue::shared().post(std::move(task));
    }
}

std::shared_ptr<HostEntry> HostEntry::shared() {
    std::lock_guard<std::mutex> lock(entryMutex());
    return entrySlot();
}

std::shared_ptr<HostEntry> HostEntry::setShared(std::shared_ptr<HostEntry> entry) {
    std::lock_guard<std::mutex> lock(entryMutex());
    std::shared_ptr<HostEntry> previous = std::move(entrySlot());
    entrySlot() = entry ? std::move(entry) : std::make_shared<DirectorHostEntry>();
    return previous;
}

void RecordingHostEntry::record(std::string text) {
    const bool onGameThread = isOnGameThread();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_events.size() >= kMaxEvents) {
        m_events.erase(m_events.begin());
    }
    m_events.push_back(Event{std::move(text), onGameThread});
}

void RecordingHostEntry::init(int width, int height) { record(formatString("init %d %d", width, height)); }

void RecordingHostEntry::render(float dt) {
    // Before the frame's own work, as the director's frame does.
    GameThreadQueue::shared().runPending();
    record(formatString("render %g", static_cast<double>(dt)));
}

void RecordingHostEntry::pause() { record("pause"); }

void RecordingHostEntry::resume() { record("resume"); }

void RecordingHostEntry::touch(TouchPhase phase, int id, float x, float y) {
    record(formatString("touch-%s %d %g %g", phaseName(phase), id, static_cast<double>(x), static_cast<double>(y)));
}

bool RecordingHostEntry::key(int keyCode) {
    record(formatString("key %d", keyCode));
    return m_usedKeys.count(keyCode) != 0;
}

std::vector<RecordingHostEntry::Event> RecordingHostEntry::takeEvents() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_events, {});
}

float HostFrameClock::step(TimePoint now) {
    if (!m_hasPrevious) {
        m_hasPrevious = true;
        m_previous = now;
        return 0.0f;
    }
    const float seconds = std::chrono::duration<float>(now - m_previous).count();
    m_previous = now;
    return std::clamp(seconds, 0.0f, kMaxStep);
}

HostEntryPoints& HostEntryPoints::shared() {
    static HostEntryPoints points;
    return points;
}

void HostEntryPoints::init(int width, int height) {
    std::unique_lock<std::mutex> frame(m_frameMutex, std::try_to_lock);
    if (!frame.owns_lock()) {
        std::call_once(m_initDuringRenderLogged,
                       [] { log("nativeInit refused: another thread is inside nativeRender or nativeInit"); });
        return;
    }
    GameThreadQueue::shared().bindToCurrentThread();
    HostEntry::shared()->init(width, height);
}

void HostEntryPoints::render() {
    auto refuse = [this] {
        std::call_once(m_foreignRenderLogged,
                       [] { log("nativeRender refused: not the thread of the latest nativeInit"); });
    };
    // Checked before waiting, so that other threads never hold up the game thread's frames;
    // and again under the lock, in case an init moved the game thread meanwhile.
    if (!isOnGameThread()) {
        refuse();
        return;
    }
    std::lock_guard<std::mutex> frame(m_frameMutex);
    if (!isOnGameThread()) {
        refuse();
        return;
    }
    const float dt = m_frameClock.step(m_clock());
    HostEntry::shared()->render(dt);
}

void HostEntryPoints::setClock(Clock clock) {
    m_clock = std::move(clock);
    m_clockWasSet = true;
    m_frameClock.reset();
}

void HostEntryPoints::pause() {
    runOnGameThread([] { HostEntry::shared()->pause(); });
}

void HostEntryPoints::resume() {
    runOnGameThread([] { HostEntry::shared()->resume(); });
}

void HostEntryPoints::touch(TouchPhase phase, int id, float x, float y) {
    runOnGameThread([=] { HostEntry::shared()->touch(phase, id, x, y); });
}

bool HostEntryPoints::keyDown(int keyCode) {
    if (isOnGameThread()) {
        return HostEntry::shared()->key(keyCode);
    }
    GameThreadQueue::shared().post([keyCode] { HostEntry::shared()->key(keyCode); });
    return keyCode == kKeyCodeBack || keyCode == kKeyCodeMenu;
}

}  // namespace loom
