/*
 * Carries calls from the engine to the host through one shared, replaceable backend. A call is
 * checked against its signature, handed to the backend, shown to the observer and finally checked
 * for the type of its value. The mutex guards the pointers m_backend and m_observer; the backend
 * and the observer run outside it.
 */
#include <cassert>

#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/platform/HostCall.h"

namespace loom {

namespace {

// Backend in use until another is set. It gives the same empty answer that HostCalls::call returns
// for a method not found.
class NothingFound final : public HostCallBackend {
public:
    HostAnswer call(const HostCallRequest&, const HostSignature&) override { return {}; }
};

std::shared_ptr<HostCallBackend> defaultBackend() {
    static const std::shared_ptr<HostCallBackend> backend = std::make_shared<NothingFound>();
    return backend;
}

void reportMismatch(const HostCallRequest& request, const std::string& mismatch) {
    const std::string text = formatString("host call %s.%s %s: %s", request.classPath.c_str(),
                                          request.method.c_str(), request.signature.c_str(), mismatch.c_str());
    log("%s", text.c_str());
    messageBox(text, "Assert error");
    // A string literal is never null, so this fails whenever asserts are on; with NDEBUG the
    // caller goes on to return an empty answer.
    assert(!"host call does not fit its signature");
}

}  // namespace

HostCalls& HostCalls::shared() {
    static HostCalls calls;
    return calls;
}

HostCalls::HostCalls() : m_backend(defaultBackend()) {}

std::shared_ptr<HostCallBackend> HostCalls::setBackend(std::shared_ptr<HostCallBackend> backend) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::shared_ptr<HostCallBackend> previous = std::move(m_backend);
    // Null brings the default backend back, so call() can use m_backend without a null test.
    m_backend = backend ? std::move(backend) : defaultBackend();
    return previous;
}

std::shared_ptr<HostCallBackend> HostCalls::backend() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backend;
}

HostCalls::Observer HostCalls::setObserver(Observer observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Observer previous = m_observer ? *m_observer : Observer();
    // Held by shared pointer so that call() copies just a pointer under the lock, and a running
    // observer outlives its replacement.
    m_observer = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
    return previous;
}

HostAnswer HostCalls::call(HostType expected, std::string_view classPath, std::string_view method,
                           std::string_view signature, std::vector<HostArg> args) {
    HostCallRecord record;
    record.classPath = classPath;
    record.method = method;
    record.signature = signature;
    record.args = std::move(args);

    const std::string mismatch = hostCallMismatch(signature, record.args, expected);
    if (!mismatch.empty()) {
        reportMismatch(record, mismatch);
        return {};
    }
    // Dereferenced unchecked below, which relies on the mismatch test having refused signatures
    // that do not parse.
    const std::optional<HostSignature> parsed = parseHostSignature(signature);

    std::shared_ptr<HostCallBackend> backend;
    std::shared_ptr<const Observer> observer;
    {
        // Copied out so that a backend or observer may itself make host calls or swap backends.
        std::lock_guard<std::mutex> lock(m_mutex);
        backend = m_backend;
        observer = m_observer;
    }
    HostAnswer answer = backend->call(record, *parsed);
    // Filled in before the observer gets the record. It is shown calls that found nothing, but not
    // those refused as mismatches.
    record.found = answer.found;
    if (observer) {
        (*observer)(record);
    }
    if (!answer.found) {
        return {};
    }
    // No value from a found method is a failed call (the host threw): the neutral result.
    if (!std::holds_alternative<std::monostate>(answer.value) && !hostValueFits(answer.value, expected)) {
        log("host call %s.%s %s: the host answered a value of another type; using the neutral result",
            record.classPath.c_str(), record.method.c_str(), record.signature.c_str());
        answer.value = std::monostate{};
    }
    return answer;
}

}  // namespace loom
