#pragma once
// The trousers' cutting, after their chalk outline.

#include "stages/CuttingStage.h"

class CuttingTrouser : public CuttingStage {
public:
    static CuttingTrouser* create();
    static loom::Scene* scene();
    bool init() override;

    CuttingTrouser() = default;
};
