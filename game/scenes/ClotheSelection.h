#pragma once
// The shirt's cloth choice, after character selection.

#include "scenes/ClotheScene.h"

class ClotheSelection : public ClotheScene {
public:
    static ClotheSelection* create();
    static loom::Scene* scene();
    bool init() override;

    ClotheSelection() = default;
};
