#pragma once
// The test backend: records every call with its arguments and answers what the test set up.

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "loom/platform/HostCall.h"

namespace loom {

// Not thread-safe: tests call it from one thread.
class HostCallRecorder : public HostCallBackend {
public:
    HostAnswer call(const HostCallRequest& request, const HostSignature& signature) override;

    // What (class, method, signature) answers; it is found from then on.
    void setAnswer(std::string_view classPath, std::string_view method, std::string_view signature,
                   HostValue value);
    // The host lacks this method.
    void setMissing(std::string_view classPath, std::string_view method, std::string_view signature);
    // Whether a method that was not set up is found (answering its neutral value); on by default.
    // Off, the recorder is a host that lacks every method.
    void setFindsUnconfigured(bool finds) { m_findsUnconfigured = finds; }

    const std::vector<HostCallRecord>& calls() const { return m_calls; }
    std::vector<HostCallRecord> callsTo(std::string_view method) const;
    // Forgets the calls, keeps the set-up.
    void clearCalls() { m_calls.clear(); }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        bool found = true;
        HostValue value;
    };

    std::map<Key, Entry> m_entries;
    std::vector<HostCallRecord> m_calls;
    bool m_findsUnconfigured = true;
};

}  // namespace loom
