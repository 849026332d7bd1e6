// The built `mendora` in a window on a virtual X server of the test's own, with a window
// manager, used as a player would: the window resized, clicked with the real pointer, F11,
// closed with the window manager's close message; a photo taken in the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"
#include "ProgramNames.h"
#include "ResourceLocation.h"
#include "VirtualDisplay.h"
#include "loom/platform/Image.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;
using test::SpawnedProcess;
using test::VirtualDisplay;
using test::WindowPicture;
using test::WindowPlace;

constexpr const char* kNoSoundLine = "mendora: no sound device; playing without sound";

bool isBar(const std::uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }
// The play button's face; the grass is greener-yellow and the sky bluer.
bool isPlayButtonGreen(const std::uint8_t* p) { return p[1] > 170 && p[0] < 110 && p[2] > 80 && p[2] < 140; }

struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left; }
};

// The largest patch of the play button's green: its face, once it has grown in.
Box playButton(const WindowPicture& picture) {
    std::vector<char> seen(static_cast<std::size_t>(picture.width) * picture.height, 0);
    Box best;
    std::size_t bestCount = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < picture.height; ++y0) {
        for (int x0 = 0; x0 < picture.width; ++x0) {
            const std::size_t i0 = static_cast<std::size_t>(y0) * picture.width + x0;
            if (seen[i0] || !isPlayButtonGreen(picture.at(x0, y0))) {
                continue;
            }
            Box box{x0, y0, x0, y0};
            std::size_t count = 0;
            seen[i0] = 1;
            stack.assign(1, {x0, y0});
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++count;
                box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) {
                        continue;
                    }
                    const std::size_t n = static_cast<std::size_t>(ny) * picture.width + nx;
                    if (!seen[n] && isPlayButtonGreen(picture.at(nx, ny))) {
                        seen[n] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            if (count > bestCount) {
                bestCount = count;
                best = box;
            }
        }
    }
    // Too small to be the face: the button is still growing in, or not there.
    return best.width() * 20 >= picture.width ? best : Box{};
}

// The home screen fills rows [top, top + height) of the window and the rest is black bars.
bool showsFrameInRows(const WindowPicture& picture, int top, int height) {
    if (picture.width == 0) {
        return false;
    }
    const int x = picture.width / 2;
    const int bottomBar = picture.height - top - height;
    return (top == 0 || isBar(picture.at(x, top / 2))) && !isBar(picture.at(x, top + 3)) &&
           !isBar(picture.at(x, top + height - 4)) && (bottomBar <= 0 || isBar(picture.at(x, top + height + bottomBar / 2)));
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool logHasScene(const std::string& log, const std::string& scene) {
    const std::string line = R"("kind":"scene","name":")" + scene + "\"";
    return ScratchDir::read(log).find(line) != std::string::npos;
}

class WindowEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = test::mendoraBinary();
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
        std::filesystem::create_directories(m_home);
    }
    void TearDown() override {
        // A test that failed half-way leaves no game running behind it.
        if (m_game.pid > 0) {
            ::kill(m_game.pid, SIGKILL);
            test::waitForProcess(m_game, 10);
        }
    }

    // A virtual screen with a window manager on it (or a bare one); fails when either is not
    // installed.
    bool openScreen(int width, int height, bool windowManager = true) {
        m_screen = std::make_unique<VirtualDisplay>(width, height);
        if (!m_screen->isOpen()) {
            ADD_FAILURE() << "no virtual X server (packages xvfb, libxtst-dev)";
            return false;
        }
        if (windowManager && !m_screen->startWindowManager(m_scratch.file("window-manager"))) {
            ADD_FAILURE() << "no window manager on the virtual screen (package openbox)";
            return false;
        }
        return true;
    }

    // Starts the game on the virtual screen with an empty home folder and no sound device (as
    // on a machine without a sound card, whatever this one has), and waits for its window.
    Window startGame(std::vector<std::string> args) {
        args.insert(args.begin(), m_binary);
        m_game = test::spawnProcess(args, m_scratch,
                                    {"DISPLAY=" + m_screen->name(), "HOME=" + m_home, "XDG_CONFIG_HOME=",
                                     "XDG_DATA_HOME=", "LOOM_WRITABLE_DIR=", "SDL_AUDIODRIVER=alsa",
                                     "AUDIODEV=hw:99"});
        Window window = 0;
        // A start under the sanitizers on a loaded machine was once seen to take over 30 s.
        EXPECT_TRUE(VirtualDisplay::waitFor([&] { return (window = m_screen->findWindow(names::kDisplayName)) != 0; }, 90.0))
            << "no window appeared; the game's standard error:\n"
            << ScratchDir::read(m_game.errorsPath);
        return window;
    }

    RunResult waitForExit() {
        const RunResult result = test::waitForProcess(m_game);
        m_game.pid = -1;
        return result;
    }

    // The picture once it shows the frame in the expected rows.
    WindowPicture waitForFrame(Window window, int top, int height) {
        WindowPicture picture;
        EXPECT_TRUE(VirtualDisplay::waitFor([&] {
            picture = m_screen->capture(window);
            return showsFrameInRows(picture, top, height) && !playButton(picture).empty();
        })) << "the window does not show the frame in rows " << top << " to " << top + height;
        return picture;
    }

    std::string m_binary;
    ScratchDir m_scratch;
    std::string m_home = m_scratch.file("home");
    std::unique_ptr<VirtualDisplay> m_screen;
    SpawnedProcess m_game;
};

TEST_F(WindowEndToEndTest, AnyWindowSizeKeepsButtonsRoundAndAClickOnThePlayButtonPlays) {
    struct Case {
        int width;
        int height;
        int frameTop;     // where the 1366x768 frame shows, scaled to fit the width
        int frameHeight;
    };
    const Case cases[] = {{.width = 1000, .height = 700, .frameTop = 69, .frameHeight = 562},
                          {.width = 1600, .height = 900, .frameTop = 0, .frameHeight = 900},
                          {.width = 1280, .height = 1024, .frameTop = 152, .frameHeight = 720}};
    ASSERT_TRUE(openScreen(1920, 1200));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string log = m_scratch.file("window-" + std::to_string(c.width) + ".jsonl");
        const Window window = startGame({"--log", log});
        ASSERT_NE(window, 0u);
        m_screen->resize(window, c.width, c.height);
        ASSERT_TRUE(VirtualDisplay::waitFor([&] {
            const WindowPlace place = m_screen->place(window);
            return place.width == c.width && place.height == c.height;
        })) << "the window manager did not resize the window";
        const WindowPicture picture = waitForFrame(window, c.frameTop, c.frameHeight);
        const Box button = playButton(picture);
        ASSERT_FALSE(button.empty());
        // Round stays round: a stretched frame would make it an ellipse by a quarter here.
        EXPECT_LE(std::abs(button.width() - button.height()), std::max(3, button.width() / 30))
            << button.width() << "x" << button.height();
        // Where the home screen puts it: 0.4 of the width, 0.35 of the height from the bottom.
        const double x = (button.left + button.right) / 2.0;
        const double y = (button.top + button.bottom) / 2.0;
        EXPECT_NEAR(x / c.width, 0.4, 0.01);
        EXPECT_NEAR((y - c.frameTop) / c.frameHeight, 0.65, 0.01);

        const WindowPlace place = m_screen->place(window);
        m_screen->click(place.x + static_cast<int>(x), place.y + static_cast<int>(y));
        EXPECT_TRUE(VirtualDisplay::waitFor([&] { return logHasScene(log, "CharacterSelection"); }))
            << "the click on the play button did not play";
        m_screen->close(window);
        const RunResult result = waitForExit();
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(linesOf(result.errors), std::vector<std::string>{kNoSoundLine});
    }
}

TEST_F(WindowEndToEndTest, F11TogglesFullScreenAndBack) {
    ASSERT_TRUE(openScreen(1920, 1200));
    const Window window = startGame({});
    ASSERT_NE(window, 0u);
    m_screen->resize(window, 1000, 700);
    ASSERT_TRUE(VirtualDisplay::waitFor([&] { return m_screen->place(window).width == 1000; }));
    const WindowPlace windowed = m_screen->place(window);
    m_screen->movePointer(windowed.x + 500, windowed.y + 350);
    waitForFrame(window, 69, 562);

    m_screen->pressKey(XK_F11);
    EXPECT_TRUE(VirtualDisplay::waitFor([&] {
        const WindowPlace place = m_screen->place(window);
        return place.x == 0 && place.y == 0 && place.width == 1920 && place.height == 1200;
    })) << "F11 did not make the window cover the screen";
    // 1920x1079 of frame, 60 or 61 rows of bar above and below.
    waitForFrame(window, 60, 1079);

    m_screen->pressKey(XK_F11);
    EXPECT_TRUE(VirtualDisplay::waitFor([&] {
        const WindowPlace place = m_screen->place(window);
        return place.width == windowed.width && place.height == windowed.height;
    })) << "F11 again did not bring the window back";
    waitForFrame(window, 69, 562);
    m_screen->close(window);
    const RunResult result = waitForExit();
    EXPECT_EQ(result.status, 0) << result.errors;
}

// A bare X server: nobody to ask for full screen, so the game moves its window itself. The play
// button's centre shows where the frame is and how large (the button itself grows in and pulses).
TEST_F(WindowEndToEndTest, F11TogglesFullScreenAndBackWithoutAWindowManager) {
    ASSERT_TRUE(openScreen(1920, 1200, false));
    const Window window = startGame({});
    ASSERT_NE(window, 0u);
    const WindowPlace windowed = m_screen->place(window);
    ASSERT_EQ(windowed.width, 1366);
    ASSERT_EQ(windowed.height, 768);
    m_screen->movePointer(windowed.x + 600, windowed.y + 300);
    const Box button = playButton(waitForFrame(window, 0, 768));
    const double centreX = (button.left + button.right) / 2.0;
    const double centreY = (button.top + button.bottom) / 2.0;

    m_screen->pressKey(XK_F11);
    EXPECT_TRUE(VirtualDisplay::waitFor([&] {
        const WindowPlace place = m_screen->place(window);
        return place.x == 0 && place.y == 0 && place.width == 1920 && place.height == 1200;
    })) << "F11 did not make the window cover the screen";
    // 1920x1079 of frame, 60 or 61 rows of bar above and below: the whole frame, scaled up.
    const Box full = playButton(waitForFrame(window, 60, 1079));
    EXPECT_NEAR((full.left + full.right) / 2.0, centreX * 1920.0 / 1366.0, 3.0);
    EXPECT_NEAR((full.top + full.bottom) / 2.0, 60 + centreY * 1079.0 / 768.0, 3.0);

    m_screen->movePointer(700, 500);
    m_screen->pressKey(XK_F11);
    EXPECT_TRUE(VirtualDisplay::waitFor([&] {
        const WindowPlace place = m_screen->place(window);
        return place.x == windowed.x && place.y == windowed.y && place.width == windowed.width &&
               place.height == windowed.height;
    })) << "F11 again did not bring the window back where it was";
    const Box again = playButton(waitForFrame(window, 0, 768));
    EXPECT_NEAR((again.left + again.right) / 2.0, centreX, 1.5);
    EXPECT_NEAR((again.top + again.bottom) / 2.0, centreY, 1.5);
    m_screen->close(window);
    const RunResult result = waitForExit();
    EXPECT_EQ(result.status, 0) << result.errors;
}

// What a task bar or a window switcher shows: the window has the menu entry's title, class and
// icon, the app icon's picture.
TEST_F(WindowEndToEndTest, TheWindowIsNamedAsItsMenuEntryAndShowsTheAppIcon) {
    ASSERT_TRUE(openScreen(1600, 1000));
    const Window window = startGame({});
    ASSERT_NE(window, 0u);
    EXPECT_EQ(m_screen->windowClass(window), names::kAppId);

    const std::string iconPath = windowIconPath(MENDORA_RESOURCE_DIR, names::kAppId).string();
    loom::Image expected;
    ASSERT_TRUE(expected.initWithImageFile(iconPath)) << iconPath;
    std::vector<std::uint8_t> alpha;
    const WindowPicture icon = m_screen->icon(window, &alpha);
    ASSERT_EQ(icon.width, expected.getWidth());
    ASSERT_EQ(icon.height, expected.getHeight());
    int differing = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::uint8_t* want = &expected.getData()[(static_cast<std::size_t>(y) * icon.width + x) * 4];
            const std::uint8_t* got = icon.at(x, y);
            const std::uint8_t gotAlpha = alpha[static_cast<std::size_t>(y) * icon.width + x];
            // Where it shows, the colour; everywhere, how much it shows.
            const bool same = gotAlpha == want[3] && (want[3] == 0 || std::equal(want, want + 3, got));
            differing += same ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << icon.width * icon.height << " pixels of " << iconPath;
    m_screen->close(window);
    const RunResult result = waitForExit();
    EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(WindowEndToEndTest, TheFirstWindowFitsTheScreenWithItsTitleBar) {
    // A laptop's 1366x768: the frame's own size would push the title bar or the bottom off.
    ASSERT_TRUE(openScreen(1366, 768));
    const Window window = startGame({"--size", "1366x768"});
    ASSERT_NE(window, 0u);
    WindowPlace inner;
    WindowPlace outer;
    EXPECT_TRUE(VirtualDisplay::waitFor([&] {
        inner = m_screen->place(window);
        outer = m_screen->outerPlace(window);
        return outer.height > inner.height && outer.x >= 0 && outer.y >= 0 && outer.x + outer.width <= 1366 &&
               outer.y + outer.height <= 768;
    })) << "window " << inner.width << "x" << inner.height << ", with its frame " << outer.width << "x"
        << outer.height << " at " << outer.x << "," << outer.y;
    // As large as fits, in the frame's proportions.
    EXPECT_NEAR(static_cast<double>(inner.width) / inner.height, 1366.0 / 768.0, 0.005);
    EXPECT_GT(inner.height, 700);
    m_screen->close(window);
    EXPECT_EQ(waitForExit().status, 0);
}

TEST_F(WindowEndToEndTest, APhotoGoesToThePicturesFolderAndItsPathIsSaidOnce) {
    struct Case {
        std::string userDirs;      // ~/.config/user-dirs.dirs; empty: none
        std::string inTheWay;      // a file under home that blocks a folder; empty: none
        std::string folder;        // where the photo lands, under home
    };
    const Case cases[] = {
        {.userDirs = "", .inTheWay = "", .folder = "Pictures/Mendora"},
        {.userDirs = "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/My Pictures\"\n",
         .inTheWay = "",
         .folder = "My Pictures/Mendora"},
        // No pictures folder can be made: the photo stays with the game's data.
        {.userDirs = "", .inTheWay = "Pictures", .folder = ".local/share/mendora/gallery"},
    };
    const std::string script = m_scratch.write("photo.txt",
                                               "wait 0.1\ntap Images/0_MainScene/button_play.png\nwait 1.8\n"
                                               "tap Images/CharacterSelection/girl.png\nwait 2.6\n"
                                               "tap Images/BaseScene/button_menu.png\nwait 0.4\n"
                                               "tap Images/BaseScene/button_camera.png\nwait 1.2\n");
    ASSERT_TRUE(openScreen(1920, 1200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        if (!c.userDirs.empty()) {
            m_scratch.write("home/.config/user-dirs.dirs", c.userDirs);
        }
        if (!c.inTheWay.empty()) {
            m_scratch.write("home/" + c.inTheWay, "not a folder");
        }
        // A small frame draws faster; where the photo goes does not depend on it.
        ASSERT_NE(startGame({"--script", script, "--size", "640x360", "--seed", "1"}), 0u);
        const RunResult result = waitForExit();
        ASSERT_EQ(result.status, 0) << result.errors;
        const std::string photo = m_home + "/" + c.folder + "/mendora-1.png";
        EXPECT_TRUE(std::filesystem::is_regular_file(photo)) << result.errors;
        EXPECT_EQ(linesOf(result.errors), (std::vector<std::string>{kNoSoundLine, "mendora: photo saved to " + photo}));
    }
}

}  // namespace
}  // namespace desktop
