#pragma once
// The trousers' chalk outline, after ironing.

#include "stages/OutlineStage.h"

class OutlineTrouser : public OutlineStage {
public:
    static OutlineTrouser* create();
    static loom::Scene* scene();
    bool init() override;

    OutlineTrouser() = default;
};
