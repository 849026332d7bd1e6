/*
 * Answers host calls with registered handlers, looked up by class path, method and signature. add
 * refuses a signature that does not parse or an empty handler, so what call finds can be invoked.
 * m_mutex guards m_handlers and is released before a handler runs.
 */
#include "loom/platform/HostCallRegistry.h"

#include "loom/base/Log.h"

namespace loom {

namespace {

// Copies the views into strings, so a stored key does not depend on the caller's text staying
// alive.
std::tuple<std::string, std::string, std::string> keyOf(std::string_view classPath, std::string_view method,
                                                        std::string_view signature) {
    return {std::string(classPath), std::string(method), std::string(signature)};
}

}  // namespace

bool HostCallRegistry::add(std::string_view classPath, std::string_view method, std::string_view signature,
                           Handler handler) {
    std::string error;
    if (!parseHostSignature(signature, &error)) {
        // A string_view need not end in a null character, hence the explicit lengths.
        log("host handler %.*s.%.*s not registered: %s", static_cast<int>(classPath.size()), classPath.data(),
            static_cast<int>(method.size()), method.data(), error.c_str());
        return false;
    }
    if (!handler) {
        log("host handler %.*s.%.*s not registered: no handler", static_cast<int>(classPath.size()),
            classPath.data(), static_cast<int>(method.size()), method.data());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second add with the same key replaces the first handler; another signature of the same
    // method gets its own entry.
    m_handlers[keyOf(classPath, method, signature)] = std::move(handler);
    return true;
}

void HostCallRegistry::remove(std::string_view classPath, std::string_view method, std::string_view signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.erase(keyOf(classPath, method, signature));
}

bool HostCallRegistry::contains(std::string_view classPath, std::string_view method,
                                std::string_view signature) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handlers.count(keyOf(classPath, method, signature)) != 0;
}

// The parsed signature is ignored because its text is already part of the key.
HostAnswer HostCallRegistry::call(const HostCallRequest& request, const HostSignature&) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_handlers.find(keyOf(request.classPath, request.method, request.signature));
        if (it == m_handlers.end()) {
            return {};
        }
        // Copied so that a handler may register or remove handlers, or make host calls itself.
        handler = it->second;
    }
    // Runs on the copy, so a remove from another thread does not stop a handler already picked.
    // The type of its value is checked in HostCalls::call, not here.
    return HostAnswer{true, handler(request.args)};
}

}  // namespace loom
