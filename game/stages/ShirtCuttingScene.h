#pragma once
// The shirt's cutting, after its chalk outline.

#include "stages/CuttingStage.h"

class ShirtCuttingScene : public CuttingStage {
public:
    static ShirtCuttingScene* create();
    static loom::Scene* scene();
    bool init() override;

    ShirtCuttingScene() = default;
};
