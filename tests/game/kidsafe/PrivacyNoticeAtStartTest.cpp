// The kid-safe build: the privacy notice comes down over the main menu when the game starts,
// until a grown-up accepts it; from then on no start shows it on that data folder.

#include <gtest/gtest.h>

#include <vector>

#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Settings.h"
#include "overlays/PindlePrivacyPolicyX.h"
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

}  // namespace
