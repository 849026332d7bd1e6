#pragma once
// The desktop backend: native handlers standing in for the host application's static methods,
// registered by class path, method name and signature. What is not registered is not found.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "loom/platform/HostCall.h"

namespace loom {

class HostCallRegistry : public HostCallBackend {
public:
    // Gets arguments already checked against the signature; answers a value of the signature's
    // return type (none for void). Runs on the calling thread, with no lock held.
    using Handler = std::function<HostValue(const std::vector<HostArg>& args)>;

    // False, with a log line naming it, when the signature is not one host calls can make.
    // A second registration of the same method replaces the first.
    bool add(std::string_view classPath, std::string_view method, std::string_view signature, Handler handler);
    void remove(std::string_view classPath, std::string_view method, std::string_view signature);
    bool contains(std::string_view classPath, std::string_view method, std::string_view signature) const;

    HostAnswer call(const HostCallRequest& request, const HostSignature& signature) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    mutable std::mutex m_mutex;
    std::map<Key, Handler> m_handlers;
};

}  // namespace loom
