#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DesktopHost.h"
#include "DesktopTestSupport.h"
#include "loom/base/Random.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/HostCall.h"
#include "loom/nodes/Scene.h"

namespace desktop {
namespace {

using test::FakeScreen;
using test::ScratchDir;

class DesktopHostTest : public test::DesktopTest {
protected:
    ScreenFactory fakeScreens() {
        return [this](bool window, int width, int height) -> std::unique_ptr<loom::Screen> {
            m_windowAsked = window;
            if (m_noScreen) {
                return nullptr;
            }
            return std::make_unique<FakeScreen>(width, height, &m_stats);
        };
    }

    // A game whose one scene, a little after it starts, says something through every channel
    // the event log listens to; it ends the director at `endAfter` seconds when that is set.
    GameHooks chattyGame(float endAfter = 0.0f) {
        GameHooks hooks;
        hooks.boot = [this, endAfter](const HostOptions&) {
            loom::Scene* scene = loom::Scene::create();
            scene->setName("ChattyScene");
            scene->schedule([this](float) { ++m_ticks; }, "ticks");
            scene->scheduleOnce(
                [](float) {
                    loom::log("SDK::TEST::hello %d", 7);
                    loom::messageBox("a \"quoted\" text", "Assert error");
                    std::fprintf(stderr, "error: line 1: unexpected token\n");
                    std::fprintf(stderr, "just noise\n");
                    loom::Settings::getInstance().setBoolForKey("isAfterFirstSession", true);
                    loom::Settings::getInstance().flush();
                    loom::AudioEngine::getInstance()->playBackgroundMusic("Sounds/theme.wav", true);
                    loom::AudioEngine::getInstance()->pauseBackgroundMusic();
                    loom::HostCalls::shared().callVoid("com/pindleapps/AdNetworks/AdsHandler", "GASendEvent",
                                                       "(Ljava/lang/String;IZ)V", "Engage\"ment", 3, true);
                },
                "chat", 0.05f);
            if (endAfter > 0.0f) {
                scene->scheduleOnce([](float) { loom::Director::getInstance()->end(); }, "end", endAfter);
            }
            loom::Director::getInstance()->runWithScene(scene);
            return true;
        };
        return hooks;
    }

    HostOptions scriptedOptions(const std::string& script) {
        HostOptions o;
        o.headless = true;
        o.scriptPath = m_scratch.write("s.txt", script);
        o.logPath = m_scratch.file("log.jsonl");
        o.shotsDir = m_scratch.file("shots");
        o.dataDir = m_scratch.file("data-dir/nested");
        o.width = 320;
        o.height = 240;
        return o;
    }

    FakeScreen::Stats m_stats;  // what was drawn
    int m_ticks = 0;            // the game's every-frame timer: it ticks from the second frame on
    bool m_windowAsked = false;
    bool m_noScreen = false;
};

TEST_F(DesktopHostTest, AScriptedRunLogsEveryChannelAndEndsWithZero) {
    const HostOptions options = scriptedOptions("wait 0.1\nexpect-scene ChattyScene\nshot frame.png\n");
    m_scratch.write("resources/Sounds/theme.wav", "RIFF");
    int status = 0;
    {
        DesktopHost host(options, chattyGame(), fakeScreens());
        status = host.run(true);
    }
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(m_windowAsked);
    EXPECT_EQ(m_ticks, 5);  // 6 frames
    // Headless, a frame is drawn only for the shot, and nothing is presented.
    EXPECT_EQ(m_stats.frames, 1);
    EXPECT_EQ(m_stats.presents, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_scratch.file("shots/frame.png")));
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir));
    EXPECT_EQ(loom::FileUtils::getInstance().getWritablePath(), options.dataDir + "/");

    const std::vector<std::string> lines = ScratchDir::readLines(options.logPath);
    const std::vector<std::string> expected = {
        R"({"t":0.0167,"kind":"scene","name":"ChattyScene"})",
        R"({"t":0.0667,"kind":"log","text":"SDK::TEST::hello 7"})",
        R"({"t":0.0667,"kind":"messagebox","title":"Assert error","text":"a \"quoted\" text"})",
        R"({"t":0.0667,"kind":"settings","key":"isAfterFirstSession","value":true})",
        R"({"t":0.0667,"kind":"audio","op":"music","path":"Sounds/theme.wav","loop":true})",
        R"({"t":0.0667,"kind":"audio","op":"pause"})",
        R"({"t":0.0667,"kind":"host","class":"com/pindleapps/AdNetworks/AdsHandler","method":"GASendEvent","sig":"(Ljava/lang/String;IZ)V","args":["Engage\"ment",3,true],"found":false})",
        R"({"t":0.0667,"kind":"stderr","text":"error: line 1: unexpected token"})",
    };
    EXPECT_EQ(lines, expected);
    // The host put the engine back as it found it.
    EXPECT_EQ(loom::Director::getInstance()->getRenderer(), nullptr);
}

TEST_F(DesktopHostTest, TheSameSeedGivesTheSameLogAndPictures) {
    std::vector<std::string> logs;
    std::vector<std::string> shots;
    std::vector<std::uint32_t> draws;
    for (int run = 0; run < 2; ++run) {
        loom::Director::getInstance()->reset();
        loom::Settings::resetInstance();
        m_stats = {};
        HostOptions options = scriptedOptions("wait 0.2\nshot a.png\n");
        options.seed = 99;
        GameHooks hooks = chattyGame();
        hooks.boot = [inner = hooks.boot, &draws](const HostOptions& o) {
            draws.push_back(loom::random32());
            return inner(o);
        };
        DesktopHost host(options, hooks, fakeScreens());
        ASSERT_EQ(host.run(false), 0);
        host.shutdown();
        logs.push_back(ScratchDir::read(options.logPath));
        shots.push_back(ScratchDir::read(m_scratch.file("shots/a.png")));
    }
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_FALSE(shots[0].empty());
    EXPECT_TRUE(shots[0] == shots[1]) << "the two runs drew different pictures";
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_EQ(draws[0], loom::Random(99).next32());
}

TEST_F(DesktopHostTest, AHeadlessRunDrawsOnlyTheFramesItNeedsUnlessAskedToDrawThemAll) {
    struct Case {
        const char* script;
        bool everyFrame;
        float endAfter;  // the game ends itself then, when set
        int drawn;
    };
    const Case cases[] = {
        // Nothing taken: the last frame only, once.
        {.script = "wait 0.5\n", .everyFrame = false, .endAfter = 0.0f, .drawn = 1},
        {.script = "wait 0.5\nshot a.png\n", .everyFrame = false, .endAfter = 0.0f, .drawn = 1},
        {.script = "wait 0.2\nshot a.png\nwait 0.2\n", .everyFrame = false, .endAfter = 0.0f, .drawn = 2},
        // A game that ended has no last frame to draw.
        {.script = "wait 2\n", .everyFrame = false, .endAfter = 0.5f, .drawn = 0},
        // Every one of the 30 or 24 frames, and nothing more for a shot or the end.
        {.script = "wait 0.5\n", .everyFrame = true, .endAfter = 0.0f, .drawn = 30},
        {.script = "wait 0.2\nshot a.png\nwait 0.2\n", .everyFrame = true, .endAfter = 0.0f, .drawn = 24},
    };
    for (const Case& c : cases) {
        loom::Director::getInstance()->reset();
        loom::Settings::resetInstance();
        m_stats = {};
        HostOptions options = scriptedOptions(c.script);
        options.drawEveryFrame = c.everyFrame;
        {
            DesktopHost host(options, chattyGame(c.endAfter), fakeScreens());
            EXPECT_EQ(host.run(false), 0) << c.script;
        }
        EXPECT_EQ(m_stats.frames, c.drawn) << c.script << (c.everyFrame ? " every frame" : "");
        EXPECT_EQ(m_stats.presents, 0);
    }
}

TEST_F(DesktopHostTest, EachRenderModeSetsTheScreensShortcutsAndRedrawBoxes) {
    struct Case {
        RenderMode mode;
        bool shortcuts;
        bool partialRedraw;
    };
    const Case cases[] = {{RenderMode::Shipped, true, true},
                          {RenderMode::Whole, true, false},
                          {RenderMode::Plain, false, false}};
    for (const Case& c : cases) {
        loom::Director::getInstance()->reset();
        m_stats = {};
        m_stats.shortcuts = !c.shortcuts;
        m_stats.partialRedraw = !c.partialRedraw;
        HostOptions options = scriptedOptions("wait 0.1\n");
        options.render = c.mode;
        {
            DesktopHost host(options, chattyGame(), fakeScreens());
            EXPECT_EQ(host.run(false), 0);
        }
        EXPECT_EQ(m_stats.shortcuts, c.shortcuts) << static_cast<int>(c.mode);
        EXPECT_EQ(m_stats.partialRedraw, c.partialRedraw) << static_cast<int>(c.mode);
    }
}

TEST_F(DesktopHostTest, TheDemoPutsEachPictureOnTheSheetAsItIsTakenAndKeepsWhatItTookWhenStopped) {
    ContactSheetLayout layout;
    layout.columns = 2;
    layout.thumbnailWidth = 40;
    layout.margin = 0;
    struct Case {
        float endAfter;
        int pictures;
    };
    for (const Case c : {Case{0.0f, 3}, Case{0.15f, 1}}) {
        loom::Director::getInstance()->reset();
        loom::Settings::resetInstance();
        m_stats = {};
        const std::string dir = m_scratch.file("demo-" + std::to_string(c.pictures));
        HostOptions options;
        options.demoDir = dir;
        options.width = 80;
        options.height = 40;
        GameHooks hooks = chattyGame(c.endAfter);
        hooks.demoScript = "wait 0.1\nshot one.png\nwait 0.1\nshot two.png\nwait 0.1\nshot three.png\n";
        hooks.demoSheetLayout = layout;
        {
            DesktopHost host(options, hooks, fakeScreens());
            EXPECT_EQ(host.run(false), 0);
        }
        const char* names[] = {"one.png", "two.png", "three.png"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::filesystem::is_regular_file(dir + "/" + names[i]), i < c.pictures) << names[i];
        }
        // Cells of 40x20 for three pictures; the fake frame's red is its count of frames drawn,
        // so each cell shows the picture taken at its turn.
        loom::Image sheet;
        ASSERT_TRUE(sheet.initWithImageFile(dir + "/contact_sheet.png"));
        ASSERT_EQ(sheet.getWidth(), 80);
        ASSERT_EQ(sheet.getHeight(), 40);
        const int cells[][2] = {{0, 0}, {40, 0}, {0, 20}, {40, 20}};
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t red = sheet.getData()[(static_cast<std::size_t>(cells[i][1]) * 80 + cells[i][0]) * 4];
            EXPECT_EQ(red, i < c.pictures ? i + 1 : 40) << "cell " << i;
        }
    }
}

TEST_F(DesktopHostTest, TheDirectorEndingStopsTheScriptNormally) {
    const HostOptions options = scriptedOptions("wait 10\nexpect-scene NeverReached\n");
    DesktopHost host(options, chattyGame(0.5f), fakeScreens());
    EXPECT_EQ(host.run(false), 0);
    host.shutdown();
    const std::vector<std::string> lines = ScratchDir::readLines(options.logPath);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), R"({"t":0.5167,"kind":"end"})");
    EXPECT_EQ(m_ticks, 30);  // 31 frames, the last one ending the game
}

TEST_F(DesktopHostTest, FailuresAnswerTheirExitStatus) {
    {
        // A bad line is found before anything starts: no screen, no log.
        DesktopHost host(scriptedOptions("wait 1\nflip\n"), chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 2);
        EXPECT_FALSE(std::filesystem::exists(m_scratch.file("log.jsonl")));
        EXPECT_EQ(m_ticks, 0);
    }
    {
        DesktopHost host(scriptedOptions("wait 0.1\ntap Images/nowhere.png\nwait 5\n"), chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 1);
        EXPECT_EQ(m_ticks, 5);  // 6 frames
    }
    for (const std::string& path : {m_scratch.file("no-such-script.txt"), m_scratch.path()}) {
        m_ticks = 0;
        HostOptions options = scriptedOptions("wait 1\n");
        options.scriptPath = path;
        DesktopHost host(options, chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 1) << path;
        EXPECT_EQ(m_ticks, 0);
    }
    {
        // A bad line far into a long script is found before the first frame.
        std::string text;
        for (int i = 0; i < 5000; ++i) {
            text += "wait 0.1\n";
        }
        m_ticks = 0;
        DesktopHost host(scriptedOptions(text + "shot ..\n"), chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 2);
        EXPECT_EQ(m_ticks, 0);
    }
    {
        GameHooks broken;
        broken.boot = [](const HostOptions&) { return false; };
        DesktopHost host(scriptedOptions("wait 1\n"), broken, fakeScreens());
        EXPECT_EQ(host.run(false), 1);
    }
    {
        m_noScreen = true;
        DesktopHost host(scriptedOptions("wait 1\n"), chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 1);
        m_noScreen = false;
    }
    {
        HostOptions options = scriptedOptions("wait 1\n");
        options.dataDir = m_scratch.write("a-file", "x") + "/below";
        DesktopHost host(options, chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 1);
    }
    {
        HostOptions options = scriptedOptions("wait 1\n");
        options.logPath = m_scratch.file("missing-dir/log.jsonl");
        DesktopHost host(options, chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 1);
    }
    if (std::filesystem::exists("/dev/full")) {
        // A log on a full disk ends the run at the frame that could not write its line.
        m_ticks = 0;
        HostOptions options = scriptedOptions("wait 100\n");
        options.logPath = "/dev/full";
        DesktopHost host(options, chattyGame(), fakeScreens());
        EXPECT_EQ(host.run(false), 1);
        EXPECT_EQ(m_ticks, 0);  // one frame
    }
}

TEST_F(DesktopHostTest, AScriptFromAPipeIsCheckedAndRunLikeAFile) {
    HostOptions options = scriptedOptions("");
    options.scriptPath = m_scratch.file("script.fifo");
    ASSERT_EQ(::mkfifo(options.scriptPath.c_str(), 0600), 0);
    std::thread writer([&] {
        std::ofstream(options.scriptPath) << "wait 0.1\nexpect-scene ChattyScene\nwait 0.1\n";
    });
    int status = -1;
    {
        DesktopHost host(options, chattyGame(), fakeScreens());
        status = host.run(false);
    }
    writer.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m_ticks, 11);  // 12 frames
}

TEST_F(DesktopHostTest, WithoutAGameTheEmptySceneRunsAndTheDemoPicturesIt) {
    HostOptions options;
    options.demoDir = m_scratch.file("demo");
    options.logPath = m_scratch.file("log.jsonl");
    options.width = 400;
    options.height = 300;
    DesktopHost host(options, GameHooks{}, fakeScreens());
    EXPECT_EQ(host.run(true), 0);
    host.shutdown();
    EXPECT_FALSE(m_windowAsked);
    loom::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(m_scratch.file("demo/01_BootScene.png")));
    EXPECT_EQ(picture.getWidth(), 400);
    EXPECT_EQ(picture.getHeight(), 300);
    // The empty scene is a backdrop and a panel: two solid rectangles a frame.
    EXPECT_EQ(picture.getData()[2], 2);
    loom::Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile(m_scratch.file("demo/contact_sheet.png")));
    EXPECT_GT(sheet.getWidth(), 341);
    EXPECT_EQ(ScratchDir::readLines(options.logPath).front(), R"({"t":0.0167,"kind":"scene","name":"BootScene"})");
}

}  // namespace
}  // namespace desktop
