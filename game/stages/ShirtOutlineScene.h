#pragma once
// The shirt's chalk outline, after ironing.

#include "stages/OutlineStage.h"

class ShirtOutlineScene : public OutlineStage {
public:
    static ShirtOutlineScene* create();
    static loom::Scene* scene();
    bool init() override;

    ShirtOutlineScene() = default;
};
