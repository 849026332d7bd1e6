/*
 * Runs a table of strings through printableText and hasControlCharacter, which answer separately:
 * a backslash or cut-off UTF-8 changes the printed text without counting as a control character.
 */
#include <gtest/gtest.h>

#include "loom/base/PrintableText.h"

namespace loom {
namespace {

TEST(PrintableText, EscapesEveryControlCharacterAndKeepsTheRest) {
    struct Case {
        std::string text;
        std::string printed;
        bool control;
    };
    // The NUL case passes its length, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"Alpha Game 2", "Alpha Game 2", false},
        {"caf\xc3\xa9 \xe2\x9c\x82", "caf\xc3\xa9 \xe2\x9c\x82", false},  // UTF-8 stays as it is
        {"a\nverdict: usable (exit 0)", "a\\nverdict: usable (exit 0)", true},
        {"\r\t", "\\r\\t", true},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H", true},  // clear the terminal
        {std::string("nul\0end", 7), "nul\\x00end", true},
        {"\x7f", "\\x7f", true},
        {"\xc2\x9b" "2J", "\\u009b2J", true},  // the one-character CSI
        {"back\\slash\\n", "back\\\\slash\\\\n", false},
        {"cut \xe2\x9c", "cut \xef\xbf\xbd", false},
    };
    for (const Case& c : cases) {
        // Traces the escaped form, which holds no raw control characters.
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(printableText(c.text), c.printed);
        EXPECT_EQ(hasControlCharacter(c.text), c.control);
    }
}

}  // namespace
}  // namespace loom
