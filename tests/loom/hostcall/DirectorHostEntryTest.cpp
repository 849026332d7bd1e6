/*
 * Feeds host events into the engine through the host's entry points and checks what the director
 * and a running scene make of them. Each test fixture installs a director-backed entry as the
 * shared one, and the entry points read time from a clock the test moves by hand. Surface size,
 * frames, pause, touches and keys then go the whole way from the host call to the director or to a
 * recording layer.
 */
#include <gtest/gtest.h>

#include "loom/base/Log.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/DirectorHostEntry.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using namespace std::chrono_literals;

struct InputLayer : Layer {
    std::vector<std::string> seen;
    // Touch and keypad input are switched on only after the base layer has initialised, so a
    // failed base leaves nothing registered here.
    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void note(const char* what, const std::vector<Touch*>& touches) {
        for (Touch* touch : touches) {
            // The %g format drops trailing zeros, so a coordinate of 100.0 is recorded as "100",
            // as the expected strings need.
            seen.push_back(formatString("%s %d %g,%g", what, touch->getId(), double(touch->getLocation().x),
                                        double(touch->getLocation().y)));
        }
    }
    void touchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void touchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void touchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void touchesCancelled(const std::vector<Touch*>& t) override { note("cancelled", t); }
    void keyBackClicked() override { seen.push_back("back"); }
    void keyMenuClicked() override { seen.push_back("menu"); }
};

class DirectorHostEntryTest : public test::DirectorFixture {
protected:
    // The entry is installed after the base fixture is set up and put back before it is torn down,
    // so the shared entry does not outlive the test.
    void SetUp() override {
        DirectorFixture::SetUp();
        m_previous = HostEntry::setShared(std::make_shared<DirectorHostEntry>());
    }
    void TearDown() override {
        HostEntry::setShared(m_previous);
        DirectorFixture::TearDown();
    }

    HostFrameClock::TimePoint m_now{50s};
    // The clock lambda reads m_now on every call, so a test advances time by changing that field
    // between frames.
    HostEntryPoints m_points{[this] { return m_now; }};

private:
    std::shared_ptr<HostEntry> m_previous;
};

TEST_F(DirectorHostEntryTest, FramesStepTheDirectorByTheCappedWallClock) {
    m_points.init(1366, 768);
    EXPECT_EQ(director()->getView()->getFrameSize(), Size(1366, 768));
    m_points.render();
    m_now += 20ms;
    m_points.render();
    m_now += 3s;  // a stall
    m_points.render();
    EXPECT_EQ(director()->getFrameCount(), 3u);
    // The first frame adds nothing although the clock starts at 50 s, the second adds 0.02 s, and
    // the 3 s stall is cut to 0.1 s: 0.12 s in all.
    EXPECT_NEAR(director()->getTotalTime(), 0.12, 1e-6);

    m_points.pause();
    EXPECT_TRUE(director()->isPaused());
    m_points.resume();
    EXPECT_FALSE(director()->isPaused());

    // A re-created surface of another size.
    m_points.init(2048, 1536);
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(2048, 1536));
}

TEST_F(DirectorHostEntryTest, TouchesAndKeysReachTheRunningScene) {
    m_points.init(1024, 768);
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<InputLayer>();
    scene->addChild(layer);
    director()->runWithScene(scene);
    m_points.render();

    // Pixels from the top left become points from the bottom left.
    m_points.touch(TouchPhase::Began, 7, 100.0f, 668.0f);
    // The surface is 768 pixels high, so y = 658 from the top becomes 768 - 658 = 110 from the
    // bottom. The top left corner likewise becomes (0, 768).
    m_points.touch(TouchPhase::Moved, 7, 110.0f, 658.0f);
    m_points.touch(TouchPhase::Ended, 7, 120.0f, 648.0f);
    m_points.touch(TouchPhase::Began, 8, 0.0f, 0.0f);
    m_points.touch(TouchPhase::Cancelled, 8, 1.0f, 1.0f);
    EXPECT_TRUE(m_points.keyDown(kKeyCodeBack));
    EXPECT_TRUE(m_points.keyDown(kKeyCodeMenu));
    // A key that is not handled returns false and must leave no entry in the list compared next.
    EXPECT_FALSE(m_points.keyDown(24));  // volume up is not the engine's
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"began 7 100,100", "moved 7 110,110", "ended 7 120,120",
                                                     "began 8 0,768", "cancelled 8 1,767", "back", "menu"}));
}

}  // namespace
}  // namespace loom
