/*
 * Runs the key-value store against a real file in a scratch folder: values are set, flushed, then
 * read through a second Settings built on the same path, which stands for a restart. Other tests
 * put a damaged or hand-written file in place first and check what the getters answer, what is
 * logged and what is left on disk. File content is written before the store on it is built, and a
 * LogCapture is opened before it too, so that whatever loading logs is caught. Getters are given
 * defaults that differ from the stored value wherever a lost key could otherwise pass for a good
 * read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "PlatformTestSupport.h"
#include "loom/platform/Settings.h"

namespace {

using loom::Settings;
using loom::testing::LogCapture;
using loom::testing::readBytes;

// The base SetUp runs before the folder is made, and the path is the one the shared store uses as
// well, which the last test relies on when it reads that store's file through settingsPath().
class SettingsTest : public loom::testing::PlatformTest {
protected:
    std::string settingsPath() const { return m_scratch.file("data/settings.json"); }
    void SetUp() override {
        PlatformTest::SetUp();
        std::filesystem::create_directories(m_scratch.file("data"));
    }
};

TEST_F(SettingsTest, EveryTypeSurvivesARestart) {
    // The edges of float: a value with no exact binary form, a negative zero, the smallest
    // subnormal (1.0e-45f rounds to it), the largest finite value and an infinity, which JSON has
    // no number for.
    const float floats[] = {0.1f, -0.0f, 1.0e-45f, std::numeric_limits<float>::max(), 3.14159274f,
                            std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, 1.0 / 3.0, 5e-324, std::numeric_limits<double>::max(), -1e300,
                              -std::numeric_limits<double>::infinity()};
    const int ints[] = {0, -1, INT_MIN, INT_MAX, 42};
    // A string with a NUL inside needs its length given, since building it from the bare literal
    // would stop at the NUL: "nul", the NUL and "inside" make 3 + 1 + 6 = 10.
    const std::string strings[] = {
        "",
        "two\nlines\r\n",
        "quote \" backslash \\ slash / tab \t",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f control",
        "ni\xc3\xb1o \xe6\xbc\xa2 \xf0\x9f\x8e\x89",  // UTF-8, 2 to 4 bytes a character
        "\xff\xfe not UTF-8",
        "{\"looks\": \"like json\"}",
    };
    {
        // The braces end this store before the next one is built, so what the second one answers
        // has been through the file.
        Settings settings(settingsPath());
        settings.setBoolForKey("isAfterFirstSession", true);
        settings.setBoolForKey("PindlePrivacyPolicy", false);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            settings.setFloatForKey("float" + std::to_string(i), floats[i]);
        }
        // NaN stays out of the array because it compares unequal even to itself; the EXPECT_EQ in
        // the loop below could not pass for it.
        settings.setFloatForKey("floatNaN", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(doubles); ++i) {
            settings.setDoubleForKey("double" + std::to_string(i), doubles[i]);
        }
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            settings.setIntegerForKey("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < std::size(strings); ++i) {
            settings.setStringForKey("string" + std::to_string(i), strings[i]);
        }
        settings.setStringForKey("key with \"quotes\"\nand a newline", "v");
        // The length 13 takes in the literal's own terminator: the 12 characters written and one
        // more NUL at the end. The lookup below has to build the key with the same length to find
        // it.
        settings.setStringForKey(std::string("key\0with nul", 13), "nul");
        settings.setStringForKey("key \xe9 not UTF-8", "latin");
        ASSERT_TRUE(settings.flush());
    }
    Settings restarted(settingsPath());
    EXPECT_TRUE(restarted.getBoolForKey("isAfterFirstSession"));
    // The default is the opposite of the stored false, so a missing key would show up as true.
    EXPECT_FALSE(restarted.getBoolForKey("PindlePrivacyPolicy", true));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // 99 is in none of the arrays, so a key that was lost or refused cannot be taken for one
        // that was read.
        const float got = restarted.getFloatForKey("float" + std::to_string(i), 99.0f);
        // -0.0f == 0.0f holds, so the comparison on the next line would not notice a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
        EXPECT_EQ(got, floats[i]) << i;
    }
    EXPECT_TRUE(std::isnan(restarted.getFloatForKey("floatNaN")));
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        EXPECT_EQ(restarted.getDoubleForKey("double" + std::to_string(i), 99.0), doubles[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(restarted.getIntegerForKey("int" + std::to_string(i), 99), ints[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(restarted.getStringForKey("string" + std::to_string(i), "default"), strings[i]) << i;
    }
    EXPECT_EQ(restarted.getStringForKey("key with \"quotes\"\nand a newline"), "v");
    EXPECT_EQ(restarted.getStringForKey(std::string("key\0with nul", 13)), "nul");
    EXPECT_EQ(restarted.getStringForKey("key \xe9 not UTF-8"), "latin");
}

// A file as the store has always written it: bytes that are not UTF-8 raw inside strings,
// control characters as \u escapes, numbers in their shortest text, non-finite numbers as
// strings, and a large double as an integer literal past 64 bits.
TEST_F(SettingsTest, FilesWrittenByEarlierVersionsReadAsTheyAlwaysDid) {
    // Doubled backslashes reach the file as JSON escapes, while \xf1 and \xff are turned into
    // single raw bytes by the compiler, so the file itself is not valid UTF-8.
    m_scratch.write("data/settings.json",
                    "{\n"
                    "  \"PindlePrivacyPolicy\": false,\n"
                    "  \"big\": 18446744073709552000,\n"
                    "  \"count\": 1000000,\n"
                    "  \"ctrl\": \"\\u0001\\u0008\\u007f\",\n"
                    "  \"float\": 0.1,\n"
                    "  \"huge\": 1e+300,\n"
                    "  \"inf\": \"-inf\",\n"
                    "  \"isAfterFirstSession\": true,\n"
                    "  \"latin1\": \"ni\xf1o \xff\",\n"
                    "  \"nul\": \"a\\u0000b\",\n"
                    "  \"skipped\": null,\n"
                    "  \"text\": \"say \\\"hi\\\"\\n\\\\ \\/\"\n"
                    "}\n");
    LogCapture log;
    Settings settings(settingsPath());
    // Takes the store as a parameter so that the same checks run on the hand-written file and
    // again on the one flushed from it.
    const auto expectEveryValue = [](Settings& s) {
        EXPECT_FALSE(s.getBoolForKey("PindlePrivacyPolicy", true));
        EXPECT_TRUE(s.getBoolForKey("isAfterFirstSession"));
        // The text is 384 above 2^64, where neighbouring doubles are 4096 apart, so the nearest
        // double is 2^64 itself.
        EXPECT_EQ(s.getDoubleForKey("big"), 18446744073709551616.0);
        // The same key asked for as an int does not fit, and the default comes back rather than a
        // clamped or wrapped number.
        EXPECT_EQ(s.getIntegerForKey("big", -1), -1);
        EXPECT_EQ(s.getIntegerForKey("count"), 1000000);
        EXPECT_EQ(s.getStringForKey("ctrl"), "\x01\b\x7f");
        EXPECT_EQ(s.getFloatForKey("float"), 0.1f);
        EXPECT_EQ(s.getDoubleForKey("float"), 0.1);
        EXPECT_EQ(s.getDoubleForKey("huge"), 1e300);
        EXPECT_EQ(s.getFloatForKey("huge", -1.0f), -1.0f);  // beyond float
        EXPECT_EQ(s.getDoubleForKey("inf"), -std::numeric_limits<double>::infinity());
        EXPECT_EQ(s.getStringForKey("latin1"), "ni\xf1o \xff");
        EXPECT_EQ(s.getStringForKey("nul"), std::string("a\0b", 3));
        // A null is not kept as a value: the key counts as absent, and the log check further down
        // shows that it is passed over without a word.
        EXPECT_FALSE(s.hasKey("skipped"));
        EXPECT_EQ(s.getStringForKey("text"), "say \"hi\"\n\\ /");
    };
    expectEveryValue(settings);
    EXPECT_TRUE(log.lines().empty());

    // Written again, the file keeps its shape and its raw bytes, and reads back the same.
    settings.setBoolForKey("isAfterFirstSession", true);
    ASSERT_TRUE(settings.flush());
    const std::string rewritten = readBytes(settingsPath());
    // The exact text is pinned only where it must not vary. The digits written for "big" are left
    // open, and its value is checked by the second expectEveryValue.
    EXPECT_TRUE(rewritten.starts_with("{\n  \"PindlePrivacyPolicy\": false,\n  \"big\": ")) << rewritten;
    EXPECT_NE(rewritten.find("\n  \"latin1\": \"ni\xf1o \xff\",\n"), std::string::npos) << rewritten;
    // "text" sorts last among the keys, so the file ends with that string's closing quote, a
    // newline, the brace and a newline.
    EXPECT_TRUE(rewritten.ends_with("\"\n}\n")) << rewritten;
    Settings restarted(settingsPath());
    expectEveryValue(restarted);
}

// U+FDD0 is the mark that carries raw bytes through jansson; a value or key holding it must
// not have what follows taken for a hidden byte (U+FDD0 then U+0141 once read back as "A").
TEST_F(SettingsTest, TextHoldingTheRawByteMarkSurvivesARestart) {
    const std::string mark = "\xEF\xB7\x90";
    // A hidden byte is a mark followed by the character 0x100 above the byte, so U+0141 after a
    // real mark looks like 0x100 + 0x41, the letter A. The other cases try the ends of that range,
    // a true raw byte, two marks in a row and a mark with nothing after it.
    const std::string values[] = {
        mark + "\xC5\x81",          // then U+0141, the found case
        mark + "\xC4\x80",          // then U+0100, a key's hidden NUL in the file
        mark + "\xC6\x80",          // then U+0180, a hidden high byte in the file
        mark + "\x81",               // then a raw byte
        mark + mark + "\xC5\x81",   // doubled
        "end " + mark,               // last
    };
    {
        Settings settings(settingsPath());
        for (std::size_t i = 0; i < std::size(values); ++i) {
            settings.setStringForKey("value" + std::to_string(i), values[i]);
            // Keys go through the file as well as values, so each text is also used as part of a
            // key.
            settings.setStringForKey("key " + values[i], std::to_string(i));
        }
        ASSERT_TRUE(settings.flush());
    }
    Settings restarted(settingsPath());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(restarted.getStringForKey("value" + std::to_string(i)), values[i]) << i;
        EXPECT_EQ(restarted.getStringForKey("key " + values[i]), std::to_string(i)) << i;
    }
}

TEST_F(SettingsTest, TheFileIsOneIndentedObjectInKeyOrder) {
    Settings settings(settingsPath());
    // Set first but expected last in the file: the order is that of the keys, not of the calls.
    // The length 5 keeps the trailing NUL in the value.
    settings.setStringForKey("text", std::string("ni\xf1o\0", 5));
    settings.setIntegerForKey("count", 3);
    settings.setBoolForKey("flag", true);
    settings.setDoubleForKey("ratio", 0.5);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readBytes(settingsPath()),
              "{\n  \"count\": 3,\n  \"flag\": true,\n  \"ratio\": 0.5,\n  \"text\": \"ni\xf1o\\u0000\"\n}\n");
    for (const char* key : {"count", "flag", "ratio", "text"}) {
        settings.removeKey(key);
    }
    // Removing keys is enough to make a flush write. With none left the file holds an empty object
    // and is not deleted.
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readBytes(settingsPath()), "{}\n");
}

TEST_F(SettingsTest, AbsentOrMismatchedKeysGiveTheDefault) {
    Settings settings(settingsPath());
    EXPECT_FALSE(settings.getBoolForKey("isAfterFirstSession"));
    EXPECT_TRUE(settings.getBoolForKey("isAfterFirstSession", true));
    EXPECT_EQ(settings.getIntegerForKey("missing", 7), 7);
    EXPECT_EQ(settings.getStringForKey("missing", "dflt"), "dflt");

    // Nothing is flushed in this test: getters see a set or a removal at once.
    settings.setStringForKey("text", "not a number");
    settings.setDoubleForKey("big", 1e12);
    settings.setIntegerForKey("count", 3);
    EXPECT_EQ(settings.getIntegerForKey("text", -5), -5);
    EXPECT_EQ(settings.getIntegerForKey("big", -5), -5);  // beyond int
    // Numbers are not taken as booleans. A rule of "nonzero is true" would answer true for 3 here.
    EXPECT_FALSE(settings.getBoolForKey("count", false));
    // An integer does widen to a double, unlike the mismatches above.
    EXPECT_EQ(settings.getDoubleForKey("count"), 3.0);
    settings.removeKey("count");
    EXPECT_FALSE(settings.hasKey("count"));
    EXPECT_EQ(settings.getIntegerForKey("count", 11), 11);
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsOneLogLineAndStaysOnDisk) {
    std::string valid;
    {
        Settings writer(settingsPath());
        writer.setBoolForKey("isAfterFirstSession", true);
        writer.setStringForKey("name", "a fairly long value so the cut lands inside it");
        ASSERT_TRUE(writer.flush());
        valid = readBytes(settingsPath());
    }
    const std::string cases[] = {
        valid.substr(0, valid.size() / 2),        // truncated mid-string
        valid.substr(0, valid.size() - 3),        // truncated before the closing brace
        "this is not json",
        "",
        std::string("\0\0\0\0", 4),               // zero-filled after a crash
        "{\"isAfterFirstSession\": true} trailing",
        "{\"isAfterFirstSession\": {\"nested\": 1}}",
        "{\"isAfterFirstSession\": tru}",
        "{\"a\": \"\\ud800\"}",
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        m_scratch.write("data/settings.json", content);
        // A new capture for each case, so the count of one line below belongs to this file alone,
        // however many getters are called.
        LogCapture log;
        Settings settings(settingsPath());
        EXPECT_FALSE(settings.getBoolForKey("isAfterFirstSession"));
        EXPECT_EQ(settings.getStringForKey("name", "d"), "d");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(settingsPath()), std::string::npos);
        // Loading and reading leave the damaged bytes where they are; only a flush may move them.
        EXPECT_EQ(readBytes(settingsPath()), content);
    }
    // The next flush writes a good file (and keeps the damaged one aside).
    Settings settings(settingsPath());
    // The file left by the last case above is still on disk, so this store starts from a damaged
    // one.
    settings.setIntegerForKey("after", 1);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(Settings(settingsPath()).getIntegerForKey("after"), 1);
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAtTheFirstFlushAndOnlyTheLatestStays) {
    const std::string aside = settingsPath() + Settings::kSetAsideSuffix;
    for (const std::string content : {"{\"isAfterFirstSession\": tr", "second damage"}) {
        SCOPED_TRACE(content);
        m_scratch.write("data/settings.json", content);
        LogCapture log;
        Settings settings(settingsPath());
        EXPECT_FALSE(settings.getBoolForKey("isAfterFirstSession"));
        // Checked before anything is set or flushed, so this line comes from loading; the one that
        // says "is kept as" comes from the flush.
        EXPECT_EQ(log.countContaining(aside), 1u);  // says where it will go
        settings.setBoolForKey("isAfterFirstSession", true);
        ASSERT_TRUE(settings.flush());
        EXPECT_EQ(readBytes(aside), content);
        EXPECT_EQ(log.countContaining("is kept as " + aside), 1u);
        EXPECT_TRUE(Settings(settingsPath()).getBoolForKey("isAfterFirstSession"));
        auto entries = loom::testing::directoryEntries(m_scratch.file("data"));
        // Directory order is not fixed, hence the sort. The full listing shows that no temporary
        // file stays behind and that the second round replaced the first kept copy instead of
        // adding another.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"settings.json", "settings.json.corrupt"}));
        // Later flushes of a good file leave the kept copy alone.
        settings.setIntegerForKey("count", 1);
        ASSERT_TRUE(settings.flush());
        EXPECT_EQ(readBytes(aside), content);
    }
}

TEST_F(SettingsTest, WhatCannotBeReadAtAllIsKeptAsideToo) {
    // A folder where the file should be: nothing to parse, and no file can be renamed over it.
    std::filesystem::create_directories(settingsPath() + "/inside");
    LogCapture log;
    Settings settings(settingsPath());
    EXPECT_EQ(settings.getIntegerForKey("count", 7), 7);
    EXPECT_EQ(log.countContaining(settingsPath()), 1u);
    settings.setIntegerForKey("count", 2);
    ASSERT_TRUE(settings.flush());
    // The folder is moved whole, with what it holds, which frees the name for the new file.
    EXPECT_TRUE(std::filesystem::is_directory(settingsPath() + Settings::kSetAsideSuffix + "/inside"));
    EXPECT_EQ(Settings(settingsPath()).getIntegerForKey("count"), 2);
}

TEST_F(SettingsTest, AFileThatCannotBeMovedAsideIsNotOverwritten) {
    m_scratch.write("data/settings.json", "damaged");
    // A folder with something in it now has the name the damaged file would be moved to, so that
    // move fails.
    m_scratch.write("data/settings.json.corrupt/in-the-way", "x");
    LogCapture log;
    Settings settings(settingsPath());
    settings.setBoolForKey("isAfterFirstSession", true);
    // The flush gives up before writing: losing the damaged file would be worse than leaving the
    // new value pending.
    EXPECT_FALSE(settings.flush());
    EXPECT_EQ(readBytes(settingsPath()), "damaged");
    EXPECT_EQ(log.countContaining("not saving over it"), 1u);
    // Once the way is clear, the pending value is saved and the damaged file kept.
    std::filesystem::remove_all(m_scratch.file("data/settings.json.corrupt"));
    // Nothing is set again before this call, so the value saved is the one the failed flush kept.
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(readBytes(settingsPath() + Settings::kSetAsideSuffix), "damaged");
    EXPECT_TRUE(Settings(settingsPath()).getBoolForKey("isAfterFirstSession"));
}

TEST_F(SettingsTest, MissingFileIsAQuietFirstRun) {
    LogCapture log;
    Settings settings(settingsPath());
    EXPECT_FALSE(settings.getBoolForKey("isAfterFirstSession"));
    // No file means no log line, unlike an empty file, which counts as damaged and is logged.
    EXPECT_TRUE(log.lines().empty());
}

// Root ignores permission bits, so the flush runs under an unprivileged user id.
class UnprivilegedScope {
public:
    // Only the effective id changes, so the process can go back to root afterwards. Run by an
    // ordinary user, this does nothing and m_dropped stays false.
    UnprivilegedScope() {
        if (::geteuid() == 0) {
            m_dropped = ::seteuid(65534) == 0;
        }
    }
    // Goes back only if the constructor switched, so a process that was never root is not asked to
    // become it.
    ~UnprivilegedScope() {
        if (m_dropped) {
            (void)!::seteuid(0);
        }
    }

private:
    bool m_dropped = false;
};

TEST_F(SettingsTest, FailedFlushKeepsTheOldFileAndThePendingKeys) {
    Settings settings(settingsPath());
    std::vector<std::pair<std::string, std::string>> flushed;
    settings.setFlushObserver([&](const std::string& key, const std::string& value) { flushed.emplace_back(key, value); });
    settings.setBoolForKey("isAfterFirstSession", true);
    ASSERT_TRUE(settings.flush());
    const std::string before = readBytes(settingsPath());
    // Drops what the first flush reported, so that anything found later comes from the flushes
    // below.
    flushed.clear();

    settings.setStringForKey("pending", "value");
    // The owner may list and enter the folder but create nothing in it, and other users get no
    // access at all, so the flush fails for an ordinary owner and for the switched id alike.
    std::filesystem::permissions(m_scratch.file("data"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
    {
        LogCapture log;
        // Declared last, so it ends first, and the process has its own id back before the
        // permissions are restored below.
        UnprivilegedScope unprivileged;
        EXPECT_FALSE(settings.flush());
        EXPECT_GE(log.countContaining(settingsPath()), 1u);
    }
    std::filesystem::permissions(m_scratch.file("data"), std::filesystem::perms::owner_all);
    EXPECT_EQ(readBytes(settingsPath()), before);
    // A failed flush leaves no half-written or temporary file beside the old one.
    EXPECT_EQ(loom::testing::directoryEntries(m_scratch.file("data")), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(flushed.empty());

    ASSERT_TRUE(settings.flush());
    // Only the pending key is heard, not the one already flushed, and the observer was silent
    // while the flush failed.
    EXPECT_EQ(flushed, (std::vector<std::pair<std::string, std::string>>{{"pending", "\"value\""}}));
    EXPECT_EQ(Settings(settingsPath()).getStringForKey("pending"), "value");
}

TEST_F(SettingsTest, FlushObserverHearsEachKeySetSinceTheLastFlushAsJson) {
    Settings settings(settingsPath());
    std::vector<std::pair<std::string, std::string>> flushed;
    settings.setFlushObserver([&](const std::string& key, const std::string& value) { flushed.emplace_back(key, value); });
    settings.setBoolForKey("PindlePrivacyPolicy", true);
    settings.setIntegerForKey("count", 2);
    settings.setIntegerForKey("count", 3);
    settings.setStringForKey("text", "say \"hi\"\n");
    settings.setDoubleForKey("ratio", 0.5);
    ASSERT_TRUE(settings.flush());
    // The order is that in which the keys were set, not the file's: "text" comes before "ratio".
    // "count" was set twice but is heard once, with its last value, and strings arrive quoted and
    // escaped as in JSON.
    EXPECT_EQ(flushed, (std::vector<std::pair<std::string, std::string>>{
                           {"PindlePrivacyPolicy", "true"},
                           {"count", "3"},
                           {"text", "\"say \\\"hi\\\"\\n\""},
                           {"ratio", "0.5"}}));
    flushed.clear();
    // With nothing set since, a flush still succeeds, and the observer hears nothing.
    ASSERT_TRUE(settings.flush());
    EXPECT_TRUE(flushed.empty());
}

TEST_F(SettingsTest, SharedStoreLivesInTheWritableDirectory) {
    Settings& shared = Settings::getInstance();
    EXPECT_EQ(shared.getPath(), m_scratch.file("data/") + Settings::kFileName);
    shared.setBoolForKey("isAfterFirstSession", true);
    ASSERT_TRUE(shared.flush());
    // Drops the shared store so that the next getInstance() has to load from the file; the
    // reference above is not used past this point.
    Settings::resetInstance();
    EXPECT_TRUE(Settings::getInstance().getBoolForKey("isAfterFirstSession"));
    // The file is plain JSON a person can read.
    EXPECT_EQ(readBytes(settingsPath()), "{\n  \"isAfterFirstSession\": true\n}\n");
}

}  // namespace
