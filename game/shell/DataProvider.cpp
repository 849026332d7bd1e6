/*
 * Makes each catalogue list from a prefix, a count and a small factory for the kind. Nothing is
 * cached: each call builds a new list of new items, so a caller that wants to keep an item's state
 * must keep its list. The generated name also serves as the image base name, so prefix and number
 * decide which files an item loads. The remaining methods answer Chartboost's questions and log
 * its reports.
 */
#include "shell/DataProvider.h"

#include <string>

#include "loom/base/Log.h"

namespace {

using loom::Color3B;

// Numbers are not padded: "cloth" and 3 give "cloth_3".
std::string itemName(const char* prefix, int n) { return std::string(prefix) + "_" + std::to_string(n); }

// Builds the list "prefix_1" ... "prefix_count" with the kind's factory.
template <class Make>
ItemList* buildList(const char* prefix, int count, Make make) {
    ItemList* list = ItemList::create();
    // Numbering starts at 1 to give names from "prefix_1"; a count of 0 gives an empty list.
    for (int n = 1; n <= count; ++n) {
        list->addObject(make(itemName(prefix, n), n));
    }
    return list;
}

// cloth_n takes entry n - 1, so cloth_3 is {223, 17, 167}. The table must have at least as many
// entries as the count in getClotheData, now eight; a higher count alone would read past its end.
constexpr Color3B kClothColors[] = {{255, 0, 0},  {0, 255, 24},  {223, 17, 167},  {0, 30, 255},
                                    {234, 255, 0}, {123, 17, 223}, {145, 150, 150}, {255, 66, 0}};
// Nine entries for nine threads, under the same rule. Equal numbers do not mean equal colours:
// {255, 66, 0} is thread_6 but cloth_8.
constexpr Color3B kThreadColors[] = {{255, 0, 0},   {16, 171, 176}, {0, 36, 255}, {119, 68, 236}, {220, 27, 255},
                                     {255, 66, 0},  {245, 241, 0},  {0, 230, 0},  {0, 0, 0}};
constexpr Color3B kRed{255, 0, 0};
constexpr Color3B kBlack{0, 0, 0};

}  // namespace

ItemList* DataProvider::getClotheData() {
    return buildList("cloth", 8, [](const std::string& name, int n) -> BaseItem* {
        return Clothe::create(name, "Clothe", name, kClothColors[n - 1]);
    });
}

ItemList* DataProvider::getThreadData() {
    return buildList("thread", 9, [](const std::string& name, int n) -> BaseItem* {
        return Thread::create(name, "Thread", name, kThreadColors[n - 1]);
    });
}

// The number is ignored, as in the lists below: one colour serves the whole kind.
ItemList* DataProvider::getShirtsData() {
    return buildList("shirt", 15, [](const std::string& name, int) -> BaseItem* {
        return Shirt::create(name, "Shirts", name, kRed);
    });
}

ItemList* DataProvider::getPentsData() {
    return buildList("pents", 15, [](const std::string& name, int) -> BaseItem* {
        return Pents::create(name, "Pents", name, kBlack);
    });
}

ItemList* DataProvider::getShoesData() {
    return buildList("shoes", 12, [](const std::string& name, int) -> BaseItem* {
        return Shoes::create(name, "Shoes", name, kRed);
    });
}

ItemList* DataProvider::getCostumesData() {
    return buildList("costumes", 10, [](const std::string& name, int) -> BaseItem* {
        return Costumes::create(name, "Costumes", name, kBlack);
    });
}

// The prefix "adson" ends up in the file names, while "AdsOn" is only the category. Each add-on
// starts visible at the default point.
ItemList* DataProvider::getAdOnData() {
    return buildList("adson", 29, [](const std::string& name, int) -> BaseItem* {
        return AdOns::create(name, "AdsOn", name, kBlack, loom::Point(), true);
    });
}

// GameManager draws from this list by its count, so a seventh sound needs only a higher count and
// its file.
ItemList* DataProvider::getSoundsData() {
    return buildList("sound", 6, [](const std::string& name, int) -> BaseItem* {
        return Sound::create(name, "Sound", name, loom::Point());
    });
}

bool DataProvider::shouldRequestInterstitial(const std::string&) { return true; }
bool DataProvider::shouldDisplayInterstitial(const std::string&) { return true; }
void DataProvider::didCacheInterstitial(const std::string&) { loom::logLine("Chartboost : Interstitial cached"); }
// The failure is only logged; no new request is made from here.
void DataProvider::didFailToLoadInterstitial(const std::string&) {
    loom::logLine("Chartboost failed to load interstitial");
}
