#pragma once
// Java strings to and from UTF-8, through UTF-16 (NewString / GetStringChars), so that NUL and
// characters beyond U+FFFF survive; Java's modified UTF-8 would change both.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace loom::jni {

// A new local reference, or null (out of memory, an exception pending).
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// None for a null string (or when its characters cannot be had).
std::optional<std::string> readJavaString(JNIEnv* env, jstring text);

}  // namespace loom::jni
