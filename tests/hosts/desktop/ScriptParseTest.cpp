/*
 * Checks the script language without running any script: text goes in, and commands or one error
 * message with file and line come out. The same rules are tried through three entrances: parsing a
 * whole text at once, reading one command at a time from a stream, and checking a stream without
 * keeping its commands. Line numbers count comments and blank lines too, so that they match what
 * an editor shows.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Script.h"

namespace desktop {
namespace {

TEST(ScriptParseTest, EveryCommandOfTheLanguage) {
    // The order matters as well as the words: the parser follows whether a press is down, so each
    // press here is released before the next press, tap or drag.
    const std::string text =
        "# a comment line\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "tap Images/BaseScene/button_next.png\n"
        "tap 0.25,0.75\n"
        "press 0.1,0.2\n"
        "move 0.3,0.4\n"
        "release\n"
        "press Images/a.png\n"
        "release 0.5,0.5\n"
        "drag Images/scissors.png 0.9,0.1 2\n"
        "key back\n"
        "key menu\n"
        "background\n"
        "foreground\n"
        "surface-lost\n"
        "shot first.png\n"
        "ad-ready 8 game_start\n"
        "ad-failed 6 game_end\n"
        "banner-loaded 8\n"
        "banner-failed -1\n"
        "signin 2\n"
        "start-service\n"
        "show-loading\n"
        "expect-scene MainScene\n"
        "tap text:Done\n";
    const ScriptParseResult r = parseScript(text, "s.txt");
    ASSERT_TRUE(r.ok) << r.message;
    const auto& c = r.script.commands;
    // The text has 26 lines, and the comment and the blank line at its head give no command, which
    // leaves 24. The command at index i therefore stands on line i + 3.
    ASSERT_EQ(c.size(), 24u);
    EXPECT_EQ(r.script.name, "s.txt");

    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].op, ScriptOp::Tap);
    EXPECT_EQ(c[1].target.kind, ScriptTarget::Kind::Picture);
    EXPECT_EQ(c[1].target.picture, "Images/BaseScene/button_next.png");
    // A comma makes the target a point in the window, while a path such as the one above is taken
    // as a picture.
    EXPECT_EQ(c[2].target.kind, ScriptTarget::Kind::Fraction);
    EXPECT_FLOAT_EQ(c[2].target.fraction.x, 0.25f);
    EXPECT_FLOAT_EQ(c[2].target.fraction.y, 0.75f);
    EXPECT_EQ(c[3].op, ScriptOp::Press);
    EXPECT_EQ(c[4].op, ScriptOp::Move);
    EXPECT_EQ(c[5].op, ScriptOp::Release);
    // A release may stand alone or name a point, and hasTarget is what tells the runner which; the
    // target's own fields do not say so.
    EXPECT_FALSE(c[5].hasTarget);
    EXPECT_TRUE(c[7].hasTarget);
    EXPECT_EQ(c[8].op, ScriptOp::Drag);
    EXPECT_EQ(c[8].target.picture, "Images/scissors.png");
    // A drag is the command with two targets: it starts at target and ends at to, and its duration
    // shares the seconds field with wait.
    EXPECT_FLOAT_EQ(c[8].to.fraction.x, 0.9f);
    EXPECT_DOUBLE_EQ(c[8].seconds, 2.0);
    EXPECT_EQ(c[9].key, loom::KeyCode::Back);
    EXPECT_EQ(c[10].key, loom::KeyCode::Menu);
    EXPECT_EQ(c[11].op, ScriptOp::Background);
    EXPECT_EQ(c[12].op, ScriptOp::Foreground);
    EXPECT_EQ(c[13].op, ScriptOp::SurfaceLost);
    EXPECT_EQ(c[14].op, ScriptOp::Shot);
    EXPECT_EQ(c[14].text, "first.png");
    EXPECT_EQ(c[15].op, ScriptOp::AdReady);
    EXPECT_EQ(c[15].number, 8);
    EXPECT_EQ(c[15].text, "game_start");
    EXPECT_EQ(c[16].op, ScriptOp::AdFailed);
    EXPECT_EQ(c[16].number, 6);
    EXPECT_EQ(c[17].op, ScriptOp::BannerLoaded);
    EXPECT_EQ(c[18].op, ScriptOp::BannerFailed);
    // Ids may be negative, unlike times: 'wait -1' is refused in the next test.
    EXPECT_EQ(c[18].number, -1);
    EXPECT_EQ(c[19].op, ScriptOp::SignIn);
    EXPECT_EQ(c[19].number, 2);
    EXPECT_EQ(c[20].op, ScriptOp::StartService);
    EXPECT_EQ(c[21].op, ScriptOp::ShowLoading);
    EXPECT_EQ(c[22].op, ScriptOp::ExpectScene);
    EXPECT_EQ(c[22].text, "MainScene");
    // Index 22 plus 3 is 25, so the numbers have not drifted by the end of the script.
    EXPECT_EQ(c[22].line, 25);
    EXPECT_EQ(c[23].target.kind, ScriptTarget::Kind::Text);
    // The words of a text target are kept in the picture field without their prefix; the kind must
    // be checked before that field is read. describe() puts the prefix back.
    EXPECT_EQ(c[23].target.picture, "Done");
    EXPECT_EQ(c[23].target.describe(), "text:Done");
}

TEST(ScriptParseTest, BadLinesAreNamedByFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The messages are compared whole, because they are what the writer of a script sees. The rows
    // move from wrong words and counts of arguments to values that look like numbers but are
    // refused, then to shot names and to presses out of order. A comma decides which message a bad
    // target gets: 'nan,0.5' is a bad point, while 'nan' alone is a bad target. Numbers that are
    // well formed can still fail: '1.5,0.5' lies outside the window, '1e999' overflows and '1e9'
    // is not accepted as a time.
    const std::vector<Case> cases = {
        {.text = "wait 1\n\ntapp 0.5,0.5\n", .message = "script.txt:3: unknown command 'tapp'"},
        {.text = "wait\n", .message = "script.txt:1: expected 'wait S'"},
        {.text = "wait soon\n", .message = "script.txt:1: bad time 'soon'"},
        {.text = "wait -1\n", .message = "script.txt:1: bad time '-1'"},
        {.text = "wait 1e9\n", .message = "script.txt:1: bad time '1e9'"},
        {.text = "wait 1 2\n", .message = "script.txt:1: expected 'wait S'"},
        {.text = "tap\n", .message = "script.txt:1: expected 'tap TARGET'"},
        {.text = "tap 1.5,0.5\n",
         .message = "script.txt:1: target '1.5,0.5' lies outside the window (fractions run from 0 to 1)"},
        {.text = "drag 0.1,0.1 0.2,0.2\n", .message = "script.txt:1: expected 'drag TARGET TO S'"},
        {.text = "drag 0.1,0.1 0.2,0.2 x\n", .message = "script.txt:1: bad time 'x'"},
        {.text = "key home\n", .message = "script.txt:1: unknown key 'home' (expected back or menu)"},
        {.text = "background now\n", .message = "script.txt:1: expected 'background'"},
        {.text = "shot\n", .message = "script.txt:1: expected 'shot FILE'"},
        {.text = "tap nan,0.5\n",
         .message = "script.txt:1: bad point 'nan,0.5' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap inf,inf\n",
         .message = "script.txt:1: bad point 'inf,inf' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap 0.1,0.2,0.3\n",
         .message = "script.txt:1: bad point '0.1,0.2,0.3' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap ,\n", .message = "script.txt:1: bad point ',' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap 0.5,\n", .message = "script.txt:1: bad point '0.5,' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap 1e999,0\n",
         .message = "script.txt:1: bad point '1e999,0' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap 0x1,0\n", .message = "script.txt:1: bad point '0x1,0' (expected x,y: two numbers from 0 to 1)"},
        {.text = "tap 0.5\n", .message = "script.txt:1: bad target '0.5' (expected x,y or a picture path)"},
        {.text = "tap nan\n", .message = "script.txt:1: bad target 'nan' (expected x,y or a picture path)"},
        {.text = "tap text:\n", .message = "script.txt:1: bad target 'text:' (expected text:WORDS)"},
        {.text = "press 0.5,0.5\nrelease nan,1\n",
         .message = "script.txt:2: bad point 'nan,1' (expected x,y: two numbers from 0 to 1)"},
        {.text = "drag 0.1,0.1 -inf,1 1\n",
         .message = "script.txt:1: bad point '-inf,1' (expected x,y: two numbers from 0 to 1)"},
        {.text = "drag 0.1,0.1 0.2,0.2 nan\n", .message = "script.txt:1: bad time 'nan'"},
        {.text = "wait inf\n", .message = "script.txt:1: bad time 'inf'"},
        {.text = "wait -0.5\n", .message = "script.txt:1: bad time '-0.5'"},
        {.text = "shot .\n",
         .message = "script.txt:1: shot file '.' must be a plain file name (it goes into the shots directory)"},
        {.text = "shot ..\n",
         .message = "script.txt:1: shot file '..' must be a plain file name (it goes into the shots directory)"},
        {.text = "shot /tmp/x.png\n",
         .message =
             "script.txt:1: shot file '/tmp/x.png' must be a plain file name (it goes into the shots directory)"},
        {.text = "shot ../x.png\n",
         .message = "script.txt:1: shot file '../x.png' must be a plain file name (it goes into the shots directory)"},
        {.text = "shot menu/x.png\n",
         .message =
             "script.txt:1: shot file 'menu/x.png' must be a plain file name (it goes into the shots directory)"},
        {.text = "shot x\x01.png\n",
         .message = "script.txt:1: shot file 'x\x01.png' must be a plain file name (it goes into the shots directory)"},
        {.text = "wait 1\n" + std::string(5000, 'w') + "\n", .message = "script.txt:2: line longer than 4096 bytes"},
        {.text = "ad-ready eight game_start\n", .message = "script.txt:1: bad network id 'eight'"},
        {.text = "ad-ready 8\n", .message = "script.txt:1: expected 'ad-ready ID PLACEMENT'"},
        {.text = "banner-loaded\n", .message = "script.txt:1: expected 'banner-loaded ID'"},
        {.text = "signin ok\n", .message = "script.txt:1: bad sign-in status 'ok'"},
        {.text = "expect-scene\n", .message = "script.txt:1: expected 'expect-scene NAME'"},
        {.text = "move 0.5,0.5\n", .message = "script.txt:1: 'move' without a press"},
        {.text = "press 0.5,0.5\nrelease\nrelease\n", .message = "script.txt:3: 'release' without a press"},
        {.text = "press 0.5,0.5\ntap 0.2,0.2\n", .message = "script.txt:2: 'tap' while a press is still down"},
    };
    // Each text must fail with exactly one message, that of its first bad line.
    for (const Case& c : cases) {
        const ScriptParseResult r = parseScript(c.text, "script.txt");
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
        // A failed parse hands back no commands at all, not even the good ones in front of the bad
        // line, such as the 'wait 1' in the first row. Nobody can run half a script by mistake.
        EXPECT_TRUE(r.script.commands.empty());
    }
}

TEST(ScriptParseTest, TheReaderGivesOneCommandAtATimeAndStopsAtTheFirstBadLine) {
    // The bad line is the fourth, and a good one follows it to show that reading does not pick up
    // again after an error.
    std::istringstream in("wait 1\n# note\ntap 0.5,0.5\ntap nan,0.5\nwait 2\n");
    ScriptReader reader(in, "s.txt");
    ScriptCommand command;
    ASSERT_TRUE(reader.next(command));
    EXPECT_EQ(command.op, ScriptOp::Wait);
    ASSERT_TRUE(reader.next(command));
    EXPECT_EQ(command.op, ScriptOp::Tap);
    EXPECT_EQ(command.line, 3);
    EXPECT_FALSE(reader.failed());
    // A false return can mean the end of the script or a bad line; failed() tells the two apart,
    // so a caller has to ask it after the loop.
    EXPECT_FALSE(reader.next(command));
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.message(), "s.txt:4: bad point 'nan,0.5' (expected x,y: two numbers from 0 to 1)");
    EXPECT_FALSE(reader.next(command));  // stays failed

    std::string message;
    std::istringstream good("wait 1\npress 0.5,0.5\nrelease\n");
    EXPECT_TRUE(checkScript(good, "g.txt", message));
    // A good script leaves the message empty, so the text can be printed or tested without looking
    // at the result first.
    EXPECT_EQ(message, "");
    std::istringstream bad("wait 1\n\nshot .\n");
    EXPECT_FALSE(checkScript(bad, "b.txt", message));
    EXPECT_EQ(message, "b.txt:3: shot file '.' must be a plain file name (it goes into the shots directory)");
}

TEST(ScriptParseTest, CommentsBlankLinesAndWindowsLineEnds) {
    // Each line ends in a carriage return and a line feed. The return must not stay on the last
    // word, or '0.5' would be read as a bad time, and a line of nothing else must count as blank.
    const ScriptParseResult r = parseScript("  # only a comment\r\n\r\n\twait 0.5\r\n", "s");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.script.commands.size(), 1u);
    EXPECT_EQ(r.script.commands[0].line, 3);
    // An empty script is valid and does nothing.
    EXPECT_TRUE(parseScript("", "s").ok);
}

}  // namespace
}  // namespace desktop
