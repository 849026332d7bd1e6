// The kid-safe build: every call that takes the child out of the game waits for a grown-up's
// right answer at the parental gate; a wrong answer or Cancel sends nothing and leaves the
// screen as it was. Built and run only in that build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/PindleHouseAdsX.h"
#include "dressup/FinaleFixture.h"
#include "loom/base/Log.h"
#include "loom/nodes/Menu.h"
#include "loom/render/DrawContext.h"
#include "scenes/MainScene.h"
#include "shell/BuildSettings.h"

namespace {

using namespace game::test;

static_assert(buildsettings::kKidSafe, "these tests check the kid-safe build");

// Visits each frame as the screen does, so the house banner (put on each scene while the
// notification node draws) joins the running scene; draws nothing.
class VisitingRenderer : public loom::FrameRenderer, public loom::DrawContext {
public:
    void renderFrame(loom::Scene* scene, loom::Node* notificationNode) override {
        for (loom::Node* root : {static_cast<loom::Node*>(scene), notificationNode}) {
            if (root != nullptr) {
                root->visit(*this, loom::AffineTransform::identity(), 1.0f);
            }
        }
    }
    void drawTexturedQuad(loom::Texture2D*, const loom::Quad&, const loom::AffineTransform&, const loom::Color4F&,
                          loom::BlendMode) override {}
    void drawSolidRect(const loom::Rect&, const loom::AffineTransform&, const loom::Color4F&) override {}
    void pushClip(const loom::Rect&, const loom::AffineTransform&) override {}
    void popClip() override {}
};

class LinksBehindTheGateTest : public FinaleFixture {
protected:
    void SetUp() override {
        FinaleFixture::SetUp();
        m_previousSink = loom::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        director()->setRenderer(&m_renderer);
    }
    void TearDown() override {
        director()->setRenderer(nullptr);
        loom::setLogSink(m_previousSink);
        FinaleFixture::TearDown();
    }

    // Every gate under `root`.
    static std::vector<PindleParentalGateX*> gatesUnder(loom::Node* root) {
        std::vector<PindleParentalGateX*> out;
        if (auto* gate = dynamic_cast<PindleParentalGateX*>(root)) {
            out.push_back(gate);
        }
        for (loom::Node* child : root->getChildren()) {
            const auto more = gatesUnder(child);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    // The one gate standing on the running scene, once it has dropped in.
    PindleParentalGateX* theGate() {
        stepSeconds(PindleParentalGateX::kDropSeconds);
        const auto gates = gatesUnder(running());
        EXPECT_EQ(gates.size(), 1u);
        return gates.size() == 1 ? gates.front() : nullptr;
    }
    void leaveGate() { stepSeconds(PindleParentalGateX::kVerdictSeconds + PindleParentalGateX::kLeaveSeconds + 0.1); }
    std::size_t logged(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& line : m_log) {
            n += line == text;
        }
        return n;
    }

    // Presses `press` three times, each followed by a grown-up at the gate: a wrong answer,
    // Cancel, a right answer. Only the last lets `method` reach the host, once.
    void checkTheWayOut(const std::function<void()>& press, const std::string& method) {
        m_host->clearCalls();
        press();
        PindleParentalGateX* gate = theGate();
        ASSERT_NE(gate, nullptr);
        answerGate(gate, wrongAnswerTo(gate));
        leaveGate();
        EXPECT_EQ(logged("Parental Gate | Verdict: Failed"), 1u);
        press();
        gate = theGate();
        ASSERT_NE(gate, nullptr);
        tap(gate->getCancelButton());
        leaveGate();
        EXPECT_EQ(logged("Parental Gate | Cancelled"), 1u);
        EXPECT_EQ(hostCalls(method), 0u);

        press();
        gate = theGate();
        ASSERT_NE(gate, nullptr);
        typeOnGate(gate, answerTo(gate) == "0" ? "" : answerTo(gate));
        EXPECT_EQ(hostCalls(method), 0u);
        tap(gate->getDoneButton());
        EXPECT_EQ(logged("Parental Gate | Verdict: Passed"), 1u);
        EXPECT_EQ(hostCalls(method), 1u);
        leaveGate();
        EXPECT_EQ(hostCalls(method), 1u);
        EXPECT_TRUE(gatesUnder(running()).empty());
        m_log.clear();
    }

    std::vector<std::string> m_log;

private:
    loom::LogSink m_previousSink;
    VisitingRenderer m_renderer;
};

TEST_F(LinksBehindTheGateTest, TheHomeScreensWaysOutWaitForAGrownUp) {
    struct Case {
        const char* picture;
        const char* method;
    };
    const Case cases[] = {
        {"Images/0_MainScene/button_feedback.png", "rateApp"},
        {"Images/0_MainScene/button_more_fun.png", "showMoreApps"},
        {"Images/0_MainScene/appofday.png", "showAppOfTheDay"},
    };
    run(MainScene::scene());
    stepSeconds(2.5);  // after the entrance more fun sits clear of play
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        checkTheWayOut([&] { tap(findPicture(c.picture)); }, c.method);
    }
    // The screen is as it was: home, and play still plays.
    EXPECT_EQ(runningName(), "MainScene");
    tap(layer<MainScene>()->getPlayButton());
    EXPECT_EQ(incoming() != nullptr ? incoming()->getName() : runningName(), "CharacterSelection");
}

TEST_F(LinksBehindTheGateTest, TheFinalesRatingWaitsForAGrownUpAndSharingAsksOnlyOnce) {
    dress(2);
    EndGame* scene = openFinale();
    ASSERT_NE(scene, nullptr);
    stepSeconds(2.0);
    checkTheWayOut([&] { tap(scene->getFeedbackButton()); }, "rateApp");

    // The share has its own gate already; the kid-safe build adds no second one.
    tap(scene->getShareButton());
    PindleParentalGateX* gate = theGate();
    ASSERT_NE(gate, nullptr);
    answerGate(gate, answerTo(gate));
    EXPECT_EQ(hostCalls("postFBStory"), 1u);
    EXPECT_EQ(logged("Parental Gate | Verdict: Passed"), 1u);
}

TEST_F(LinksBehindTheGateTest, TheHouseAdsOpenTheStoreOnlyAfterARightAnswer) {
    run(loom::Scene::create());
    PindleHouseAdsX* houseAds = PindleHouseAdsX::sharedPindleHouseAdsX();
    houseAds->PHA_showHouseBannerAd();
    step();
    checkTheWayOut([&] { tap(houseAds->getBannerMenu()->getChildren().front()); }, "openURL");

    houseAds->PHA_showHouseInterstitialAd();
    stepSeconds(1.5);
    loom::Node* picture = houseAds->getInterstitialMenu()->getChildren().front();
    tap(picture);
    PindleParentalGateX* gate = theGate();
    ASSERT_NE(gate, nullptr);
    tap(gate->getCancelButton());
    leaveGate();
    // Cancelled: the interstitial is still there to close or tap.
    ASSERT_NE(houseAds->getInterstitialMenu(), nullptr);
    m_host->clearCalls();
    tap(picture);
    gate = theGate();
    ASSERT_NE(gate, nullptr);
    answerGate(gate, answerTo(gate));
    EXPECT_EQ(hostCalls("openURL"), 1u);
    EXPECT_EQ(houseAds->getInterstitialMenu(), nullptr);
}

}  // namespace
