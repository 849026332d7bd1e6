#pragma once
// The host-call backend of a real JVM: static methods looked up by class path, name and
// signature through the app's class loader, called with Java strings built from UTF-16.

#include "loom/platform/HostCall.h"

namespace loom::jni {

// Works on any thread (attaching it when needed). Leaves no exception pending and no local
// reference behind: a failed lookup is "not found", a call that throws is found with no value,
// and its exception is logged.
class JniHostCallBackend : public HostCallBackend {
public:
    HostAnswer call(const HostCallRequest& request, const HostSignature& signature) override;
};

}  // namespace loom::jni
