#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

namespace desktop {
namespace {

TEST(HostOptionsTest, GoodCommandLinesFillTheOptions) {
    const ParseResult r = parseCommandLine({"--headless", "--script", "s.txt", "--log", "l.jsonl", "--shots", "shots",
                                            "--data-dir", "data", "--size", "1024x768", "--seed", "42", "--network",
                                            "on", "--installed", "com.a", "--installed", "com.b", "--service-url",
                                            "http://127.0.0.1:8080"});
    ASSERT_EQ(r.exitCode, 0) << r.message;
    const HostOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.logPath, "l.jsonl");
    EXPECT_EQ(o.shotsDir, "shots");
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_TRUE(o.networkOn);
    EXPECT_EQ(o.installedPackages, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(o.serviceUrl, "http://127.0.0.1:8080");
}

TEST(HostOptionsTest, DefaultsWithNoArguments) {
    const ParseResult r = parseCommandLine({});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 1366);
    EXPECT_EQ(r.options.height, 768);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.networkOn);
    EXPECT_TRUE(r.options.installedPackages.empty());
    EXPECT_FALSE(r.options.helpRequested);
    EXPECT_TRUE(parseCommandLine({"--help"}).options.helpRequested);
    EXPECT_FALSE(parseCommandLine({"--network", "off"}).options.networkOn);
}

TEST(HostOptionsTest, BadCommandLinesExitTwoNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {.args = {"--foo"}, .message = "mendora: unknown option --foo"},
        {.args = {"--headless", "-x"}, .message = "mendora: unknown option -x"},
        {.args = {"stray"}, .message = "mendora: unexpected argument 'stray'"},
        {.args = {"--script"}, .message = "mendora: option --script needs a value"},
        {.args = {"--log", ""}, .message = "mendora: option --log needs a non-empty value"},
        {.args = {"--size", "1366"}, .message = "mendora: bad value for --size: '1366' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "0x768"},
         .message = "mendora: bad value for --size: '0x768' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "100x-5"},
         .message = "mendora: bad value for --size: '100x-5' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "1366x768x2"},
         .message = "mendora: bad value for --size: '1366x768x2' (expected WxH, e.g. 1366x768)"},
        {.args = {"--size", "99999x768"},
         .message = "mendora: bad value for --size: '99999x768' (expected WxH, e.g. 1366x768)"},
        {.args = {"--seed", "-1"}, .message = "mendora: bad value for --seed: '-1' (expected a non-negative integer)"},
        {.args = {"--seed", "12abc"},
         .message = "mendora: bad value for --seed: '12abc' (expected a non-negative integer)"},
        {.args = {"--seed", "99999999999999999999999"},
         .message = "mendora: bad value for --seed: '99999999999999999999999' (expected a non-negative integer)"},
        {.args = {"--network", "maybe"}, .message = "mendora: bad value for --network: 'maybe' (expected on or off)"},
        {.args = {"--demo", "d", "--script", "s"}, .message = "mendora: --demo and --script cannot be combined"},
    };
    for (const Case& c : cases) {
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(HostOptionsTest, RunModeFollowsTheOptionsAndTheDisplay) {
    struct Case {
        std::vector<std::string> args;
        bool display;
        RunMode mode;
    };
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
        EXPECT_EQ(chooseRunMode(r.options, c.display), c.mode) << ::testing::PrintToString(c.args) << c.display;
    }
}

}  // namespace
}  // namespace desktop
