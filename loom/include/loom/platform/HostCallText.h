#pragma once
// Texts crossing to Java travel as UTF-16: Java's own "modified UTF-8" differs from UTF-8 for
// NUL and for characters beyond U+FFFF, so strings are built from and read back as UTF-16.
// Ill-formed input (a bad UTF-8 sequence, a lone surrogate) becomes U+FFFD, never dropped.

#include <string>
#include <string_view>

namespace loom {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace loom
