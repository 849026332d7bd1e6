#pragma once
// Reads a real number from text that holds it and nothing else, as std::from_chars does in its
// general format: an optional minus, then digits with an optional point and exponent, "inf",
// "infinity" or "nan" (any case, "nan" with an optional parenthesised tail). The value is the
// nearest one of the type; a number beyond the type's range, or one that is not zero but
// comes out as zero, is refused. The decimal point is '.', whatever the process's locale says.
// It stands in for floating-point std::from_chars, which older standard libraries lack.

#include <string_view>

namespace loom::real_text {

bool read(std::string_view text, double& out);
bool read(std::string_view text, float& out);

}  // namespace loom::real_text
