#pragma once
// The built-in catalogue: one list per kind of item, in catalogue order.

#include "ads/ChartboostX.h"
#include "loom/base/RefArray.h"
#include "shell/BaseItem.h"

using ItemList = loom::RefArray<BaseItem>;

class DataProvider : public ChartboostXDelegate {
public:
    // Chartboost may always ask for and show its interstitials; the rest is logged.
    bool shouldRequestInterstitial(const std::string& location) override;
    bool shouldDisplayInterstitial(const std::string& location) override;
    void didCacheInterstitial(const std::string& location) override;
    void didFailToLoadInterstitial(const std::string& location) override;

    static ItemList* getClotheData();
    static ItemList* getThreadData();
    static ItemList* getShirtsData();
    static ItemList* getPentsData();
    static ItemList* getShoesData();
    static ItemList* getCostumesData();
    static ItemList* getAdOnData();
    static ItemList* getSoundsData();
};
