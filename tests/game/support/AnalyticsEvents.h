#pragma once
// The analytics events a recording host received, as (category, action, label) triples.

#include <string>
#include <variant>
#include <vector>

#include "loom/platform/HostCallRecorder.h"

namespace game::test {

inline std::vector<std::vector<std::string>> analyticsEventsOf(const loom::HostCallRecorder& host) {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : host.callsTo("GASendEvent")) {
        std::vector<std::string> triple;
        for (const auto& arg : call.args) {
            triple.push_back(std::get<std::string>(arg));
        }
        out.push_back(triple);
    }
    return out;
}

}  // namespace game::test
