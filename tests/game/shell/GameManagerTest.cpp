/*
 * Runs the game state against a temporary directory, a recording host backend and freshly reset
 * singletons. The fixture sets these up before each test and puts the former backend back
 * afterwards. The tests cover the first-session marker kept in the settings, the starting values,
 * and the scaling of design points to the window.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "loom/director/Director.h"
#include "loom/director/View.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HostCallRecorder.h"
#include "loom/platform/Settings.h"
#include "shell/GameManager.h"
#include "shell/SharedState.h"

namespace {

namespace fs = std::filesystem;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so leftovers are removed first.
        dir = fs::temp_directory_path() / ("mendora-gm-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The path is set before the settings are reset, so that the next Settings instance reads
        // from this directory.
        loom::FileUtils::getInstance().setWritablePath(dir.string());
        loom::Settings::resetInstance();
        recorder = std::make_shared<loom::HostCallRecorder>();
        previous = loom::HostCalls::shared().setBackend(recorder);
        resetSharedState();
    }
    void TearDown() override {
        // The singletons go first, while the recorder is still installed, so a host call made
        // during the reset does not reach the former backend.
        resetSharedState();
        loom::HostCalls::shared().setBackend(previous);
        loom::Settings::resetInstance();
        loom::FileUtils::getInstance().resetForTests();
        fs::remove_all(dir);
    }
    std::size_t firstSessionEvents() const {
        std::size_t n = 0;
        for (const auto& call : recorder->callsTo("GASendEvent")) {
            // The comparison adds 1 or 0. The whole argument list must match, so other events sent
            // through the same host method are not counted.
            n += call.args == std::vector<loom::HostArg>{std::string("Game_Play"), std::string("BootUp"),
                                                         std::string("FirstSession")};
        }
        return n;
    }
    fs::path dir;
    std::shared_ptr<loom::HostCallRecorder> recorder;
    std::shared_ptr<loom::HostCallBackend> previous;
};

TEST_F(GameManagerTest, FirstSessionIsReportedOncePerInstallation) {
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_FALSE(gm->checkAfterFisrtSession());
    EXPECT_TRUE(gm->checkAfterFisrtSession());
    loom::Settings::resetInstance();  // a later run reads the saved marker
    EXPECT_TRUE(gm->checkAfterFisrtSession());
    EXPECT_EQ(firstSessionEvents(), 1u);
}

TEST_F(GameManagerTest, CorruptSettingsSendTheEventAgainWithoutCrashing) {
    {
        // The inner scope closes the stream, so the text is on disk before the settings are read
        // again. It breaks off inside the word true and is not valid JSON.
        std::ofstream out(dir / "settings.json");
        out << "{\"isAfterFirstSession\": tr";
    }
    loom::Settings::resetInstance();
    EXPECT_FALSE(GameManager::sharedGameManager()->checkAfterFisrtSession());
    EXPECT_EQ(firstSessionEvents(), 1u);
}

TEST_F(GameManagerTest, StateStartsAsTheGameExpects) {
    GameManager* gm = GameManager::sharedGameManager();
    EXPECT_EQ(gm->m_player->m_character, 0);
    EXPECT_EQ(gm->m_photoMode, 0);
    EXPECT_TRUE(gm->m_gamesServiceDisabled);
    EXPECT_TRUE(gm->m_serviceNotStarted);
    EXPECT_EQ(gm->m_clothes->count(), 8u);
    EXPECT_EQ(gm->m_sounds->count(), 6u);
    EXPECT_EQ(gm->m_player->m_placedAdOns->count(), 0u);
}

TEST_F(GameManagerTest, AdjustedPointsScaleTheDesignToTheWindow) {
    loom::Director* director = loom::Director::getInstance();
    director->reset();
    director->setView(loom::View::getInstance());
    loom::View::getInstance()->setFrameSize(loom::Size(2048, 1536));
    // The frame is twice 1024 by 768 in both directions, so 30 becomes 60 and 512 becomes 1024.
    EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(30), 60);
    EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(512), 1024);
    // The view is a singleton; without this line the larger frame would stay set for the next
    // test.
    loom::View::getInstance()->setFrameSize(loom::Size(1366, 768));
}

}  // namespace
