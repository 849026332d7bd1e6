#pragma once
// One ad network of a placement, as the configuration service sent it.

#include <string>

#include "loom/base/Ref.h"
#include "loom/base/RefArray.h"

class NetworkAdObj : public loom::Ref {
public:
    // `id` is the entry's 0-based position in its placement's array as sent.
    static NetworkAdObj* create(const std::string& name, int id, int priority, const std::string& type);
    bool init(const std::string& name, int id, int priority, const std::string& type);

    virtual const std::string& getAdName() const { return m_adName; }
    virtual void setAdName(const std::string& name) { m_adName = name; }
    virtual int getAdID() const { return m_adID; }
    virtual void setAdID(int id) { m_adID = id; }
    virtual int getAdPriority() const { return m_adPriority; }
    virtual void setAdPriority(int priority) { m_adPriority = priority; }
    // "Interstitial", "Banner" or "Video".
    virtual const std::string& getAdType() const { return m_adType; }
    virtual void setAdType(const std::string& type) { m_adType = type; }

private:
    std::string m_adName;
    int m_adID = 0;
    int m_adPriority = 0;
    std::string m_adType;
};

using NetworkAdList = loom::RefArray<NetworkAdObj>;
