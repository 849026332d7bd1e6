// The kid-safe build: the privacy notice comes down over the main menu when the game starts,
// until a grown-up accepts it; from then on no start shows it on that data folder.

#include <gtest/gtest.h>

#include <vector>

#include "loom/director/Director.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Settings.h"
#include "overlays/ExitDialog.h"
#include "overlays/PindleParentalGateX.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "scenes/MainScene.h"
#include "shell/AppDelegate.h"
#include "shell/BuildSettings.h"
#include "shell/SharedState.h"
#include "support/SceneFixture.h"

namespace {

using game::test::SceneFixture;

static_assert(buildsettings::kKidSafe, "these tests check the kid-safe build");

class PrivacyNoticeAtStartTest : public SceneFixture {
protected:
    // The host starts the game, as at every launch of the app, and the first second passes.
    void startTheGame() {
        AppDelegate::rendererStarted(1024, 768);
        step(2);
        ASSERT_EQ(runningName(), "MainScene");
    }
    // The process ends and a new one starts on the same data folder: nothing survives but
    // the files there.
    void restartTheGame() {
        director()->reset();
        resetSharedState();
        loom::Settings::resetInstance();
        startTheGame();
    }
    static std::vector<PindlePrivacyPolicyX*> noticesShown() {
        std::vector<PindlePrivacyPolicyX*> out;
        for (loom::Node* child : running()->getChildren()) {
            if (auto* notice = dynamic_cast<PindlePrivacyPolicyX*>(child); notice != nullptr && notice->isVisible()) {
                out.push_back(notice);
            }
        }
        return out;
    }
    // How many T there are under the running scene.
    template <class T>
    static int countUnder(loom::Node* root) {
        int n = dynamic_cast<T*>(root) != nullptr ? 1 : 0;
        for (loom::Node* child : root->getChildren()) {
            n += countUnder<T>(child);
        }
        return n;
    }
    // The one notice over the main menu, once it has come down into the window.
    PindlePrivacyPolicyX* theNotice() {
        stepSeconds(PindlePrivacyPolicyX::kDropInSeconds);
        const auto notices = noticesShown();
        EXPECT_EQ(notices.size(), 1u);
        if (notices.size() != 1) {
            return nullptr;
        }
        const loom::Rect panel = worldBox(notices.front()->getNoticeBackground());
        const loom::Size win = director()->getWinSize();
        EXPECT_TRUE(panel.getMinX() >= 0 && panel.getMinY() >= 0 && panel.getMaxX() <= win.width &&
                    panel.getMaxY() <= win.height)
            << "the panel lies off the window";
        return notices.front();
    }
};

TEST_F(PrivacyNoticeAtStartTest, ShowsAtTheFirstStartAndNeverAgainOnceAccepted) {
    startTheGame();
    PindlePrivacyPolicyX* notice = theNotice();
    ASSERT_NE(notice, nullptr);
    tap(notice->getAcceptButton());
    stepSeconds(PindlePrivacyPolicyX::kLeaveSeconds + 0.1);
    EXPECT_TRUE(noticesShown().empty());
    EXPECT_EQ(runningName(), "MainScene");

    restartTheGame();
    stepSeconds(PindlePrivacyPolicyX::kDropInSeconds);
    EXPECT_TRUE(noticesShown().empty());
    // The flag came from the file, not from a store kept across the restart.
    EXPECT_TRUE(loom::Settings::getInstance().getBoolForKey(PindlePrivacyPolicyX::kAcceptedKey, false));

    restartTheGame();
    stepSeconds(PindlePrivacyPolicyX::kDropInSeconds);
    EXPECT_TRUE(noticesShown().empty());
}

TEST_F(PrivacyNoticeAtStartTest, AStartThatEndsBeforeTheAcceptShowsItAgainNextTime) {
    startTheGame();
    ASSERT_NE(theNotice(), nullptr);
    // The host re-creating its surface is no new start: still the one notice.
    AppDelegate::rendererStarted(1024, 768);
    step(2);
    EXPECT_EQ(noticesShown().size(), 1u);

    restartTheGame();
    PindlePrivacyPolicyX* again = theNotice();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(loom::Settings::getInstance().getBoolForKey(PindlePrivacyPolicyX::kAcceptedKey, false));
}

// A child at the home screen while the notice is up: taps on play, rate and beside the
// panel, the back and menu keys. Nothing under the notice answers; only accepting frees it.
TEST_F(PrivacyNoticeAtStartTest, NothingUnderTheNoticeAnswersUntilItIsAccepted) {
    startTheGame();
    MainScene* home = layer<MainScene>();
    ASSERT_NE(home, nullptr);
    const loom::Point play = worldCentre(home->getPlayButton());
    stepSeconds(0.1);  // the notice is still dropping in, its panel above the play button
    ASSERT_GT(worldBox(noticesShown().at(0)->getNoticeBackground()).getMinY(), play.y);
    tapAt(play);
    stepSeconds(1.0);
    EXPECT_EQ(runningName(), "MainScene");
    EXPECT_EQ(incoming(), nullptr) << "play led away from the notice";

    PindlePrivacyPolicyX* notice = theNotice();
    ASSERT_NE(notice, nullptr);
    const loom::Sprite* rate = findPicture("Images/0_MainScene/button_feedback.png");
    ASSERT_NE(rate, nullptr);
    tap(rate);
    tapAt(play);
    tapAt(loom::Point(2, 2));
    key(loom::KeyCode::Back);
    key(loom::KeyCode::Menu);
    stepSeconds(1.0);
    EXPECT_EQ(countUnder<PindleParentalGateX>(running()), 0) << "rate opened its gate under the notice";
    EXPECT_EQ(countUnder<ExitDialog>(running()), 0) << "back opened the exit dialog under the notice";
    EXPECT_FALSE(director()->isEnded()) << "the menu key ended the game under the notice";
    EXPECT_EQ(runningName(), "MainScene");
    EXPECT_EQ(incoming(), nullptr);

    tap(notice->getAcceptButton());
    EXPECT_TRUE(notice->isAccepted());
    stepSeconds(PindlePrivacyPolicyX::kLeaveSeconds + 0.1);
    EXPECT_TRUE(noticesShown().empty());
    // The home screen answers again.
    key(loom::KeyCode::Back);
    EXPECT_EQ(countUnder<ExitDialog>(running()), 1);
}

}  // namespace
