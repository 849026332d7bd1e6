/*
 * Checks how reports from the host reach the mediation, the cross promotion, the log and the
 * message box. The fixture makes the test's thread the game thread, so a callback made there takes
 * effect at once, while one made on another thread waits in the queue until runPending. Effects
 * are read from the shared singletons, the captured log and m_boxes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AdsFixture.h"
#include "ads/HostAdCallbacks.h"
#include "loom/base/GameThread.h"
#include "loom/base/MessageBox.h"
#include "loom/platform/HostEntry.h"
#include "shell/SharedState.h"

namespace {

using ads::test::AdsFixture;
using Strings = std::vector<std::string>;

class HostAdCallbacksTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The tests that call a callback and check its effect on the next line depend on this
        // binding.
        loom::GameThreadQueue::shared().bindToCurrentThread();
        // The presenter receives the message first, but each box is stored as title, then message.
        m_previousPresenter = loom::setMessageBoxPresenter(
            [this](const std::string& message, const std::string& title) { m_boxes.push_back({title, message}); });
    }
    void TearDown() override {
        // The test's presenter captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        loom::setMessageBoxPresenter(m_previousPresenter);
        AdsFixture::TearDown();
    }
    std::vector<Strings> m_boxes;

private:
    loom::MessageBoxPresenter m_previousPresenter;
};

TEST_F(HostAdCallbacksTest, ReportsFromAnotherThreadWaitForTheGameThread) {
    ads()->PAS_Initialize();
    // Two entries let the failure of 8 show as the index moving from 0 to 1.
    ads()->m_bannerNetworks = {8, 2};
    std::thread host([] {
        HostAdCallbacks::interstitialReady(8, "game_start");
        HostAdCallbacks::bannerFailedToLoad(8);
        HostAdCallbacks::signInStatus(0);
    });
    // Once the thread has ended, all three reports have been sent, so the unchanged state below
    // means that they are waiting, not that they are late.
    host.join();
    EXPECT_TRUE(ads()->m_readyNetworks.empty());
    EXPECT_EQ(ads()->m_bannerIndex, 0u);
    EXPECT_FALSE(CrossPromoX::sharedCrossPromoX()->isSignedInResponded());

    // One queued entry for each of the three callbacks.
    EXPECT_EQ(loom::GameThreadQueue::shared().runPending(), 3u);  // the next frame
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{8});
    EXPECT_EQ(ads()->m_bannerIndex, 1u);
    EXPECT_TRUE(CrossPromoX::sharedCrossPromoX()->isSignedInResponded());
}

// Status 0 and 1 are both answers, even though 1 is a failure. Status 2 is logged but leaves the
// question open, and 7 and -1 are neither logged nor counted.
TEST_F(HostAdCallbacksTest, SignInReportsReachTheCrossPromotionWhenTheyAreAResult) {
    struct Case {
        int status;
        Strings log;
        bool responded;
    };
    const std::vector<Case> cases = {
        {.status = 0, .log = {"GPS>> status connected"}, .responded = true},
        {.status = 1, .log = {"GPS>> status failed"}, .responded = true},
        {.status = 2, .log = {"GPS>> status suspended"}, .responded = false},
        {.status = 7, .log = {}, .responded = false},
        {.status = -1, .log = {}, .responded = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The responded flag lives in shared state: without this reset, the true left by status 0
        // and 1 would make the case for status 2 fail.
        resetSharedState();
        forget();
        HostAdCallbacks::signInStatus(c.status);
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->isSignedInResponded(), c.responded);
    }
}

// An absent text suppresses the box, but an empty one counts as present, so four calls give two
// boxes.
TEST_F(HostAdCallbacksTest, TheMessageBoxNeedsBothTexts) {
    HostAdCallbacks::showNativeMessageBox(std::string("Title"), std::string("Message"));
    HostAdCallbacks::showNativeMessageBox(std::nullopt, std::string("no title"));
    HostAdCallbacks::showNativeMessageBox(std::string("no message"), std::nullopt);
    HostAdCallbacks::showNativeMessageBox(std::string(""), std::string("empty title"));
    EXPECT_EQ(m_boxes, (std::vector<Strings>{{"Title", "Message"}, {"", "empty title"}}));
}

// Each report logs two lines: the first depends on the argument, 1 giving TRUE and 0 FALSE, and
// the second is the same for both.
TEST_F(HostAdCallbacksTest, TheInstalledAppReportIsOnlyLogged) {
    HostAdCallbacks::checkApplicationInstalled(1);
    HostAdCallbacks::checkApplicationInstalled(0);
    EXPECT_EQ(m_log,
              (Strings{"isAppInstalled TRUE!", "isAppInstalled called!", "isAppInstalled FALSE!", "isAppInstalled called!"}));
    EXPECT_TRUE(m_host->calls().empty());
}

TEST_F(HostAdCallbacksTest, ReportsBeforeTheMediationStartedChangeNothing) {
    resetSharedState();  // a fresh process: the game state that starts the mediation is not made yet
    HostAdCallbacks::interstitialReady(8, "game_start");
    HostAdCallbacks::interstitialFailedToLoad(8, "game_start");
    HostAdCallbacks::bannerLoaded(8);
    HostAdCallbacks::bannerFailedToLoad(8);
    EXPECT_TRUE(ads()->m_readyNetworks.empty());
    EXPECT_EQ(ads()->m_bannerIndex, 0u);
    EXPECT_TRUE(m_host->calls().empty());
}

}  // namespace
