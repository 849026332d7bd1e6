#include "loom/platform/RealText.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace loom::real_text {

namespace {

enum class Form { None, Decimal, Infinity, NotANumber };

struct Shape {
    Form form = Form::None;
    bool negative = false;
    bool nonZeroDigit = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// "nan" or "nan(" letters, digits and underscores ")".
bool isNotANumber(std::string_view text) {
    if (text.size() < 3 || !equalsIgnoringCase(text.substr(0, 3), "nan")) {
        return false;
    }
    if (text.size() == 3) {
        return true;
    }
    if (text[3] != '(' || text.back() != ')') {
        return false;
    }
    for (const char c : text.substr(4, text.size() - 5)) {
        if (!isDigit(c) && !(lower(c) >= 'a' && lower(c) <= 'z') && c != '_') {
            return false;
        }
    }
    return true;
}

// Digits, an optional point and more digits (at least one digit in all), then an optional
// exponent of an 'e', an optional sign and at least one digit.
bool isDecimal(std::string_view text, bool& nonZeroDigit) {
    std::size_t at = 0;
    std::size_t digits = 0;
    const auto readDigits = [&] {
        for (; at < text.size() && isDigit(text[at]); ++at, ++digits) {
            nonZeroDigit = nonZeroDigit || text[at] != '0';
        }
    };
    readDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        readDigits();
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && lower(text[at]) == 'e') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponentStart = at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
        }
        if (at == exponentStart) {
            return false;
        }
    }
    return at == text.size();
}

Shape shapeOf(std::string_view text) {
    Shape shape;
    if (!text.empty() && text.front() == '-') {
        shape.negative = true;
        text.remove_prefix(1);
    }
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity")) {
        shape.form = Form::Infinity;
    } else if (isNotANumber(text)) {
        shape.form = Form::NotANumber;
    } else if (isDecimal(text, shape.nonZeroDigit)) {
        shape.form = Form::Decimal;
    }
    return shape;
}

// strtod reads the decimal point of the thread's locale; the C locale's is '.'. Switching
// the thread's locale alone leaves the rest of the process as it was.
class CLocaleOnThisThread {
public:
    CLocaleOnThisThread() : m_previous(cLocale() != locale_t{} ? uselocale(cLocale()) : locale_t{}) {}
    ~CLocaleOnThisThread() {
        if (m_previous != locale_t{}) {
            uselocale(m_previous);
        }
    }
    CLocaleOnThisThread(const CLocaleOnThisThread&) = delete;
    CLocaleOnThisThread& operator=(const CLocaleOnThisThread&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
        return locale;
    }
    locale_t m_previous;
};

double convert(const char* text, char** end, double) { return std::strtod(text, end); }
float convert(const char* text, char** end, float) { return std::strtof(text, end); }

template <class T>
bool readReal(std::string_view text, T& out) {
    const Shape shape = shapeOf(text);
    switch (shape.form) {
    case Form::None:
        return false;
    case Form::Infinity:
        out = shape.negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    case Form::NotANumber:
        out = std::copysign(std::numeric_limits<T>::quiet_NaN(), shape.negative ? T(-1) : T(1));
        return true;
    case Form::Decimal:
        break;
    }
    // The text is checked, so strtod sees nothing it reads differently (no spaces, no '+',
    // no hexadecimal); it rounds to the nearest value, ties to even.
    const std::string whole(text);
    char* end = nullptr;
    T value;
    {
        const CLocaleOnThisThread cLocale;
        value = convert(whole.c_str(), &end, T{});
    }
    if (end != whole.c_str() + whole.size() || std::isinf(value) || (value == 0 && shape.nonZeroDigit)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool read(std::string_view text, double& out) { return readReal(text, out); }

bool read(std::string_view text, float& out) { return readReal(text, out); }

}  // namespace loom::real_text
