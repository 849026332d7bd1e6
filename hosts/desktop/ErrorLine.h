#pragma once
// A line for the user on standard error: what went wrong, where a run's output went.

#include <cstdio>
#include <string>

namespace desktop {

inline void printError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

}  // namespace desktop
