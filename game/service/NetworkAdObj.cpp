#include "service/NetworkAdObj.h"

NetworkAdObj* NetworkAdObj::create(const std::string& name, int id, int priority, const std::string& type) {
    return loom::createAutoreleased<NetworkAdObj>(name, id, priority, type);
}

bool NetworkAdObj::init(const std::string& name, int id, int priority, const std::string& type) {
    m_adName = name;
    m_adID = id;
    m_adPriority = priority;
    m_adType = type;
    return true;
}
