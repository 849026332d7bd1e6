// The kid-safe build: the promotion's store pages and the privacy notice's web page open only
// after a grown-up's right answer at the parental gate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loom/nodes/Scene.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "promo/HouseIconsBannerLayer.h"
#include "promo/PlayGameScene.h"
#include "promo/PromoFixture.h"
#include "shell/BuildSettings.h"
#include "support/GateAnswers.h"

namespace {

using namespace game::test;

// The links are exercised through checkTheWayOut, which takes a button the whole way twice, first
// with a wrong answer and then with the right one. The gate is looked for among the direct
// children of the running scene, so a test has to run a scene before it taps.
class PromotionLinksBehindTheGateTest : public promo::test::PromoFixture {
protected:
    // Lets the gate finish dropping in before it is looked for. None or several count as a failure
    // and give null, which the caller asserts on before typing.
    PindleParentalGateX* standingGate() {
        stepSeconds(PindleParentalGateX::kDropSeconds);
        std::vector<PindleParentalGateX*> gates;
        for (loom::Node* child : running()->getChildren()) {
            if (auto* gate = dynamic_cast<PindleParentalGateX*>(child)) {
                gates.push_back(gate);
            }
        }
        EXPECT_EQ(gates.size(), 1u);
        return gates.size() == 1 ? gates.front() : nullptr;
    }
    // Waits out the verdict and the leaving, plus a margin of 0.1 seconds, so the old gate is gone
    // before the next tap and standingGate finds just the new one.
    void answer(PindleParentalGateX* gate, const std::string& keys) {
        answerGate([this](const loom::Node* key) { tap(key); }, gate, keys);
        stepSeconds(PindleParentalGateX::kVerdictSeconds + PindleParentalGateX::kLeaveSeconds + 0.1);
    }
    // A wrong answer opens nothing; a right one opens `link`, once.
    void checkTheWayOut(loom::Node* button, const std::string& link) {
        // Earlier calls would otherwise be counted among the links this button opens.
        m_host->clearCalls();
        tap(button);
        PindleParentalGateX* gate = standingGate();
        ASSERT_NE(gate, nullptr);
        answer(gate, wrongAnswerTo(gate));
        EXPECT_TRUE(openedUrls().empty());
        // The same button has to bring up a fresh gate after a failed answer.
        tap(button);
        gate = standingGate();
        ASSERT_NE(gate, nullptr);
        answer(gate, answerTo(gate));
        // Comparing the whole list also catches a link opened twice.
        EXPECT_EQ(openedUrls(), std::vector<std::string>{link});
    }
};

TEST_F(PromotionLinksBehindTheGateTest, TheStripsAndThePagesGamesOpenTheirStorePagesOnlyForAGrownUp) {
    const loom::RefPtr<CrossPromoList> games = deliveredGames(2);
    run(loom::Scene::create());
    promo()->CPX_setGamesItemsOnResponse(games.get());
    auto* strip = dynamic_cast<HouseIconsBannerLayer*>(promo()->CPX_showHouseIconsBannerFromServer());
    ASSERT_NE(strip, nullptr);
    running()->addChild(strip, 100);
    stepSeconds(0.4);
    // Index 1 is the second delivered game, hence game2; the page below uses index 0, hence game1.
    checkTheWayOut(strip->getItemButtons().objectAtIndex(1), "market://details?id=com.example.game2");

    director()->reset();
    const loom::RefPtr<loom::Scene> next = loom::Scene::create();
    run(PlayGameScene::scene(next.get(), deliveredGames(3)));
    PlayGameScene* page = layer<PlayGameScene>();
    ASSERT_NE(page, nullptr);
    stepSeconds(1.0);
    checkTheWayOut(page->getItemButtons().objectAtIndex(0), "market://details?id=com.example.game1");
}

TEST_F(PromotionLinksBehindTheGateTest, ThePrivacyPageOpensOnlyForAGrownUpAndTheNoticeStays) {
    run(loom::Scene::create());
    PindlePrivacyPolicyX* notice = PindlePrivacyPolicyX::showPrivacyPolicy(running());
    ASSERT_NE(notice, nullptr);
    stepSeconds(PindlePrivacyPolicyX::kDropInSeconds + 0.1);
    checkTheWayOut(notice->getLinkButton(), buildsettings::kPrivacyPolicyUrl);
    // Checked after both answers: neither failing nor passing the gate takes the notice down.
    EXPECT_EQ(notice->getParent(), running());
}

}  // namespace
