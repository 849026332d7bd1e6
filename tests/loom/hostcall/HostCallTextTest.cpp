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
        {"", u""},
        {"GASendEvent", u"GASendEvent"},
        {"\xC3\xA9", u"\u00E9"},                       // é: two bytes
        {"\xE2\x9C\x82", u"\u2702"},                   // ✂: three bytes
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},         // 😀: four bytes, a surrogate pair
        {"a\0b"s, u"a\0b"s},                           // NUL is a character like any other
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},         // U+10FFFF, the last code point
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
        {"\xC3", r},                            // cut short
        {"a\x80z", u"a" + r + u"z"},            // stray continuation byte
        {"\xC0\xAF", r + r},                    // overlong '/'
        {"\xED\xA0\x80", r + r + r},            // an encoded surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},    // past U+10FFFF
        {"\xFF" "b", r + u"b"},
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
