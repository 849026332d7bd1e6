// The built `mendora` binary, run as a user would: headless twice with one seed, and in a
// window under a virtual X server.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"
#include "shell/BuildSettings.h"
#include "loom/platform/Image.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;
using test::mendoraBinary;
using test::runProcess;

// Reads the red, green and blue bytes of one pixel and leaves out the fourth byte. The data is row
// by row, four bytes a pixel: in a picture 640 wide, (2, 2) starts at byte (2 * 640 + 2) * 4 =
// 5128. The cast makes the whole sum run in size_t. Nothing is checked here, so x and y must lie
// inside the picture.
std::array<std::uint8_t, 3> pixelAt(const loom::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    return {image.getData()[i], image.getData()[i + 1], image.getData()[i + 2]};
}

// The home screen: sky at the top-left corner, grass along the bottom.
void expectHomeScreenPicture(const std::string& path, int width, int height) {
    loom::Image picture;
    // A failed ASSERT returns from this helper only: the calling test goes on, but no pixel of a
    // picture that is missing or of the wrong size is read.
    ASSERT_TRUE(picture.initWithImageFile(path)) << path;
    ASSERT_EQ(picture.getWidth(), width);
    ASSERT_EQ(picture.getHeight(), height);
    const auto sky = pixelAt(picture, 2, 2);
    // Row height - 3 mirrors row 2 at the other end: 477 in a picture 480 high, where the last row
    // is 479.
    const auto grass = pixelAt(picture, 2, height - 3);
    // The bytes are promoted to int before the addition, so red 230 asks for a blue above 290 and
    // fails, rather than wrapping round to a small number.
    EXPECT_GT(sky[2], sky[0] + 60) << "the sky is not blue";
    EXPECT_GT(grass[1], grass[2] + 60) << "the grass is not green";
}

// Names the edges of the picture (left, right, top, bottom) that are black from end to end:
// what a frame shows where nothing was drawn.
std::string blackEdges(const std::string& path) {
    // An empty result means that no edge is black. A picture that cannot be read gives a word
    // instead, so a caller comparing with "" fails on it too.
    loom::Image picture;
    if (!picture.initWithImageFile(path)) {
        return "unreadable";
    }
    const int w = picture.getWidth();
    const int h = picture.getHeight();
    // Walks n pixels from (x0, y0) in steps of (dx, dy) and gives up at the first one that is not
    // black, so a single lit pixel is enough to clear an edge.
    const auto black = [&](int x0, int y0, int dx, int dy, int n) {
        for (int i = 0; i < n; ++i) {
            const auto p = pixelAt(picture, x0 + i * dx, y0 + i * dy);
            // The brightest channel decides: (23, 23, 23) still counts as black, (0, 0, 24) does
            // not.
            if (std::max({p[0], p[1], p[2]}) >= 24) {
                return false;
            }
        }
        return true;
    };
    std::string edges;
    // Columns run down from the top and rows run right from the left, each corner belonging to two
    // edges. Names are appended with a leading space, so a picture with two black sides gives "
    // left right".
    if (black(0, 0, 0, 1, h)) edges += " left";
    if (black(w - 1, 0, 0, 1, h)) edges += " right";
    if (black(0, 0, 1, 0, w)) edges += " top";
    if (black(0, h - 1, 1, 0, w)) edges += " bottom";
    return edges;
}

// GoogleTest builds a new fixture object for each test, so every test has its own ScratchDir
// object and looks the binary up again.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = mendoraBinary();
        // A fatal failure in SetUp keeps the test body from running, so a missing binary is
        // reported once here and not as a string of failed runs.
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
    }
    std::string m_binary;
    ScratchDir m_scratch;
};

// Runs the same script twice with seed 7 and compares everything that comes out: the whole event
// log and the bytes of both pictures.
TEST_F(EndToEndTest, TwoHeadlessRunsWithOneSeedAreIdentical) {
    // The surface is lost between the two shots, so second.png shows whether the scene can be
    // drawn again on the new one.
    const std::string script = m_scratch.write(
        "s.txt", "wait 0.25\nexpect-scene MainScene\nshot first.png\ntap 0.5,0.5\nsurface-lost\nshot second.png\n");
    std::vector<std::string> logs;
    std::vector<std::string> shots;
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own folder, run0 or run1, so that settings saved by the first cannot
        // change the second. It also means that a log line holding the run's own path would make
        // the logs differ.
        const std::string dir = m_scratch.file("run" + std::to_string(run));
        const RunResult r = runProcess({m_binary, "--headless", "--script", script, "--log", dir + "/log.jsonl",
                                        "--shots", dir + "/shots", "--data-dir", dir + "/data", "--seed", "7",
                                        "--size", "640x480"},
                                       m_scratch);
        // The log's folder is the run's own: made by --data-dir below it.
        ASSERT_EQ(r.status, 0) << r.errors;
        // Entry 0 belongs to the first run and entry 1 to the second. The ASSERT on the status
        // above ends the test before a failed run can leave either list short.
        logs.push_back(ScratchDir::read(dir + "/log.jsonl"));
        shots.push_back(ScratchDir::read(dir + "/shots/first.png") + ScratchDir::read(dir + "/shots/second.png"));
        expectHomeScreenPicture(dir + "/shots/first.png", 640, 480);
        // Right after the surface was made anew: the next frame drawn on it.
        expectHomeScreenPicture(dir + "/shots/second.png", 640, 480);
        EXPECT_EQ(test::firstLineThatIsNotJson(ScratchDir::readLines(dir + "/log.jsonl")), "");
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));
    }
    EXPECT_EQ(logs[0], logs[1]);
    // Equal logs could both lack the scene, so its line is looked for as well. 0.0167 is 1/60 of a
    // second written with four decimals.
    EXPECT_NE(logs[0].find(R"({"t":0.0167,"kind":"scene","name":"MainScene"})"), std::string::npos) << logs[0];
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw bytes of the pictures,
    // which EXPECT_EQ would do.
    EXPECT_TRUE(shots[0] == shots[1]) << "the pictures differ between the two runs";
}

// Pins the split between the failing statuses: 2 for a command line or script that cannot be
// understood, 1 for a run that starts from well-formed input and then fails on a file, a picture
// or a scene.
TEST_F(EndToEndTest, ExitStatusesAndTheirMessages) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string bad = m_scratch.write("bad.txt", "wait 0.1\n\ntapp 0.5,0.5\n");
    const std::string missing = m_scratch.write("missing.txt", "wait 0.1\ntap Images/none.png\n");
    const std::string wrongScene = m_scratch.write("scene.txt", "wait 0.1\nexpect-scene CharacterSelection\n");
    // A NaN makes every ordered comparison false, so a range test written as "below 0 or above 1"
    // would let it through. This script holds the parser to refusing it.
    const std::string badPoint = m_scratch.write("point.txt", "wait 0.1\ntap 0.5,0.5\ntap nan,0.5\n");
    std::vector<Case> cases = {
        {.args = {"--foo"}, .status = 2, .message = "mendora: unknown option --foo"},
        {.args = {"--size", "big"}, .status = 2, .message = "mendora: bad value for --size: 'big'"},
        {.args = {"--size", "9000x768"},
         .status = 2,
         .message = "mendora: bad value for --size: '9000x768' (each side from 1 to 8192 pixels)"},
        {.args = {"--headless", "--script", bad}, .status = 2, .message = bad + ":3: unknown command 'tapp'"},
        {.args = {"--headless", "--script", badPoint},
         .status = 2,
         .message = badPoint + ":3: bad point 'nan,0.5' (expected x,y: two numbers from 0 to 1)"},
        {.args = {"--headless", "--script", missing},
         .status = 1,
         .message = missing + ":2: no picture file 'Images/none.png' in the resources"},
        {.args = {"--headless", "--script", wrongScene},
         .status = 1,
         .message = wrongScene + ":2: expected scene 'CharacterSelection', running 'MainScene'"},
        {.args = {"--headless", "--script", m_scratch.file("absent.txt")},
         .status = 1,
         .message = "mendora: cannot read script"},
    };
    // On Linux this device can be opened, but each write to it fails with ENOSPC. Where it does
    // not exist the case is left out and the others still run.
    if (std::filesystem::exists("/dev/full")) {
        // The run itself would succeed; its log cannot be written.
        const std::string fine = m_scratch.write("fine.txt", "wait 1\n");
        cases.push_back({{"--headless", "--script", fine, "--log", "/dev/full"}, 1,
                         "mendora: cannot write the event log /dev/full: No space left on device"});
    }
    for (const Case& c : cases) {
        // The binary's path goes first, as argv[0]; the options of the case follow.
        std::vector<std::string> argv = {m_binary};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const RunResult r = runProcess(argv, m_scratch);
        // These checks are not fatal, so one wrong case does not hide the ones after it.
        EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.errors;
        // The message may stand anywhere in the error output, and a case may give only its
        // beginning: the one for "--size big" stops before the bracketed hint.
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
    const RunResult help = runProcess({m_binary, "--help"}, m_scratch);
    EXPECT_EQ(help.status, 0);
}

TEST_F(EndToEndTest, EveryLogLineIsJsonWhateverBytesTheHostCallbacksBring) {
    // The bytes ff, fe and e9 here do not form valid UTF-8, so copying them unchanged would leave
    // log lines that are not valid JSON text.
    const std::string script =
        m_scratch.write("bytes.txt", "ad-ready 8 game_\xff\xfe\nad-failed 6 caf\xe9\nwait 0.5\nexpect-scene MainScene\n");
    const std::string log = m_scratch.file("bytes.jsonl");
    const RunResult r = runProcess(
        {m_binary, "--headless", "--script", script, "--log", log, "--data-dir", m_scratch.file("bytes-data"), "--seed", "1"},
        m_scratch);
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::vector<std::string> lines = ScratchDir::readLines(log);
    EXPECT_EQ(test::firstLineThatIsNotJson(lines), "");
    // The game logged both placements; their foreign bytes show as U+FFFD.
    const std::string whole = ScratchDir::read(log);
    // Each foreign byte is replaced by itself: ff fe becomes two U+FFFD, which are the six bytes
    // looked for here, and the lone e9 below becomes one.
    EXPECT_NE(whole.find("game_\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos) << whole;
    EXPECT_NE(whole.find("caf\xef\xbf\xbd"), std::string::npos) << whole;
}

// Runs the demo from an otherwise empty folder and then accounts for every entry it leaves: the
// exact set of pictures, the sheet, the data folder, and nothing in the home or beside the output.
TEST_F(EndToEndTest, TheDemoWritesItsPicturesAndContactSheetAndNothingOutsideItsFolder) {
    // A new user's home, and a folder named relative to where the demo runs.
    const std::string home = m_scratch.file("home");
    const std::string here = m_scratch.file("here");
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(here);
    // HOME points at the empty folder made above, so anything the demo writes there is seen by the
    // emptiness check near the end. The last argument is the working folder, against which "out"
    // is resolved.
    const RunResult r = runProcess({m_binary, "--demo", "out", "--size", "400x300"}, m_scratch,
                                   {"HOME=" + home, "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "LOOM_WRITABLE_DIR="}, here);
    ASSERT_EQ(r.status, 0) << r.errors;
    // The demo was given the relative name "out" but must report the full path. The comparison
    // covers the whole error output, so any extra line fails it.
    const std::string dir = here + "/out";
    // The one line a user needs: where to look.
    EXPECT_EQ(r.errors, "mendora: the demo's pictures and contact sheet are in " + dir + "/\n");
    // The whole line once for each character, one picture a station, numbered in the order taken.
    const char* characters[] = {"girl", "black_boy", "white_boy"};
    const char* stations[] = {"home",           "character_selection", "shirt_cloth",     "shirt_ironing",
                              "shirt_chalk",    "shirt_cutting",       "shirt_sewing",    "trousers_cloth",
                              "trousers_ironing", "trousers_chalk",    "trousers_cutting", "trousers_sewing",
                              "dressup",        "finale"};
    std::vector<std::string> expected;
    for (const char* character : characters) {
        for (const char* station : stations) {
            // The number comes from the names listed so far: the first is 01_girl_home.png, and
            // after 14 stations the next character starts at 15_black_boy_home.png. Three
            // characters give 42 pictures.
            const std::size_t n = expected.size() + 1;
            // The leading zero below 10 makes the order of the names the order in which the
            // pictures were taken; the comparison of neighbours further down relies on it.
            expected.push_back((n < 10 ? "0" : "") + std::to_string(n) + "_" + character + "_" + station + ".png");
        }
    }
    expected.push_back("contact_sheet.png");
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The iterator does not go into subfolders, and this test skips the data folder itself, so
        // only the pictures and the sheet are collected.
        if (entry.is_regular_file()) {
            pictures.push_back(entry.path().filename().string());
        }
    }
    // A directory iterator gives its entries in no fixed order, so both lists are sorted before
    // they are compared. The digits sort ahead of "contact_sheet.png", which ends up last.
    std::sort(pictures.begin(), pictures.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pictures, expected);
    expectHomeScreenPicture(dir + "/01_girl_home.png", 400, 300);
    expectHomeScreenPicture(dir + "/15_black_boy_home.png", 400, 300);
    for (const std::string& picture : expected) {
        if (picture != "contact_sheet.png") {
            EXPECT_EQ(blackEdges(dir + "/" + picture), "") << picture;
        }
    }
    // Each station is a picture of its own: none repeats the one before (a stuck scene would).
    std::sort(pictures.begin(), pictures.end());
    // With 43 names, i runs from 1 to 41: the last pair is pictures 41 and 42, and the sheet at
    // index 42 is left out. Writing i + 1 < size() also keeps an empty list from wrapping below
    // zero.
    for (std::size_t i = 1; i + 1 < pictures.size(); ++i) {
        EXPECT_NE(ScratchDir::read(dir + "/" + pictures[i - 1]), ScratchDir::read(dir + "/" + pictures[i]))
            << pictures[i];
    }
    // One character a pair of rows of seven.
    loom::Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile(dir + "/contact_sheet.png"));
    // Seven columns of 320 pixels, each followed by a gap of 8, plus one gap in front: 8 + 7 * 328
    // = 2304.
    EXPECT_EQ(sheet.getWidth(), 8 + 7 * (320 + 8));
    // Three characters with two rows each make six rows: 8 + 6 * 248 + 64 = 1560.
    EXPECT_EQ(sheet.getHeight(), 8 + 6 * (240 + 8) + 2 * 32);
    // Its settings and its photo stay in its own data folder; the user's are untouched.
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/data/settings.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/data/gallery/mendora-1.png"));
    // The text after << is evaluated only when the check fails. The folder then has at least one
    // entry, so the first iterator can be dereferenced to name it.
    EXPECT_TRUE(std::filesystem::is_empty(home)) << std::filesystem::begin(std::filesystem::recursive_directory_iterator(home))->path();
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(here)) {
        beside.push_back(entry.path().filename().string());
    }
    // Comparing the whole list also catches a file left beside the output folder in the working
    // folder.
    EXPECT_EQ(beside, std::vector<std::string>{"out"});
}

// Wider than the backgrounds (here 64:27, the widest landscape shape played), every picture of
// the line is filled to its edges: the scenes draw what lies beside their backgrounds.
TEST_F(EndToEndTest, TheDemoAtTheWidestShapeShowsNoBlackAtAnyEdge) {
    // 512x216 is 64:27 exactly, since 216 * 64 / 27 = 512, in a frame small enough to draw
    // quickly.
    const std::string dir = m_scratch.file("wide");
    const RunResult r = runProcess({m_binary, "--demo", dir, "--size", "512x216"}, m_scratch);
    ASSERT_EQ(r.status, 0) << r.errors;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The contact sheet is not a scene, so its edges are not judged; the data folder is
        // dropped because it is not a regular file.
        if (entry.is_regular_file() && name != "contact_sheet.png" && entry.path().extension() == ".png") {
            EXPECT_EQ(blackEdges(entry.path().string()), "") << name;
            ++pictures;
        }
    }
    // Three characters with 14 stations each. Without this count, a demo that wrote nothing would
    // pass, because the loop would have checked nothing.
    EXPECT_EQ(pictures, 42);
}

// Plays one script with and without --draw-every-frame and compares the pictures byte for byte. A
// scene whose look depended on how many frames had been drawn before, and not only on the time
// played, would differ.
TEST_F(EndToEndTest, AShotIsTheSamePictureWhetherEveryFrameIsDrawnOrOnlyThoseTaken) {
    // The home screen, the cloth just picked with its sparkles, and the frame after a surface loss.
    const std::string script = m_scratch.write("line.txt",
                                               "wait 1\nshot home.png\n"
                                               "tap Images/0_MainScene/button_play.png\nwait 1.5\n"
                                               "tap Images/CharacterSelection/girl.png\nwait 3.5\n"
                                               "tap Images/ClotheSelection/ClotheGrid/cloth_2_grid.png\nwait 0.3\n"
                                               "shot cloth.png\nsurface-lost\nwait 0.2\nshot after_loss.png\n");
    std::vector<std::string> shots[2];
    for (int every = 0; every < 2; ++every) {
        // Index 0 is the run that draws only the frames taken, index 1 the one that draws every
        // frame. Their data folders are separate, so neither starts from the other's settings.
        const std::string dir = m_scratch.file(every ? "every" : "taken");
        std::vector<std::string> argv = {m_binary, "--headless", "--script", script, "--shots", dir + "/shots",
                                         "--data-dir", dir + "/data", "--seed", "3", "--size", "320x240"};
        if (every) {
            argv.push_back("--draw-every-frame");
        }
        const RunResult r = runProcess(argv, m_scratch);
        ASSERT_EQ(r.status, 0) << r.errors;
        for (const char* shot : {"home.png", "cloth.png", "after_loss.png"}) {
            shots[every].push_back(ScratchDir::read(dir + "/shots/" + shot));
            // Two empty reads would compare equal below, so each picture must have content first.
            EXPECT_FALSE(shots[every].back().empty()) << shot;
        }
    }
    EXPECT_TRUE(shots[0][0] == shots[1][0]) << "the home screen differs";
    EXPECT_TRUE(shots[0][1] == shots[1][1]) << "the cloth screen differs";
    EXPECT_TRUE(shots[0][2] == shots[1][2]) << "the frame after the surface loss differs";
    // The home and cloth pictures must differ. Otherwise taps that led nowhere would give the same
    // home screen in both runs and pass unnoticed.
    EXPECT_FALSE(shots[0][0] == shots[0][1]);
}

// The same short run is made twice, the second time with --verbose. The engine's line must be in
// the log both times but on the terminal only the second.
TEST_F(EndToEndTest, TheEngineSpeaksOnTheTerminalOnlyWhenAskedAndAlwaysInTheLog) {
    const std::string script = m_scratch.write("quiet.txt", "wait 0.5\nexpect-scene MainScene\n");
    for (const bool verbose : {false, true}) {
        const std::string log = m_scratch.file(verbose ? "verbose.jsonl" : "quiet.jsonl");
        std::vector<std::string> argv = {m_binary, "--headless", "--script", script, "--log", log,
                                         "--data-dir", m_scratch.file("quiet-data"), "--seed", "1"};
        if (verbose) {
            argv.push_back("--verbose");
        }
        const RunResult r = runProcess(argv, m_scratch);
        ASSERT_EQ(r.status, 0) << r.errors;
        // The ad layer's start-up lines, as the engine logs them.
        const std::string line = "Pindle Ad Services | Ad Type: Banner | Method: Init | Network: AdMob";
        EXPECT_NE(ScratchDir::read(log).find(line), std::string::npos);
        if (verbose) {
            // The added newline requires the text to end its line on the terminal.
            EXPECT_NE(r.errors.find(line + "\n"), std::string::npos) << r.errors;
        } else {
            // Without --verbose a good run must leave the error output wholly empty, not merely
            // free of this one line.
            EXPECT_EQ(r.errors, "");
        }
    }
}

TEST_F(EndToEndTest, AWindowOpensUnderAVirtualDisplayAndShowsTheScene) {
    // The shell command gives 0 only when xvfb-run is on the path. Elsewhere the test is skipped,
    // not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    }
    const std::string script = m_scratch.write("w.txt", "wait 0.3\nexpect-scene MainScene\nshot window.png\n");
    const std::string dir = m_scratch.file("window");
    // With -a, xvfb-run picks a free display number, so tests running side by side do not collide.
    // The virtual screen, 1400x900, is larger than the default frame of 1366x768 that is expected
    // below, as no --size is given.
    const RunResult r = runProcess({"xvfb-run", "-a", "-s", "-screen 0 1400x900x24", m_binary, "--script", script,
                                    "--shots", dir, "--log", m_scratch.file("window.jsonl"), "--seed", "1"},
                                   m_scratch);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectHomeScreenPicture(dir + "/window.png", 1366, 768);
    const std::vector<std::string> lines = ScratchDir::readLines(m_scratch.file("window.jsonl"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"({"t":0.0167,"kind":"scene","name":"MainScene"})"),
              lines.end());
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// A new player with AdMob and RevMob interstitials ready: the first visit to character
// selection shows AdMob's, the second RevMob's, the third none.
TEST_F(EndToEndTest, ReadyInterstitialsShowOncePerVisitInPriorityOrder) {
    std::string text = "ad-ready 17 game_start\nad-ready 8 game_start\nwait 0.5\n";
    // Each round goes to character selection and back home. The expect-scene line makes the
    // program exit with a failure if the tap did not get there, so the number of visits can be
    // relied on.
    for (int visit = 0; visit < 3; ++visit) {
        text += "tap Images/0_MainScene/button_play.png\nwait 1.5\nexpect-scene CharacterSelection\n";
        text += "tap Images/BaseScene/button_back.png\nwait 2.5\n";
    }
    const std::string script = m_scratch.write("ads.txt", text);
    const std::string log = m_scratch.file("ads.jsonl");
    const RunResult r = runProcess(
        {m_binary, "--headless", "--script", script, "--log", log, "--data-dir", m_scratch.file("ads-data"), "--seed", "1"},
        m_scratch);
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> shows;
    for (const std::string& line : ScratchDir::readLines(log)) {
        // The closing quote makes this a match of the whole method name. The names must be spelled
        // as the log has them, adMobPresentInterstaial included. The third one is not expected at
        // all: it is listed so that such a call would show up as an extra entry.
        for (const char* method : {"adMobPresentInterstaial", "showRevMobInterstitial", "showInterstitial"}) {
            if (line.find(std::string("\"method\":\"") + method + "\"") != std::string::npos) {
                shows.push_back(method);
            }
        }
    }
    // The list keeps the order of the log, so this checks order and number together: a show on the
    // third visit, or one repeated, would make it longer.
    EXPECT_EQ(shows, (std::vector<std::string>{"adMobPresentInterstaial", "showRevMobInterstitial"}));
    // The ad network's signature went to the host, but the log does not show it.
    const std::string whole = ScratchDir::read(log);
    EXPECT_NE(whole.find(R"("method":"setAppSignature","sig":"(Ljava/lang/String;)V","args":["<hidden>"])"),
              std::string::npos);
    // The first check covers one known call; this one searches the whole log for the value itself,
    // in case another line carries it.
    EXPECT_EQ(whole.find(buildsettings::kChartboostAppSignature), std::string::npos);
}

}  // namespace
}  // namespace desktop
