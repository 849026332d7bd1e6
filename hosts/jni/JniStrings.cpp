/*
 * Converts text between UTF-8 and Java strings, passing explicit lengths both ways so that no step
 * depends on a terminator.
 */
#include "JniStrings.h"

#include "loom/platform/HostCallText.h"

namespace loom::jni {

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length counts UTF-16 units, not characters: U+1F600 takes two.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::optional<std::string> readJavaString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (chars == nullptr) {
        // The failure is reported as none, so no exception is left behind for the caller.
        env->ExceptionClear();
        return std::nullopt;
    }
    std::string utf8 = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars),
                                                       static_cast<std::size_t>(length)));
    // Only after the conversion: the characters may not be touched once they are released.
    env->ReleaseStringChars(text, chars);
    return utf8;
}

}  // namespace loom::jni
