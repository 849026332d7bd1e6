#pragma once
// Service answers for the tests, built from parts so that each case shows what it changes.

#include <string>
#include <vector>

namespace servicetest {

inline std::string gameEntry(const std::string& name, int priority, const std::string& iconUrl,
                             const std::string& key = "") {
    return R"({"priority":)" + std::to_string(priority) + R"(,"gameImpl":{"gameImplementationName":")" + name +
           R"(","icon":")" + iconUrl + R"(","link":"market://details?id=com.example.)" + name +
           R"(","gameImplementationKey":")" + key + R"(","packageName":"com.example.)" + name + R"("}})";
}

inline std::string crossPromo(const std::vector<std::string>& entries) {
    std::string list;
    for (const auto& entry : entries) {
        list += (list.empty() ? "" : ",") + entry;
    }
    return R"({"crossPromoDetails":[)" + list + "]}";
}

inline std::string placement(const std::string& tag, const std::string& networks) {
    return R"({"adPlacementTag":")" + tag + R"(","adPriorities":[)" + networks + "]}";
}

inline std::string network(const std::string& name, const std::string& type, int priority) {
    return R"({"adNetworkName":")" + name + R"(","adTypeTag":")" + type + R"(","priority":)" +
           std::to_string(priority) + "}";
}

// The members of a root object, each already "key":value; empty parts are left out.
inline std::string rootObject(const std::vector<std::string>& members) {
    std::string text;
    for (const auto& member : members) {
        if (!member.empty()) {
            text += (text.empty() ? "" : ",") + member;
        }
    }
    return "{" + text + "}";
}

inline const std::string kLaunchPlacement =
    placement("at_launch", network("ADMOB", "Interstitial", 2) + "," + network("CHARTBOOST", "Interstitial", 1) +
                               "," + network("ADMOB", "Banner", 1));
inline const std::string kEndPlacement = placement("at_end", network("REVMOB", "Interstitial", 1));
inline const std::string kGoodPlacements = R"("adPlacementPriorities":[)" + kLaunchPlacement + "," + kEndPlacement + "]";
inline const char* const kLaunchAds = "at_launch=[ADMOB#0/2/Interstitial,CHARTBOOST#1/1/Interstitial,ADMOB#2/1/Banner]";
inline const std::string kGoodAds = std::string("ads:at_end=[REVMOB#0/1/Interstitial];") + kLaunchAds;

// Keys of other games: the answer carries them, the log must not.
inline const char* const kAlphaKey = "a1a1a1a1-0000-4000-8000-000000000001";
inline const char* const kBetaKey = "b2b2b2b2-0000-4000-8000-000000000002";

// The cached last good answer every exchange case starts from.
inline std::string cachedAnswer(const std::string& iconBase) {
    return rootObject({R"("adPlacementPriorities":[)" + placement("at_mid", network("CACHED", "Interstitial", 1)) + "]",
                       R"("crossPromo":)" + crossPromo({gameEntry("CachedGame", 7, iconBase + "/icons/CachedGame")})});
}
inline const char* const kCachedAds = "ads:at_mid=[CACHED#0/1/Interstitial]";

}  // namespace servicetest
