#pragma once
// The message box every broken internal assumption shows; the game carries on after it.

#include <string>

namespace scenes {

// Shows "Assert error" with "<source> function:<function> line:<line>".
void showAssertError(const std::string& source, const std::string& function, int line);
// The source a box names for the class that failed ("jni/Classes/SewingTrouser"): a twin
// scene names itself, not the twin it shares its code with.
std::string classSource(const std::string& className);

}  // namespace scenes
