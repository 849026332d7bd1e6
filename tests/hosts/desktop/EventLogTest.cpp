/*
 * Checks the text that ends up in the event log and the capture of standard error that can supply
 * some of it. The JSON helpers are tested alone first, then EventLog is given a fake clock and a
 * scratch file, and its lines are read back while it is still open. The later tests cover foreign
 * bytes, a device that refuses writes, and several threads writing at once. The capture tests
 * redirect descriptor 2 of the whole process, so they put it back when they end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTestSupport.h"
#include "EventLog.h"
#include "JsonText.h"
#include "StderrCapture.h"

namespace desktop {
namespace {

using test::ScratchDir;

TEST(JsonTextTest, StringsAreEscapedUtf8PassesThroughAndOtherBytesAreReplaced) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    // Replacement depends on how far a sequence was valid. A character cut short, e2 9c before a
    // quote, gives one U+FFFD, and the quote after it is still escaped. Bytes that can never start
    // or continue a character give one each, hence five for ed a0 80 c0 80. The NUL case passes
    // its length, 7, because a plain literal would end at the NUL.
    const std::vector<Case> cases = {
        {.in = "plain", .out = R"("plain")"},
        {.in = "say \"hi\"", .out = R"("say \"hi\"")"},
        {.in = R"(C:\path\x)", .out = R"("C:\\path\\x")"},
        {.in = "a\nb\rc\td", .out = R"("a\nb\rc\td")"},
        {.in = "\b\f", .out = R"("\b\f")"},
        {.in = std::string("nul\0end", 7), .out = R"("nul\u0000end")"},
        {.in = "\x01\x1f\x7f", .out = R"("\u0001\u001f\u007f")"},
        {.in = "caf\xc3\xa9 \xe2\x9c\x82 \xf0\x9f\x91\x94", .out = "\"caf\xc3\xa9 \xe2\x9c\x82 \xf0\x9f\x91\x94\""},
        {.in = "", .out = R"("")"},
        {.in = "caf\xe9", .out = "\"caf" + r + "\""},                            // Latin-1
        {.in = "\xe2\x9c\"", .out = "\"" + r + "\\\"\""},                        // cut short before a quote
        {.in = "\xed\xa0\x80\xc0\x80", .out = "\"" + r + r + r + r + r + "\""},  // a surrogate, an overlong NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonString(c.in), c.out);
    }
}

// Four decimals always, rounded: 1/60 = 0.01666... becomes 0.0167. JSON has no way to write
// infinity, so it comes out as zero.
TEST(JsonTextTest, SecondsAreFixedAndFinite) {
    EXPECT_EQ(jsonSeconds(0.0), "0.0000");
    EXPECT_EQ(jsonSeconds(1.0 / 60.0), "0.0167");
    EXPECT_EQ(jsonSeconds(12345.5), "12345.5000");
    EXPECT_EQ(jsonSeconds(std::numeric_limits<double>::infinity()), "0.0000");
}

TEST(EventLogTest, EachKindIsOneLineStartingWithTimeAndKind) {
    ScratchDir scratch;
    const std::string path = scratch.file("log.jsonl");
    // The log's clock reads this variable by reference, so setting it to 1.25 below moves the time
    // of all later lines without any waiting.
    double now = 0.5;
    EventLog log([&] { return now; });
    std::string error;
    ASSERT_TRUE(log.open(path, error)) << error;

    // Arguments arrive already encoded as JSON: the text goes through jsonString first, while the
    // bare 7 comes out as a number without quotes.
    log.host("com/pindleapps/AdNetworks/AdsHandler", "GASendEvent", "(Ljava/lang/String;)V",
             {jsonString("Engagement"), "7"}, true);
    log.scene("CharacterSelection");
    now = 1.25;
    log.audio("music", "Sounds/bg.wav", true);
    // Without a path the line has neither "path" nor "loop".
    log.audio("pause");
    log.log("SDK::said \"hello\"\n");
    log.stderrLine("error: bad json");
    log.messageBox("Assert error", "jni/Classes/BaseScene function:x line:3");
    // The value is JSON text as stored, so true stays a bare word, and the name below brings its
    // own quotes.
    log.settings("isAfterFirstSession", "true");
    log.settings("name", "\"Ann\"");
    log.end();

    // Every line is on disk while the log is still open: nothing waits for a close.
    const std::vector<std::string> lines = ScratchDir::readLines(path);
    const std::vector<std::string> expected = {
        R"({"t":0.5000,"kind":"host","class":"com/pindleapps/AdNetworks/AdsHandler","method":"GASendEvent","sig":"(Ljava/lang/String;)V","args":["Engagement",7],"found":true})",
        R"({"t":0.5000,"kind":"scene","name":"CharacterSelection"})",
        R"({"t":1.2500,"kind":"audio","op":"music","path":"Sounds/bg.wav","loop":true})",
        R"({"t":1.2500,"kind":"audio","op":"pause"})",
        R"({"t":1.2500,"kind":"log","text":"SDK::said \"hello\"\n"})",
        R"({"t":1.2500,"kind":"stderr","text":"error: bad json"})",
        R"({"t":1.2500,"kind":"messagebox","title":"Assert error","text":"jni/Classes/BaseScene function:x line:3"})",
        R"({"t":1.2500,"kind":"settings","key":"isAfterFirstSession","value":true})",
        R"({"t":1.2500,"kind":"settings","key":"name","value":"Ann"})",
        R"({"t":1.2500,"kind":"end"})",
    };
    EXPECT_EQ(lines, expected);
}

// A failed open must explain itself and leave the log closed. Logging to it afterwards only has to
// return without crashing.
TEST(EventLogTest, OpenFailsWithTheReason) {
    EventLog log([] { return 0.0; });
    std::string error;
    EXPECT_FALSE(log.open("/nonexistent-dir/for/sure/log.jsonl", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(log.isOpen());
    log.log("goes nowhere, harmlessly");
}

TEST(EventLogTest, EveryLineIsStrictJsonWhateverBytesTheTextsHold) {
    ScratchDir scratch;
    const std::string path = scratch.file("log.jsonl");
    EventLog log([] { return 0.0; });
    std::string error;
    ASSERT_TRUE(log.open(path, error)) << error;
    // The bytes f1, ff and fe are not valid UTF-8 where they stand, so each becomes one U+FFFD.
    const std::string latin1 = "ni\xf1o \xff\xfe";
    log.host("com/x\xff", "m\xc3", "()V", {jsonString(latin1)}, true);
    log.scene(latin1);
    log.audio("effect", "Sounds/" + latin1);
    log.log(latin1);
    log.stderrLine("error: " + latin1);
    log.messageBox(latin1, latin1);
    log.settings(latin1, "\"" + latin1 + "\"");  // a stored string is any bytes
    const std::vector<std::string> lines = ScratchDir::readLines(path);
    // One line for each of the seven calls above. The check is fatal because lines[6] is read
    // below.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(test::firstLineThatIsNotJson(lines), "");
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("ni\xef\xbf\xbdo"), std::string::npos) << line;
    }
    // The settings value was handed over as ready JSON and not through jsonString, yet its bytes
    // are replaced just like those of the key, and its quotes are kept.
    EXPECT_EQ(lines[6], "{\"t\":0.0000,\"kind\":\"settings\",\"key\":\"ni\xef\xbf\xbdo \xef\xbf\xbd\xef\xbf\xbd\","
                        "\"value\":\"ni\xef\xbf\xbdo \xef\xbf\xbd\xef\xbf\xbd\"}");
}

TEST(EventLogTest, ALineThatCannotBeWrittenStopsTheLogAndSaysWhy) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    EventLog log([] { return 0.0; });
    std::string error;
    // Opening succeeds on this device; only writing fails. That separates this case from the
    // failed open tested above.
    ASSERT_TRUE(log.open("/dev/full", error)) << error;
    EXPECT_EQ(log.writeError(), "");
    log.scene("MainScene");
    // The error is known straight after the first line, before any close, so each line must really
    // be written when it is logged.
    EXPECT_EQ(log.writeError(), std::strerror(ENOSPC));
    log.end();
    log.close();
    // Neither a further line nor the close may clear or replace the first reason, since a program
    // would ask for it at the very end.
    EXPECT_EQ(log.writeError(), std::strerror(ENOSPC));
    // A log that was written in full reports nothing, closed or not.
    ScratchDir scratch;
    // Opening the same object again starts afresh: the old error must not carry over to the new
    // file.
    ASSERT_TRUE(log.open(scratch.file("log.jsonl"), error));
    log.end();
    log.close();
    EXPECT_EQ(log.writeError(), "");
}

TEST(EventLogTest, LinesFromManyThreadsNeverInterleave) {
    ScratchDir scratch;
    const std::string path = scratch.file("log.jsonl");
    EventLog log([] { return 0.0; });
    std::string error;
    ASSERT_TRUE(log.open(path, error));
    // Long lines make a mix-up between threads likely to show. Four threads with 50 lines each
    // give the 200 expected below, and every line must match in full.
    const std::string text(3000, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                log.log(text);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const std::vector<std::string> lines = ScratchDir::readLines(path);
    ASSERT_EQ(lines.size(), 200u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line, R"({"t":0.0000,"kind":"log","text":")" + text + R"("})");
    }
}

// Points standard error at /dev/null for the test's lifetime so the forwarded text stays quiet.
class QuietStderr {
public:
    // The duplicate is taken in the initialiser, before the body points descriptor 2 elsewhere;
    // afterwards the original could no longer be reached.
    QuietStderr() : m_saved(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr() {
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }

private:
    // Owned by this object: the destructor puts it back as descriptor 2 and then closes it.
    int m_saved;
};

TEST(StderrCaptureTest, LinesWrittenToStandardErrorAreCollectedInOrder) {
    // Declared before the capture and so destroyed after it: the capture is gone before the real
    // standard error returns.
    QuietStderr quiet;
    StderrCapture capture;
    std::string error;
    ASSERT_TRUE(capture.start(error)) << error;
    std::fprintf(stderr, "error: first\n");
    // The second line is left unfinished on purpose. The first drain must hold "error: sec" back,
    // and the next one must return it joined with "ond".
    std::fputs("not an error line\nerror: sec", stderr);
    std::vector<std::string> lines = capture.drain();
    EXPECT_EQ(lines, (std::vector<std::string>{"error: first", "not an error line"}));
    std::fputs("ond\n", stderr);
    // A writer far beyond the pipe's buffer never blocks: the reader keeps it drained.
    const std::string big(200000, 'b');
    std::fprintf(stderr, "%s\n", big.c_str());
    std::fputs("error: unfinished", stderr);
    lines = capture.drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "error: second");
    EXPECT_EQ(lines[1], big);
    std::vector<std::string> rest;
    // The text still without a newline is handed over only on stop. Each view is copied into a
    // string, as it need not outlive the callback.
    capture.stop([&](std::string_view line) { rest.emplace_back(line); });
    EXPECT_EQ(rest, (std::vector<std::string>{"error: unfinished"}));
    EXPECT_FALSE(capture.isActive());
    EXPECT_TRUE(capture.drain().empty());
}

}  // namespace
}  // namespace desktop
