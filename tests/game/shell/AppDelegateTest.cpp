#include <gtest/gtest.h>

#include "loom/platform/NotificationCenter.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "shell/AppDelegate.h"
#include "support/SceneFixture.h"

namespace {

using game::test::SceneFixture;

// The application object lives for the process, as on a phone: one test walks its life.
class AppDelegateTest : public SceneFixture {};

struct Listener : loom::Ref {
    static Listener* create() { return loom::createAutoreleased<Listener>(); }
    bool init() { return true; }
    int heard = 0;
};

TEST_F(AppDelegateTest, StartsOnceAndThenOnlyReloadsAndPausesAroundTheBackground) {
    ASSERT_EQ(AppDelegate::sharedApplication(), nullptr);
    AppDelegate::rendererStarted(2048, 1536);
    AppDelegate* app = AppDelegate::sharedApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 0.5f);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_FALSE(director()->isDepthTest());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    step(2);
    EXPECT_EQ(runningName(), "MainScene");
    ASSERT_EQ(m_host->callsTo("GAStartServices").size(), 1u);
    // Only the kid-safe game opens the privacy notice by itself.
    for (loom::Node* child : running()->getChildren()) {
        EXPECT_EQ(dynamic_cast<PindlePrivacyPolicyX*>(child), nullptr);
    }

    // The host re-creates its surface: the game hears of it, and nothing is made again.
    loom::RefPtr<Listener> listener = Listener::create();
    loom::NotificationCenter::getInstance().addObserver(
        listener.get(), [&](loom::Ref*) { ++listener->heard; }, loom::kNotificationComeToForeground);
    loom::Scene* menu = running();
    AppDelegate::rendererStarted(2048, 1536);
    step(2);
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(AppDelegate::sharedApplication(), app);
    EXPECT_EQ(running(), menu);
    EXPECT_EQ(m_host->callsTo("GAStartServices").size(), 1u);
    EXPECT_EQ(m_host->callsTo("GASendScreenMeasure").size(), 1u);
    loom::NotificationCenter::getInstance().removeAllObservers(listener.get());

    // Background and back with the sound switched off: the music plays again.
    GameManager::sharedGameManager()->m_soundOff = true;
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    app->applicationDidEnterBackground();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Paused);
    app->applicationWillEnterForeground();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(m_audio->musicState(), loom::AudioRecorder::MusicState::Playing);
}

}  // namespace
