/*
 * Runs parseCommandLine on argument lists and checks the options, exit code and message it
 * returns, with no process started. One test sets every option it names to a value other than its
 * default, another pins those defaults, and a table of bad lines pins the exact wording of each
 * complaint. The last one feeds parsed options and the presence of a display to chooseRunMode,
 * which settles between window, headless and demo. Checks on the exit code come before the options
 * are used, because those mean something only after a good parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "HostOptions.h"

namespace desktop {
namespace {

// --installed is given twice and must gather both names in order, not keep only the last.
TEST(HostOptionsTest, GoodCommandLinesFillTheOptions) {
    const ParseResult r = parseCommandLine({"--headless", "--script", "s.txt", "--log", "l.jsonl", "--shots", "shots",
                                            "--data-dir", "data", "--size", "1024x768", "--seed", "42", "--network",
                                            "on", "--installed", "com.a", "--installed", "com.b", "--service-url",
                                            "http://127.0.0.1:8080", "--verbose", "--draw-every-frame", "--render",
                                            "plain"});
    ASSERT_EQ(r.exitCode, 0) << r.message;
    const HostOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.logPath, "l.jsonl");
    EXPECT_EQ(o.shotsDir, "shots");
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    // Fatal, because reading an empty optional on the next line would be undefined behaviour.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.network, NetworkMode::On);
    EXPECT_EQ(o.installedPackages, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(o.serviceUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_EQ(o.render, RenderMode::Plain);
}

TEST(HostOptionsTest, DefaultsWithNoArguments) {
    const ParseResult r = parseCommandLine({});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 1366);
    EXPECT_EQ(r.options.height, 768);
    // No seed is a state of its own, distinct from a seed of 0, which is why the field is
    // optional.
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_EQ(r.options.network, NetworkMode::Off);
    EXPECT_TRUE(r.options.installedPackages.empty());
    EXPECT_FALSE(r.options.helpRequested);
    EXPECT_FALSE(r.options.verbose);
    EXPECT_FALSE(r.options.drawEveryFrame);
    EXPECT_EQ(r.options.render, RenderMode::Shipped);
    EXPECT_EQ(parseCommandLine({"--render", "whole"}).options.render, RenderMode::Whole);
    EXPECT_TRUE(parseCommandLine({"--help"}).options.helpRequested);
}

TEST(HostOptionsTest, EachNetworkModeSaysWhatTheHttpClientMayReach) {
    struct Case {
        const char* value;
        NetworkMode mode;
        loom::NetworkAccess access;
    };
    const Case cases[] = {{.value = "off", .mode = NetworkMode::Off, .access = loom::NetworkAccess::None},
                          {.value = "loopback", .mode = NetworkMode::Loopback, .access = loom::NetworkAccess::Loopback},
                          {.value = "on", .mode = NetworkMode::On, .access = loom::NetworkAccess::All}};
    for (const Case& c : cases) {
        // The option is given twice so that the later one has to win: with "off", the earlier "on"
        // must leave no trace.
        const ParseResult r = parseCommandLine({"--network", "on", "--network", c.value});
        ASSERT_EQ(r.exitCode, 0) << r.message;
        EXPECT_EQ(r.options.network, c.mode) << c.value;
        EXPECT_EQ(networkAccessFor(c.mode), c.access) << c.value;
    }
    // Options that never went through the parser must also keep the network shut.
    EXPECT_EQ(networkAccessFor(HostOptions{}.network), loom::NetworkAccess::None);
}

TEST(HostOptionsTest, BadCommandLinesExitTwoNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // An argument such as --data-dir after an option means its value was forgotten, even when that
    // name is unknown, like --nonsense. A lone "--" or "-1" is still taken as a value and refused
    // by the option itself. For sizes, a side that reads as a number but does not fit, such as -5
    // or twenty nines, gets the range message, while "+5x5" gets the format one. 640x8193 breaks
    // both the range and the landscape rule and must report the range.
    const std::vector<Case> cases = {
        {.args = {"--foo"}, .message = "mendora: unknown option --foo"},
        {.args = {"--headless", "-x"}, .message = "mendora: unknown option -x"},
        {.args = {"stray"}, .message = "mendora: unexpected argument 'stray'"},
        {.args = {"--script"}, .message = "mendora: option --script needs a value"},
        // The value was forgotten, not named "--data-dir".
        {.args = {"--script", "--data-dir", "X"},
         .message = "mendora: option --script needs a value before the option --data-dir"},
        {.args = {"--size", "--headless"},
         .message = "mendora: option --size needs a value before the option --headless"},
        {.args = {"--log", "--nonsense"},
         .message = "mendora: option --log needs a value before the option --nonsense"},
        {.args = {"--log", ""}, .message = "mendora: option --log needs a non-empty value"},
        {.args = {"--size", "1366"}, .message = "mendora: bad value for --size: '1366' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "1366x768x2"},
         .message = "mendora: bad value for --size: '1366x768x2' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "+5x5"}, .message = "mendora: bad value for --size: '+5x5' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "0x768"},
         .message = "mendora: bad value for --size: '0x768' (each side from 1 to 8192 pixels)"},
        {.args = {"--size", "100x-5"},
         .message = "mendora: bad value for --size: '100x-5' (each side from 1 to 8192 pixels)"},
        {.args = {"--size", "8193x768"},
         .message = "mendora: bad value for --size: '8193x768' (each side from 1 to 8192 pixels)"},
        {.args = {"--size", "1366x8193"},
         .message = "mendora: bad value for --size: '1366x8193' (each side from 1 to 8192 pixels)"},
        {.args = {"--size", "99999999999999999999x768"},
         .message = "mendora: bad value for --size: '99999999999999999999x768' (each side from 1 to 8192 pixels)"},
        // The range of each side is checked first; then a portrait frame is refused.
        {.args = {"--size", "1080x1920"},
         .message = "mendora: bad value for --size: '1080x1920' (the game plays in landscape: the height may not "
                    "exceed the width)"},
        {.args = {"--size", "767x768"},
         .message = "mendora: bad value for --size: '767x768' (the game plays in landscape: the height may not "
                    "exceed the width)"},
        {.args = {"--size", "640x8193"},
         .message = "mendora: bad value for --size: '640x8193' (each side from 1 to 8192 pixels)"},
        {.args = {"--seed", "-1"}, .message = "mendora: bad value for --seed: '-1' (expected a non-negative integer)"},
        {.args = {"--seed", "--"}, .message = "mendora: bad value for --seed: '--' (expected a non-negative integer)"},
        {.args = {"--seed", "12abc"},
         .message = "mendora: bad value for --seed: '12abc' (expected a non-negative integer)"},
        {.args = {"--seed", "99999999999999999999999"},
         .message = "mendora: bad value for --seed: '99999999999999999999999' (expected a non-negative integer)"},
        {.args = {"--network", "maybe"},
         .message = "mendora: bad value for --network: 'maybe' (expected off, loopback or on)"},
        {.args = {"--network", "Loopback"},
         .message = "mendora: bad value for --network: 'Loopback' (expected off, loopback or on)"},
        {.args = {"--render", "fast"},
         .message = "mendora: bad value for --render: 'fast' (expected shipped, whole or plain)"},
        {.args = {"--demo", "d", "--script", "s"}, .message = "mendora: --demo and --script cannot be combined"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        // The whole message is compared, so a change of wording in the parser has to be made here
        // as well.
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(HostOptionsTest, TheFrameSizeRunsFromOnePixelToTheBoundTheHelpNames) {
    // Both ends of the range are themselves allowed, and so is a square: 768x768 passes where
    // 767x768, one pixel narrower, is refused as portrait.
    for (const auto& [text, width, height] : {std::tuple{"1x1", 1, 1}, std::tuple{"8192x8192", 8192, 8192},
                                              std::tuple{"8192x640", 8192, 640}, std::tuple{"768x768", 768, 768}}) {
        const ParseResult r = parseCommandLine({"--size", text});
        ASSERT_EQ(r.exitCode, 0) << r.message;
        EXPECT_EQ(r.options.width, width);
        EXPECT_EQ(r.options.height, height);
    }
    // The help text must name the same bound as the constant, so changing one without the other
    // fails.
    EXPECT_NE(std::string(usageText()).find("from 1 to " + std::to_string(kMaxFrameSide)), std::string::npos);
}

TEST(HostOptionsTest, RunModeFollowsTheOptionsAndTheDisplay) {
    struct Case {
        std::vector<std::string> args;
        bool display;
        RunMode mode;
    };
    // The rows fix the precedence. --demo wins over everything, even together with --headless, and
    // --headless wins over a display. With neither given, a display means a window. Without one, a
    // script runs headless and an empty command line becomes the demo.
    const std::vector<Case> cases = {
        {.args = {}, .display = true, .mode = RunMode::Window},
        {.args = {}, .display = false, .mode = RunMode::Demo},
        {.args = {"--headless"}, .display = true, .mode = RunMode::Headless},
        {.args = {"--script", "s"}, .display = true, .mode = RunMode::Window},
        {.args = {"--script", "s"}, .display = false, .mode = RunMode::Headless},
        {.args = {"--script", "s", "--headless"}, .display = true, .mode = RunMode::Headless},
        {.args = {"--demo", "d"}, .display = true, .mode = RunMode::Demo},
        {.args = {"--demo", "d", "--headless"}, .display = false, .mode = RunMode::Demo},
    };
    for (const Case& c : cases) {
        const ParseResult r = parseCommandLine(c.args);
        ASSERT_EQ(r.exitCode, 0);
        // The arguments and the display flag are printed on failure, since the mode alone would
        // not tell which row went wrong.
        EXPECT_EQ(chooseRunMode(r.options, c.display), c.mode) << ::testing::PrintToString(c.args) << c.display;
    }
}

}  // namespace
}  // namespace desktop
