#include "service/CrossPromo.h"

CrossPromo* CrossPromo::create(int priority, const std::string& name, const std::string& imageUrl,
                               const std::string& localImagePath, const std::string& marketUrl,
                               const std::string& gameImplementationKey, const std::string& packageName) {
    CrossPromo* promo = loom::createAutoreleased<CrossPromo>();
    if (promo != nullptr) {
        promo->m_priority = priority;
        promo->m_name = name;
        promo->m_imageUrl = imageUrl;
        promo->m_localImagePath = localImagePath;
        promo->m_marketUrl = marketUrl;
        promo->m_gameImplementationKey = gameImplementationKey;
        promo->m_packageName = packageName;
    }
    return promo;
}
