/*
 * Checks the UTF-8 encoder, decoder and repair functions against each other and against fixed byte
 * strings. Encoding is tried on every code point that has a UTF-8 form and on samples that have
 * none. Decoding is then tried on damaged input, where the number of replacement characters
 * matters as much as their presence.
 */
#include <gtest/gtest.h>

#include "loom/base/Utf8.h"

namespace loom {
namespace {

using namespace std::string_literals;

TEST(Utf8Test, EveryCodePointSurvivesEncodingAndDecoding) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates have no UTF-8 form, so they can't make the round trip; the next test covers
        // them.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string bytes;
        appendUtf8(bytes, c);
        const std::size_t expectedLength = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // An ASSERT ends the test at the first bad code point instead of reporting up to a million
        // of them.
        ASSERT_EQ(bytes.size(), expectedLength) << std::hex << static_cast<unsigned>(c);
        const Utf8Character decoded = decodeUtf8At(bytes, 0);
        ASSERT_TRUE(decoded.valid) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(decoded.codePoint, c);
        ASSERT_EQ(decoded.length, bytes.size());
    }
}

TEST(Utf8Test, WhatHasNoUtf8FormIsEncodedAsTheReplacementCharacter) {
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDBFF}, char32_t{0xDC00}, char32_t{0xDFFF},
                             char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string bytes;
        appendUtf8(bytes, c);
        EXPECT_EQ(bytes, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Utf8Test, EachMaximalIllFormedPartBecomesOneReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    // A lead byte and the continuation bytes that may follow it count as one error until a byte
    // doesn't fit. E6 BC is a sound start cut short, so it gives one replacement; after E0 the
    // byte 80 is not allowed, so E0, 80 and AF give one each.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {.in = "", .out = ""},
        {.in = "plain ascii\x7F", .out = "plain ascii\x7F"},
        {.in = "a\0b"s, .out = "a\0b"s},
        {.in = "ni\xC3\xB1o \xE6\xBC\xA2 \xF0\x9F\x8E\x89", .out = "ni\xC3\xB1o \xE6\xBC\xA2 \xF0\x9F\x8E\x89"},
        {.in = "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", .out = "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},  // U+FFFF, U+10FFFF
        {.in = "\xC3", .out = r},                                                       // cut short at the end
        {.in = "\xE6\xBC", .out = r},                                                   // one error, not two
        {.in = "\xF0\x9F\x8Ex", .out = r + "x"},           // resumes at the byte that broke it
        {.in = "a\x80z", .out = "a" + r + "z"},            // stray continuation byte
        {.in = "\xC0\xAF", .out = r + r},                  // overlong '/'
        {.in = "\xE0\x80\xAF", .out = r + r + r},          // overlong, three bytes
        {.in = "\xED\xA0\x80", .out = r + r + r},          // an encoded surrogate
        {.in = "\xF4\x90\x80\x80", .out = r + r + r + r},  // past U+10FFFF
        {.in = "\xF5\xFF\xFE", .out = r + r + r},          // bytes that never occur
        {.in = "\xFF\xFE not UTF-8", .out = r + r + " not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(toValidUtf8(c.in), c.out);
        // Repair leaves a string unchanged exactly when it was valid already.
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out);
        EXPECT_TRUE(isValidUtf8(toValidUtf8(c.in)));
    }
}

TEST(Utf8Test, DecodingGivesCodePointsWithReplacements) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x9C\x82\xF0\x9F\x98\x80"), U"a\u00E9\u2702\U0001F600");
    EXPECT_EQ(decodeUtf8("\xE6\xBCx\xFF"), U"\uFFFDx\uFFFD");
    const Utf8Character cut = decodeUtf8At("\xE6\xBC", 0);
    EXPECT_FALSE(cut.valid);
    EXPECT_EQ(cut.codePoint, kReplacementCharacter);
    // The length covers both bytes of the broken start, so a caller that steps by it sees one
    // error.
    EXPECT_EQ(cut.length, 2u);
}

}  // namespace
}  // namespace loom
