#pragma once
// The built-in catalogue: one list per kind of item, in catalogue order.

#include "loom/base/RefArray.h"
#include "shell/BaseItem.h"

using ItemList = loom::RefArray<BaseItem>;

class DataProvider {
public:
    static ItemList* getClotheData();
    static ItemList* getThreadData();
    static ItemList* getShirtsData();
    static ItemList* getPentsData();
    static ItemList* getShoesData();
    static ItemList* getCostumesData();
    static ItemList* getAdOnData();
    static ItemList* getSoundsData();
};
