#pragma once
// Outside text made safe to print on one line of a report or a terminal: it can neither start a
// line of its own nor send the terminal a command.

#include <string>
#include <string_view>

namespace loom {

// `text` with each control character (C0, DEL and, as UTF-8, C1) written as an escape: "\n",
// "\r" and "\t" by their letters, the rest as "\xNN" (C1 as "\u00NN"); a backslash is doubled,
// so the escapes cannot be mistaken for text. Ill-formed UTF-8 becomes U+FFFD. Valid text
// without any of these is answered unchanged.
std::string printableText(std::string_view text);

// Whether `text` holds a control character as printableText counts them.
bool hasControlCharacter(std::string_view text);

}  // namespace loom
