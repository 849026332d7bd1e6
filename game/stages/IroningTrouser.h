#pragma once
// The trousers' ironing, after their cloth has been chosen.

#include "stages/IroningStage.h"

class IroningTrouser : public IroningStage {
public:
    static IroningTrouser* create();
    static loom::Scene* scene();
    bool init() override;

    IroningTrouser() = default;
};
