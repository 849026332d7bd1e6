#pragma once
// The child's current selections. The item references are plain: the catalogue lists that
// own the items live for the whole process.

#include "loom/base/RefArray.h"
#include "loom/base/RefPtr.h"
#include "shell/BaseItem.h"

class Player : public BaseItem {
public:
    static Player* create();
    bool init();

    // Forgets the dress-up choices (the main menu and the dress-up scene start afresh).
    void clearDressUp();

    Clothe* m_shirtCloth = nullptr;
    loom::Color3B m_trouserColor{0, 0, 0};
    Costumes* m_costume = nullptr;
    Pents* m_pents = nullptr;
    Shirt* m_shirt = nullptr;
    Shoes* m_shoes = nullptr;
    loom::RefPtr<loom::RefArray<AdOns>> m_placedAdOns;
    int m_character = 0;  // 1 black boy, 2 girl, 3 white boy; 0 until chosen

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using BaseItem::init;
};
