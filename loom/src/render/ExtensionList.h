// Whether a space-separated extension list (EGL's or GL's) names an extension: a whole word, not
// a prefix of a longer name.
#pragma once

#include <cstring>

namespace loom::render {

inline bool extensionListHas(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

}  // namespace loom::render
