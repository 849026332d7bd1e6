// The monkey inside the desktop host, on small games of the tests' own: it carries on when the
// game ends, lifts every finger it puts down, and a message box fails its run.

#include <gtest/gtest.h>

#include <set>

#include "DesktopHost.h"
#include "DesktopTestSupport.h"
#include "loom/base/MessageBox.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Scene.h"

namespace desktop {
namespace {

using test::FakeScreen;

// Counts the fingers that are down, as the game sees them; ends the game at a touch if asked.
class FingerLayer : public loom::Layer {
public:
    static FingerLayer* create(std::set<int>* down, bool endAtATouch) {
        FingerLayer* layer = loom::createAutoreleased<FingerLayer>();
        layer->m_down = down;
        layer->m_endAtATouch = endAtATouch;
        layer->setTouchEnabled(true);
        return layer;
    }
    void touchesBegan(const std::vector<loom::Touch*>& touches) override {
        for (loom::Touch* t : touches) {
            m_down->insert(t->getId());
        }
        if (m_endAtATouch) {
            loom::Director::getInstance()->end();
        }
    }
    void touchesEnded(const std::vector<loom::Touch*>& touches) override {
        for (loom::Touch* t : touches) {
            m_down->erase(t->getId());
        }
    }

private:
    std::set<int>* m_down = nullptr;
    bool m_endAtATouch = false;
};

class MonkeyTest : public test::DesktopTest {
protected:
    // One scene, "Field", that the monkey stays in; its layer watches the fingers.
    GameHooks field(bool endAtATouch) {
        GameHooks hooks;
        auto makeField = [this, endAtATouch] {
            loom::Scene* scene = loom::Scene::create();
            scene->setName("Field");
            scene->addChild(FingerLayer::create(&m_down, endAtATouch));
            return scene;
        };
        hooks.boot = [this, makeField](const HostOptions&) {
            ++m_boots;
            m_down.clear();
            loom::Director::getInstance()->runWithScene(makeField());
            return true;
        };
        hooks.line = {{"Field", "wait 0.1\n", [makeField] { loom::Director::getInstance()->replaceScene(makeField()); }}};
        hooks.goHome = [makeField] { loom::Director::getInstance()->replaceScene(makeField()); };
        hooks.forget = [this] { ++m_forgotten; };
        hooks.lifecycle.background = [this] { ++m_backgrounds; };
        hooks.lifecycle.foreground = [this] { --m_backgrounds; };
        return hooks;
    }

    MonkeyReport runMonkey(GameHooks hooks, double minutes) {
        HostOptions options;
        options.headless = true;
        options.width = 320;
        options.height = 240;
        options.monkeySeed = 3;
        DesktopHost host(options, hooks,
                         [this](bool, int w, int h) { return std::make_unique<FakeScreen>(w, h, &m_stats); });
        std::string error;
        EXPECT_TRUE(host.start(RunMode::Headless, error)) << error;
        const MonkeyReport report = Monkey(host, hooks, MonkeyOptions{3, minutes, ""}).run();
        host.shutdown();
        return report;
    }

    FakeScreen::Stats m_stats;
    std::set<int> m_down;
    int m_boots = 0;
    int m_forgotten = 0;
    int m_backgrounds = 0;  // up at each background, down at each foreground
};

TEST_F(MonkeyTest, EveryFingerPutDownIsLiftedAndEveryTripAwayComesBack) {
    const MonkeyReport report = runMonkey(field(false), 3.0);
    EXPECT_EQ(report.exitCode, 0) << report.failure;
    EXPECT_TRUE(m_down.empty()) << m_down.size() << " fingers left down";
    EXPECT_EQ(m_backgrounds, 0);
    const MonkeyTally& t = report.tally;
    EXPECT_GT(t.taps, 0);
    EXPECT_GT(t.drags, 0);
    EXPECT_GT(t.manyFingers, 0);
    EXPECT_GT(t.backgrounds, 0);
    EXPECT_GT(t.surfaceLosses, 0);
    EXPECT_EQ(m_stats.recreations, t.surfaceLosses);
    EXPECT_GT(m_stats.frames, 100) << "the monkey draws now and then";
    EXPECT_NEAR(report.secondsInScene.at("Field"), 180.0, 2.0);
}

TEST_F(MonkeyTest, AGameThatEndsIsStartedAgainAsANewProcessWouldAndTheMonkeyGoesOn) {
    const MonkeyReport report = runMonkey(field(true), 1.0);
    EXPECT_EQ(report.exitCode, 0) << report.failure;
    EXPECT_GT(report.tally.relaunches, 10);
    // The first boot, one for each start again and one more to play the line afterwards: the
    // finale walk begins with the game ended at the monkey's last touch, or not.
    EXPECT_GE(m_boots, report.tally.relaunches + 1);
    EXPECT_LE(m_boots, report.tally.relaunches + 2);
    EXPECT_EQ(m_forgotten, m_boots - 1);
    EXPECT_GE(report.secondsInScene.at("Field"), 60.0);
}

TEST_F(MonkeyTest, AMessageBoxFailsTheRun) {
    GameHooks hooks = field(false);
    hooks.callbacks.bannerLoaded = [](int networkId) {
        loom::messageBox("banner " + std::to_string(networkId), "Assert error");
    };
    const MonkeyReport report = runMonkey(hooks, 2.0);
    ASSERT_GT(report.tally.callbacks, 0);
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.failure.find("message box(es), the first: Assert error: banner "), std::string::npos)
        << report.failure;
}

TEST(MonkeyRandomTest, TheSameSeedGivesTheSameStreamAndAnotherSeedAnother) {
    MonkeyRandom a(42);
    MonkeyRandom b(42);
    MonkeyRandom c(43);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        same += x == c.next() ? 1 : 0;
    }
    EXPECT_EQ(same, 0);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(a.below(7), 7u);
        const double u = a.unit();
        EXPECT_TRUE(u >= 0.0 && u < 1.0);
    }
}

}  // namespace
}  // namespace desktop
