#pragma once
// The message box every broken internal assumption shows; the game carries on after it.

#include <string>

namespace scenes {

// Shows "Assert error" with "<source> function:<function> line:<line>".
void showAssertError(const std::string& source, const std::string& function, int line);

}  // namespace scenes
