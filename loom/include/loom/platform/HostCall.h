#pragma once
// The host-call seam: every call from the game into the host application goes through here,
// as a static method named by class path, method name and JNI signature.
//
//   loom::HostCalls::shared().callVoid("com/pindleapps/AdNetworks/AdsHandler", "GASendEvent",
//       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", category, action, label);
//
// A method the host lacks is "not found": the call answers its neutral result (false, 0, none).
// The arguments and the asked result are checked against the signature first; a mismatch is a
// programming error: it asserts in debug builds, and otherwise shows the engine's message box,
// logs, and answers the neutral result without reaching the host.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "loom/platform/HostCallSignature.h"

namespace loom {

struct HostCallRequest {
    std::string classPath;  // "com/pindleapps/AdNetworks/AdsHandler"
    std::string method;
    std::string signature;  // "(Ljava/lang/String;I)V"
    std::vector<HostArg> args;
};

// A call as it went out, for the observer and the recorder.
struct HostCallRecord : HostCallRequest {
    bool found = false;
};

struct HostAnswer {
    bool found = false;
    HostValue value;  // what the host answered when found and the call succeeded; else none
};

// Where calls go: the JVM, the desktop host's native handlers, or a test's recorder.
class HostCallBackend {
public:
    virtual ~HostCallBackend() = default;

    // `request` has been checked against `signature`. Answers found false when the class or the
    // method is missing; a found method that fails (a Java exception) answers found with no value.
    // May be called on any thread.
    virtual HostAnswer call(const HostCallRequest& request, const HostSignature& signature) = 0;
};

// Each argument's C++ type names its JNI type exactly; anything else does not compile, so a
// float or an unsigned count cannot slip through as something it is not.
template <class T>
    requires std::same_as<T, bool>
HostArg toHostArg(T value) {
    return value;
}
template <std::integral T>
    requires(!std::same_as<T, bool>)
HostArg toHostArg(T value) {
    static_assert(std::is_signed_v<T> && (sizeof(T) == 4 || sizeof(T) == 8),
                  "host calls carry 32-bit (I) or 64-bit (J) signed integers");
    if constexpr (sizeof(T) == 4) {
        return static_cast<std::int32_t>(value);
    } else {
        return static_cast<std::int64_t>(value);
    }
}
inline HostArg toHostArg(const std::string& text) { return text; }
inline HostArg toHostArg(std::string_view text) { return std::string(text); }
inline HostArg toHostArg(const char* text) { return std::string(text != nullptr ? text : ""); }

class HostCalls {
public:
    using Observer = std::function<void(const HostCallRecord& call)>;

    static HostCalls& shared();

    HostCalls();

    // Answers the previous backend; a null one restores the default, which finds nothing.
    std::shared_ptr<HostCallBackend> setBackend(std::shared_ptr<HostCallBackend> backend);
    std::shared_ptr<HostCallBackend> backend() const;

    // Told of every call that reached a backend, found or not (the desktop event log's "host"
    // lines). Runs on the calling thread. Answers the previous observer.
    Observer setObserver(Observer observer);

    template <class... Args>
    void callVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                  const Args&... args) {
        call(HostType::Void, classPath, method, signature, {toHostArg(args)...});
    }

    // True only when the host answers exactly 1.
    template <class... Args>
    bool callBool(std::string_view classPath, std::string_view method, std::string_view signature,
                  const Args&... args) {
        const HostAnswer answer = call(HostType::Boolean, classPath, method, signature, {toHostArg(args)...});
        const HostBoolean* value = std::get_if<HostBoolean>(&answer.value);
        return value != nullptr && value->raw == 1;
    }

    template <class... Args>
    std::int32_t callInt(std::string_view classPath, std::string_view method, std::string_view signature,
                         const Args&... args) {
        const HostAnswer answer = call(HostType::Int, classPath, method, signature, {toHostArg(args)...});
        const std::int32_t* value = std::get_if<std::int32_t>(&answer.value);
        return value != nullptr ? *value : 0;
    }

    template <class... Args>
    std::int64_t callLong(std::string_view classPath, std::string_view method, std::string_view signature,
                          const Args&... args) {
        const HostAnswer answer = call(HostType::Long, classPath, method, signature, {toHostArg(args)...});
        const std::int64_t* value = std::get_if<std::int64_t>(&answer.value);
        return value != nullptr ? *value : 0;
    }

    // None when the method is missing, failed, or answered null; an empty text is a text.
    template <class... Args>
    std::optional<std::string> callString(std::string_view classPath, std::string_view method,
                                          std::string_view signature, const Args&... args) {
        HostAnswer answer = call(HostType::String, classPath, method, signature, {toHostArg(args)...});
        std::string* value = std::get_if<std::string>(&answer.value);
        return value != nullptr ? std::optional<std::string>(std::move(*value)) : std::nullopt;
    }

    // The form behind the typed calls, for callers that build the arguments at run time.
    // `expected` is the result type the caller will read.
    HostAnswer call(HostType expected, std::string_view classPath, std::string_view method,
                    std::string_view signature, std::vector<HostArg> args);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<HostCallBackend> m_backend;
    std::shared_ptr<const Observer> m_observer;
};

}  // namespace loom
