#include <gtest/gtest.h>

#include <locale.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "PlatformTestSupport.h"
#include "loom/platform/RealText.h"

namespace {

using loom::real_text::read;

// What std::from_chars answers for the whole text, where this machine's library has it: the
// reader must take the same texts and give the same bits.
template <class T>
void expectAsFromChars(const std::string& text) {
    T expected{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool accepted = result.ec == std::errc() && result.ptr == text.data() + text.size();
    T got = T(12345);
    ASSERT_EQ(read(text, got), accepted) << '"' << text << '"';
    if (!accepted) {
        EXPECT_EQ(got, T(12345)) << "refused text changed the value: " << text;
    } else if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << text;
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
    } else {
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
        EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(expected)) << text;
    }
}

void expectBothAsFromChars(const std::string& text) {
    expectAsFromChars<double>(text);
    expectAsFromChars<float>(text);
}

TEST(RealTextTest, TakesAndRefusesTheTextsFromCharsDoes) {
    const char* const texts[] = {
        // plain forms
        "0", "-0", "1", "00012", "1.", ".5", "-.5", "0.1", "1.5e+5", "1.5E-5", "2e10", "123456789012345678901234567890e-30",
        "0.0000000000000000000000000000000000000000000000000000001e56", "1e0000000000000000000000000001", "0e999999",
        // words, in any case
        "inf", "-inf", "INFINITY", "Infinity", "nan", "NaN", "-nan", "nan()", "nan(abc)", "nan(_a9)",
        // edges of the range: the smallest subnormals, rounding to zero, past the largest
        "1e-45", "1.4e-45", "7e-46", "1e-46", "1e-50", "3e-324", "2e-324", "4.9e-325", "1e-400", "1e400",
        "340282356779733661637539395458142568448", "3.4028235677973366e38", "1.7976931348623157e308", "1.8e308",
        // ties between two neighbours, which round to the even one
        "9007199254740993", "9007199254740995", "16777217", "16777219",
        // not a whole number's text
        "", "-", ".", "+1", " 1", "1 ", "1e", "1e+", "e5", "1_", "0x10", "1,5", "infin", "nan(", "nan(a b)", "--1", "1e5.5",
        "\xef\xbc\x91",
    };
    for (const char* text : texts) {
        expectBothAsFromChars(text);
    }
}

TEST(RealTextTest, ReadsBackTheShortestTextOfAnyNumber) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Any bit pattern: every exponent, subnormals, the odd NaN.
        const std::uint64_t bits = random();
        char buffer[64];
        const double asDouble = std::bit_cast<double>(bits);
        expectBothAsFromChars(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, asDouble).ptr));
        const float asFloat = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        expectBothAsFromChars(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, asFloat).ptr));
        // Long texts, beyond the digits either type keeps.
        expectBothAsFromChars(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, asDouble,
                                                                 std::chars_format::scientific, 30).ptr));
    }
}

// A locale whose decimal point is a comma, made from the system's locale sources; the test
// then points the C library at it.
class CommaLocale {
public:
    CommaLocale() {
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + m_folder.file("de_DE.UTF-8") + " >/dev/null 2>&1";
        m_made = std::system(command.c_str()) == 0;
    }
    bool made() const { return m_made; }
    const std::string& folder() const { return m_folder.path(); }

private:
    loom::testing::ScratchDirectory m_folder;
    bool m_made = false;
};

TEST(RealTextTest, ThePointIsAPointWhateverTheLocale) {
    CommaLocale comma;
    ASSERT_TRUE(comma.made()) << "localedef could not make de_DE.UTF-8 (Debian's package locales has its sources)";
    ::setenv("LOCPATH", comma.folder().c_str(), 1);
    ASSERT_NE(::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // The library itself now reads a comma.
    EXPECT_EQ(std::strtod("0,5", nullptr), 0.5);

    double value = 0.0;
    float single = 0.0f;
    const bool pointRead = read("0.5", value);
    const bool floatRead = read("2.5e-3", single);
    const bool commaRefused = !read("0,5", value);
    ::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    EXPECT_TRUE(pointRead);
    EXPECT_EQ(value, 0.5);
    EXPECT_TRUE(floatRead);
    EXPECT_EQ(single, 2.5e-3f);
    EXPECT_TRUE(commaRefused);
    // And the thread's own locale is as it was.
    EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
}

}  // namespace
