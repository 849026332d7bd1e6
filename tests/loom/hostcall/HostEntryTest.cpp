#include <gtest/gtest.h>

#include <future>
#include <string_view>
#include <thread>

#include "loom/base/GameThread.h"
#include "loom/base/Log.h"
#include "loom/platform/HostEntry.h"

namespace loom {
namespace {

using namespace std::chrono_literals;
using TimePoint = HostFrameClock::TimePoint;

TEST(HostFrameClock, StepsByTheTimeSinceThePreviousFrameCappedAtATenth) {
    HostFrameClock clock;
    const TimePoint start{10s};
    EXPECT_EQ(clock.step(start), 0.0f);
    EXPECT_FLOAT_EQ(clock.step(start + 16ms), 0.016f);
    EXPECT_FLOAT_EQ(clock.step(start + 16ms + 100ms), 0.1f);
    EXPECT_FLOAT_EQ(clock.step(start + 5s), 0.1f);                // a long stall
    EXPECT_EQ(clock.step(start + 4s), 0.0f);                      // a clock that went back
    EXPECT_FLOAT_EQ(clock.step(start + 4s + 20ms), 0.02f);
    clock.reset();
    EXPECT_EQ(clock.step(start + 9s), 0.0f);
}

class HostEntryPointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousEntry = HostEntry::setShared(m_entry);
        GameThreadQueue::shared().runPending();
    }
    void TearDown() override {
        GameThreadQueue::shared().bindToCurrentThread();
        GameThreadQueue::shared().runPending();
        HostEntry::setShared(m_previousEntry);
    }

    // Runs `work` on a thread that is not the game thread.
    static void fromOtherThread(const std::function<void()>& work) {
        std::thread thread(work);
        thread.join();
    }

    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (const auto& event : m_entry->takeEvents()) {
            EXPECT_TRUE(event.onGameThread) << event.text;
            result.push_back(event.text);
        }
        return result;
    }

    TimePoint m_now{100s};
    HostEntryPoints m_points{[this] { return m_now; }};
    std::shared_ptr<RecordingHostEntry> m_entry = std::make_shared<RecordingHostEntry>(std::set<int>{kKeyCodeBack});

private:
    std::shared_ptr<HostEntry> m_previousEntry;
};

TEST_F(HostEntryPointsTest, CallsOnTheRendererThreadArriveAtOnceWithTheirValues) {
    fromOtherThread([] { GameThreadQueue::shared().bindToCurrentThread(); });
    // The thread that starts the renderer becomes the game thread.
    m_points.init(1366, 768);
    EXPECT_TRUE(GameThreadQueue::shared().isGameThread());
    m_points.render();
    m_now += 20ms;
    m_points.render();
    m_now += 3s;
    m_points.render();
    m_points.touch(TouchPhase::Began, 3, 10.5f, 20.25f);
    m_points.touch(TouchPhase::Moved, 3, 11.0f, 21.0f);
    m_points.touch(TouchPhase::Ended, 3, 12.0f, 22.0f);
    m_points.touch(TouchPhase::Cancelled, 4, 0.0f, 767.0f);
    m_points.pause();
    m_points.resume();
    EXPECT_TRUE(m_points.keyDown(kKeyCodeBack));
    EXPECT_FALSE(m_points.keyDown(kKeyCodeMenu));  // this entry does not use it
    EXPECT_EQ(texts(), (std::vector<std::string>{"init 1366 768", "render 0", "render 0.02", "render 0.1",
                                                  "touch-began 3 10.5 20.25", "touch-moved 3 11 21",
                                                  "touch-ended 3 12 22", "touch-cancelled 4 0 767", "pause",
                                                  "resume", "key 4", "key 82"}));
}

TEST_F(HostEntryPointsTest, CallsFromOtherThreadsWaitForTheNextFrame) {
    m_points.init(1024, 768);
    m_entry->takeEvents();
    bool backAnswer = false;
    bool otherAnswer = true;
    fromOtherThread([&] {
        m_points.touch(TouchPhase::Began, 1, 5.0f, 6.0f);
        m_points.pause();
        backAnswer = m_points.keyDown(kKeyCodeBack);
        otherAnswer = m_points.keyDown(24);
    });
    // Back and menu are the engine's keys; what it does with them is not known yet.
    EXPECT_TRUE(backAnswer);
    EXPECT_FALSE(otherAnswer);
    EXPECT_TRUE(m_entry->takeEvents().empty());
    m_points.render();
    EXPECT_EQ(texts(), (std::vector<std::string>{"touch-began 1 5 6", "pause", "key 4", "key 24", "render 0"}));
}

TEST_F(HostEntryPointsTest, RunOnGameThreadIsInlineOnlyOnTheGameThread) {
    GameThreadQueue::shared().bindToCurrentThread();
    std::vector<std::string> ran;
    runOnGameThread([&] { ran.push_back("inline"); });
    EXPECT_EQ(ran, std::vector<std::string>{"inline"});
    std::thread::id ranOn;
    fromOtherThread([&] {
        runOnGameThread([&] {
            ranOn = std::this_thread::get_id();
            ran.push_back("queued");
        });
    });
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(GameThreadQueue::shared().runPending(), 1u);
    EXPECT_EQ(ran.back(), "queued");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HostEntryPointsTest, BeforeTheRendererStartsEverythingWaitsForItsFirstFrame) {
    GameThreadQueue::shared().bindToCurrentThread();
    GameThreadQueue::shared().unbind();
    std::vector<std::string> ran;
    // Even the thread that happened to touch the queue first is not the game thread yet.
    runOnGameThread([&] { ran.push_back("early"); });
    m_points.touch(TouchPhase::Began, 1, 2.0f, 3.0f);
    EXPECT_TRUE(ran.empty());
    m_points.init(800, 600);
    EXPECT_TRUE(ran.empty());
    m_points.render();
    EXPECT_EQ(ran, std::vector<std::string>{"early"});
    EXPECT_EQ(texts(), (std::vector<std::string>{"init 800 600", "touch-began 1 2 3", "render 0"}));
    runOnGameThread([&] { ran.push_back("inline"); });
    EXPECT_EQ(ran.back(), "inline");
}

// A frame that stays inside render until the test lets it go.
class HeldFrameEntry : public RecordingHostEntry {
public:
    void render(float dt) override {
        m_entered.set_value();
        m_release.get_future().wait();
        RecordingHostEntry::render(dt);
    }
    std::promise<void> m_entered;
    std::promise<void> m_release;
};

TEST_F(HostEntryPointsTest, FramesAndStartsFromOtherThreadsAreRefusedAndLoggedOnce) {
    std::vector<std::string> logged;
    const LogSink previous = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    m_points.init(1024, 768);
    fromOtherThread([&] {
        m_points.render();
        m_points.render();
    });
    EXPECT_EQ(texts(), (std::vector<std::string>{"init 1024 768"})) << "a frame from another thread ran";
    EXPECT_EQ(logged, (std::vector<std::string>{"nativeRender refused: not the thread of the latest nativeInit"}));

    // A start from another thread while the game thread is inside its frame.
    auto held = std::make_shared<HeldFrameEntry>();
    const std::shared_ptr<HostEntry> recording = HostEntry::setShared(held);
    std::thread frame([&] {
        GameThreadQueue::shared().bindToCurrentThread();
        m_points.render();
    });
    held->m_entered.get_future().wait();
    fromOtherThread([&] {
        m_points.init(800, 600);
        m_points.init(800, 600);
    });
    held->m_release.set_value();
    frame.join();
    std::vector<std::string> events;
    for (const auto& event : held->takeEvents()) {
        events.push_back(event.text);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"render 0"})) << "the start ran under the frame";
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], "nativeInit refused: another thread is inside nativeRender or nativeInit");
    HostEntry::setShared(recording);

    // Between frames a start moves the game thread: the old renderer's frames are refused.
    m_points.init(640, 480);
    fromOtherThread([&] { m_points.init(320, 240); });
    m_points.render();
    EXPECT_FALSE(GameThreadQueue::shared().isGameThread());
    std::vector<std::string> last;
    for (const auto& event : m_entry->takeEvents()) {
        last.push_back(event.text);
    }
    EXPECT_EQ(last, (std::vector<std::string>{"init 640 480", "init 320 240"}));
    EXPECT_EQ(logged.size(), 2u) << "each kind is logged once";
    setLogSink(previous);
}

}  // namespace
}  // namespace loom
