// The host's ad and sign-in callbacks from threads of its own, many at once, while the game
// thread runs frames through a scene transition: each one acts on the game thread, in the
// order its thread sent it, and the transition ends in the scene it was going to.
// (tools/test --tsan runs this under ThreadSanitizer.)

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/HostAdCallbacks.h"
#include "ads/PindleAdServiceX.h"
#include "loom/base/Log.h"
#include "loom/platform/HostEntry.h"
#include "scenes/MainScene.h"
#include "support/SceneFixture.h"

namespace {

using game::test::SceneFixture;

class CallbacksDuringTransitionTest : public SceneFixture {
protected:
    void TearDown() override {
        loom::setLogSink(m_previousSink);
        SceneFixture::TearDown();
    }
    struct Line {
        std::string text;
        bool onGameThread;
    };
    std::mutex m_mutex;
    std::vector<Line> m_lines;
    loom::LogSink m_previousSink;
};

TEST_F(CallbacksDuringTransitionTest, CallbacksFromManyThreadsActOnTheGameThreadInTheirOrder) {
    run(MainScene::scene());
    stepSeconds(2.5);
    tap(findPicture("Images/0_MainScene/button_play.png"));
    ASSERT_NE(incoming(), nullptr) << "the play button starts a transition";
    m_previousSink = loom::setLogSink([this](std::string_view line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({std::string(line), loom::isOnGameThread()});
    });

    // Each host thread reports one network, then its failure, many times over.
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    const int networks[kThreads] = {8, 6, 17, 5};
    std::atomic<int> finished{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, network = networks[t]] {
            for (int i = 0; i < kRounds; ++i) {
                HostAdCallbacks::interstitialReady(network, "game_end");
                HostAdCallbacks::interstitialFailedToLoad(network, "game_end");
                HostAdCallbacks::signInStatus(2);
            }
            HostAdCallbacks::interstitialReady(network, "game_end");
            ++finished;
        });
    }
    // The game thread goes on with its frames meanwhile; the transition takes 30 of them.
    int frames = 0;
    while (finished.load() < kThreads || frames < 40) {
        step();
        ++frames;
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    step();

    EXPECT_EQ(runningName(), "CharacterSelection");
    std::vector<Line> lines;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        lines = m_lines;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const Line& l) { return l.onGameThread; }));
    const auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Method: Ready"), kThreads * (kRounds + 1));
    EXPECT_EQ(count("Method: Failed to Load"), kThreads * kRounds);
    EXPECT_EQ(count("GPS>> status suspended"), kThreads * kRounds);
    // Each thread's reports in the order it sent them: ready, failed, ..., ready.
    for (const char* name : {"AdMob", "Chartboost", "RevMob", "Heyzap"}) {
        std::string order;
        for (const Line& l : lines) {
            if (l.text.find(std::string("Network: ") + name + " | Placement: game_end") != std::string::npos) {
                order += l.text.find("Method: Ready") != std::string::npos ? 'R' : 'F';
            }
        }
        std::string expected;
        for (int i = 0; i < kRounds; ++i) {
            expected += "RF";
        }
        EXPECT_EQ(order, expected + "R") << name;
    }
    // The ready list keeps every report (a failure takes nothing off it): each network as
    // many times as its thread said so, none lost or doubled on the way across.
    const std::vector<int>& ready = PindleAdServiceX::sharedPindleAdServiceX()->m_readyNetworks["game_end"];
    EXPECT_EQ(ready.size(), static_cast<std::size_t>(kThreads * (kRounds + 1)));
    for (int network : networks) {
        EXPECT_EQ(std::count(ready.begin(), ready.end(), network), kRounds + 1) << network;
    }
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
