#include "loom/platform/HostCallSignature.h"

#include "loom/base/Log.h"

namespace loom {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

bool fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
    return false;
}

// Reads one type at `pos` and moves past it; Void is accepted only where `allowVoid`.
bool readType(std::string_view sig, std::size_t& pos, bool allowVoid, HostType& type, std::string* error) {
    if (pos >= sig.size()) {
        return fail(error, "signature \"" + std::string(sig) + "\" ends where a type is expected");
    }
    const char letter = sig[pos];
    switch (letter) {
        case 'V':
            if (!allowVoid) {
                return fail(error, "signature \"" + std::string(sig) + "\" has a void parameter");
            }
            type = HostType::Void;
            ++pos;
            return true;
        case 'Z': type = HostType::Boolean; ++pos; return true;
        case 'I': type = HostType::Int; ++pos; return true;
        case 'J': type = HostType::Long; ++pos; return true;
        case 'L': {
            const std::size_t end = sig.find(';', pos);
            if (end == std::string_view::npos) {
                return fail(error, "signature \"" + std::string(sig) + "\" has a class name without ';'");
            }
            const std::string_view name = sig.substr(pos, end + 1 - pos);
            if (name != kStringType) {
                return fail(error, "signature \"" + std::string(sig) + "\" uses " + std::string(name) +
                                       ", host calls carry only java/lang/String objects");
            }
            type = HostType::String;
            pos = end + 1;
            return true;
        }
        case 'B': case 'C': case 'S': case 'F': case 'D': case '[':
            return fail(error, "signature \"" + std::string(sig) + "\" uses type '" + std::string(1, letter) +
                                   "', host calls carry only Z, I, J and String");
        default:
            return fail(error, "signature \"" + std::string(sig) + "\" has an unknown type letter '" +
                                   std::string(1, letter) + "'");
    }
}

}  // namespace

const char* hostTypeName(HostType type) {
    switch (type) {
        case HostType::Void: return "void";
        case HostType::Boolean: return "boolean";
        case HostType::Int: return "int";
        case HostType::Long: return "long";
        case HostType::String: return "String";
    }
    return "?";
}

std::optional<HostSignature> parseHostSignature(std::string_view sig, std::string* error) {
    if (sig.empty() || sig.front() != '(') {
        fail(error, "signature \"" + std::string(sig) + "\" does not start with '('");
        return std::nullopt;
    }
    HostSignature parsed;
    std::size_t pos = 1;
    while (pos < sig.size() && sig[pos] != ')') {
        HostType type{};
        if (!readType(sig, pos, false, type, error)) {
            return std::nullopt;
        }
        parsed.parameters.push_back(type);
    }
    if (pos >= sig.size()) {
        fail(error, "signature \"" + std::string(sig) + "\" has no ')'");
        return std::nullopt;
    }
    ++pos;
    if (!readType(sig, pos, true, parsed.result, error)) {
        return std::nullopt;
    }
    if (pos != sig.size()) {
        fail(error, "signature \"" + std::string(sig) + "\" goes on after its return type");
        return std::nullopt;
    }
    return parsed;
}

HostType hostTypeOf(const HostArg& arg) {
    switch (arg.index()) {
        case 0: return HostType::Boolean;
        case 1: return HostType::Int;
        case 2: return HostType::Long;
        default: return HostType::String;
    }
}

bool hostValueFits(const HostValue& value, HostType type) {
    switch (type) {
        case HostType::Void: return std::holds_alternative<std::monostate>(value);
        case HostType::Boolean: return std::holds_alternative<HostBoolean>(value);
        case HostType::Int: return std::holds_alternative<std::int32_t>(value);
        case HostType::Long: return std::holds_alternative<std::int64_t>(value);
        case HostType::String:
            return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
    }
    return false;
}

std::string hostCallMismatch(std::string_view signature, const std::vector<HostArg>& args, HostType expected) {
    std::string error;
    const std::optional<HostSignature> parsed = parseHostSignature(signature, &error);
    if (!parsed) {
        return error;
    }
    if (args.size() != parsed->parameters.size()) {
        return formatString("%zu argument(s) passed, the signature wants %zu", args.size(),
                            parsed->parameters.size());
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const HostType passed = hostTypeOf(args[i]);
        if (passed != parsed->parameters[i]) {
            return formatString("argument %zu is %s, the signature wants %s", i + 1, hostTypeName(passed),
                                hostTypeName(parsed->parameters[i]));
        }
    }
    if (parsed->result != expected) {
        return formatString("the caller asks for %s, the signature returns %s", hostTypeName(expected),
                            hostTypeName(parsed->result));
    }
    return {};
}

}  // namespace loom
