#pragma once
// The trousers' sewing, after their cutting; the dress-up comes next.

#include "stages/SewingStage.h"

class SewingTrouser : public SewingStage {
public:
    static SewingTrouser* create();
    static loom::Scene* scene();
    bool init() override;

    SewingTrouser() = default;
};
