#pragma once
// The ad networks of each placement, by placement tag ("at_launch", "at_mid", "at_end").
// Retains its lists; a tag stored again replaces its list.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"
#include "service/NetworkAdObj.h"

class AdPlacementDictionary : public loom::Ref {
public:
    static AdPlacementDictionary* create() { return loom::createAutoreleased<AdPlacementDictionary>(); }
    bool init() { return true; }

    void setObject(NetworkAdList* list, const std::string& tag) { m_lists[tag] = list; }
    // Null when the tag was never stored.
    NetworkAdList* objectForKey(const std::string& tag) const {
        const auto found = m_lists.find(tag);
        return found != m_lists.end() ? found->second.get() : nullptr;
    }
    std::size_t count() const { return m_lists.size(); }
    // In tag order.
    std::vector<std::string> allKeys() const {
        std::vector<std::string> keys;
        for (const auto& entry : m_lists) {
            keys.push_back(entry.first);
        }
        return keys;
    }

private:
    std::map<std::string, loom::RefPtr<NetworkAdList>> m_lists;
};
