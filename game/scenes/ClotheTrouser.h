#pragma once
// The trousers' cloth choice, after the shirt has been sewn; only the colour is kept.

#include "scenes/ClotheScene.h"

class ClotheTrouser : public ClotheScene {
public:
    static ClotheTrouser* create();
    static loom::Scene* scene();
    bool init() override;

    ClotheTrouser() = default;
};
