#include <gtest/gtest.h>

#include "loom/platform/HostCallText.h"

namespace loom {
namespace {

TEST(HostCallText, WellFormedTextsSurviveTheRoundTrip) {
    using namespace std::string_literals;
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {.utf8 = "", .utf16 = u""},
        {.utf8 = "GASendEvent", .utf16 = u"GASendEvent"},
        {.utf8 = "\xC3\xA9", .utf16 = u"\u00E9"},                // é: two bytes
        {.utf8 = "\xE2\x9C\x82", .utf16 = u"\u2702"},            // ✂: three bytes
        {.utf8 = "\xF0\x9F\x98\x80", .utf16 = u"\xD83D\xDE00"},  // 😀: four bytes, a surrogate pair
        {.utf8 = "a\0b"s, .utf16 = u"a\0b"s},                    // NUL is a character like any other
        {.utf8 = "\xEF\xBF\xBF", .utf16 = u"\uFFFF"},
        {.utf8 = "\xF4\x8F\xBF\xBF", .utf16 = u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(HostCallText, IllFormedInputBecomesReplacementCharacters) {
    using namespace std::string_literals;
    const std::u16string r = u"\uFFFD";
    const struct {
        std::string utf8;
        std::u16string utf16;
    } fromUtf8[] = {
        {.utf8 = "\xC3", .utf16 = r},                          // cut short
        {.utf8 = "a\x80z", .utf16 = u"a" + r + u"z"},          // stray continuation byte
        {.utf8 = "\xC0\xAF", .utf16 = r + r},                  // overlong '/'
        {.utf8 = "\xED\xA0\x80", .utf16 = r + r + r},          // an encoded surrogate
        {.utf8 = "\xF4\x90\x80\x80", .utf16 = r + r + r + r},  // past U+10FFFF
        {.utf8 = "\xFF"s + "b", .utf16 = r + u"b"},            // a byte no character starts with
    };
    for (const auto& c : fromUtf8) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
    EXPECT_EQ(utf16ToUtf8(u"x\xD83Dy"s), "x\xEF\xBF\xBDy");  // lone high surrogate
    EXPECT_EQ(utf16ToUtf8(u"\xDE00"s), "\xEF\xBF\xBD");      // lone low surrogate
    EXPECT_EQ(utf16ToUtf8(u"\xD83D"s), "\xEF\xBF\xBD");      // high surrogate at the end
}

}  // namespace
}  // namespace loom
