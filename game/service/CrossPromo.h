#pragma once
// One promoted game: what the promotion strip shows and opens. The texts are copies.

#include <string>

#include "loom/base/Ref.h"
#include "loom/base/RefArray.h"

class CrossPromo : public loom::Ref {
public:
    static CrossPromo* create(int priority, const std::string& name, const std::string& imageUrl,
                              const std::string& localImagePath, const std::string& marketUrl,
                              const std::string& gameImplementationKey, const std::string& packageName);
    bool init() { return true; }

    // Lower is shown first.
    virtual int getPriority() const { return m_priority; }
    virtual void setPriority(int priority) { m_priority = priority; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    virtual const std::string& getImageUrl() const { return m_imageUrl; }
    virtual void setImageUrl(const std::string& url) { m_imageUrl = url; }
    // Empty when the icon has no file of its own (a name that cannot be a file name).
    virtual const std::string& getLocalImagePath() const { return m_localImagePath; }
    virtual void setLocalImagePath(const std::string& path) { m_localImagePath = path; }
    virtual const std::string& getMarketUrl() const { return m_marketUrl; }
    virtual void setMarketUrl(const std::string& url) { m_marketUrl = url; }
    virtual const std::string& getGameImplementationKey() const { return m_gameImplementationKey; }
    virtual void setGameImplementationKey(const std::string& key) { m_gameImplementationKey = key; }
    virtual const std::string& getPackageName() const { return m_packageName; }
    virtual void setPackageName(const std::string& name) { m_packageName = name; }

private:
    int m_priority = 0;
    std::string m_name;
    std::string m_imageUrl;
    std::string m_localImagePath;
    std::string m_marketUrl;
    std::string m_gameImplementationKey;
    std::string m_packageName;
};

using CrossPromoList = loom::RefArray<CrossPromo>;
