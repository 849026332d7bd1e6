#pragma once
// The shirt's ironing, after its cloth has been chosen.

#include "stages/IroningStage.h"

class IroningScene : public IroningStage {
public:
    static IroningScene* create();
    static loom::Scene* scene();
    bool init() override;

    IroningScene() = default;
};
