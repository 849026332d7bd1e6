#pragma once
// UTF-8: the one encoder and decoder of the engine.
//
// Decoding follows the usual practice for ill-formed input: each maximal part of a sequence
// that cannot be completed counts as one error and becomes one U+FFFD, so a cut-short
// character costs one replacement and decoding picks up again at the byte that broke it.
// Overlong forms, encoded surrogates and values past U+10FFFF are not UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace loom {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of `codePoint`; a surrogate or a value past U+10FFFF, which has
// none, appends U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

struct Utf8Character {
    char32_t codePoint = kReplacementCharacter;  // U+FFFD when not valid
    std::size_t length = 1;                      // bytes taken, at least one
    bool valid = false;
};

// The character starting at byte `pos` (< text.size()).
Utf8Character decodeUtf8At(std::string_view text, std::size_t pos);

// Every character of `text`, ill-formed parts as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

bool isValidUtf8(std::string_view text);

// `text` with each ill-formed part replaced by U+FFFD: always valid UTF-8, and unchanged
// when it was valid already.
std::string toValidUtf8(std::string_view text);

}  // namespace loom
