#pragma once
// JNI method signatures as host calls use them: texts, booleans, 32- and 64-bit integers in;
// one of those or nothing out. Parsed so that a call whose arguments do not fit its signature
// is caught in a test, not on a phone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace loom {

// V, Z, I, J and Ljava/lang/String; of a JNI signature.
enum class HostType { Void, Boolean, Int, Long, String };

// "void", "boolean", "int", "long", "String": the Java names, for reports.
const char* hostTypeName(HostType type);

struct HostSignature {
    std::vector<HostType> parameters;
    HostType result = HostType::Void;

    bool operator==(const HostSignature&) const = default;
};

// The signature, or none with the reason in `error` when it is malformed or uses a type
// host calls cannot carry (float, char, arrays, objects other than String).
std::optional<HostSignature> parseHostSignature(std::string_view signature, std::string* error = nullptr);

// One argument as it travels to the host: bool for Z, int32 for I, int64 for J, UTF-8 text for String.
using HostArg = std::variant<bool, std::int32_t, std::int64_t, std::string>;

HostType hostTypeOf(const HostArg& arg);

// The JNI boolean byte as the host answered it; only exactly 1 counts as true.
struct HostBoolean {
    std::uint8_t raw = 0;

    bool operator==(const HostBoolean&) const = default;
};

inline HostBoolean hostBoolean(bool value) { return HostBoolean{static_cast<std::uint8_t>(value ? 1 : 0)}; }

// What a host answers: nothing (a void method, or a null text), a boolean, an int, a long or a text.
using HostValue = std::variant<std::monostate, HostBoolean, std::int32_t, std::int64_t, std::string>;

// Whether `value` is an answer a method returning `type` can give (a String method may answer
// nothing: Java's null).
bool hostValueFits(const HostValue& value, HostType type);

// Empty when the signature parses and `args` and the asked result `expected` fit it; otherwise
// what does not fit, e.g. "argument 2 is long, the signature wants int".
std::string hostCallMismatch(std::string_view signature, const std::vector<HostArg>& args, HostType expected);

}  // namespace loom
