/*
 * Answers host calls from a table of prepared results and keeps a record of each one. Entries are
 * keyed by class path, method and signature together, so overloads are configured separately. For
 * the same key, the later of setAnswer and setMissing wins.
 */
#include "loom/platform/HostCallRecorder.h"

namespace loom {

namespace {

HostValue neutralValue(HostType type) {
    switch (type) {
        case HostType::Boolean: return HostBoolean{};
        case HostType::Int: return std::int32_t{0};
        case HostType::Long: return std::int64_t{0};
        case HostType::Void:
        case HostType::String: break;
    }
    return std::monostate{};
}

}  // namespace

HostAnswer HostCallRecorder::call(const HostCallRequest& request, const HostSignature& signature) {
    HostAnswer answer;
    const auto it = m_entries.find(Key{request.classPath, request.method, request.signature});
    if (it != m_entries.end()) {
        answer.found = it->second.found;
        answer.value = it->second.value;
    } else {
        // With m_findsUnconfigured set, an unknown method of signature ()J is found and answers a
        // 64-bit 0; a void or string result gives monostate.
        answer.found = m_findsUnconfigured;
        answer.value = neutralValue(signature.result);
    }
    // A method that is not found carries no value, whichever branch filled it in.
    if (!answer.found) {
        answer.value = std::monostate{};
    }
    HostCallRecord record;
    // Assigns just the request part of the record; found is added separately.
    static_cast<HostCallRequest&>(record) = request;
    record.found = answer.found;
    m_calls.push_back(std::move(record));
    return answer;
}

void HostCallRecorder::setAnswer(std::string_view classPath, std::string_view method, std::string_view signature,
                                 HostValue value) {
    m_entries[Key{std::string(classPath), std::string(method), std::string(signature)}] = Entry{true, std::move(value)};
}

void HostCallRecorder::setMissing(std::string_view classPath, std::string_view method, std::string_view signature) {
    m_entries[Key{std::string(classPath), std::string(method), std::string(signature)}] = Entry{false, {}};
}

std::vector<HostCallRecord> HostCallRecorder::callsTo(std::string_view method) const {
    std::vector<HostCallRecord> matching;
    for (const HostCallRecord& record : m_calls) {
        // Matches on the name alone, so overloads and like-named methods of other classes come
        // back together, in call order.
        if (record.method == method) {
            matching.push_back(record);
        }
    }
    return matching;
}

}  // namespace loom
