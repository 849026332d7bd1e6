#pragma once
// The shirt's sewing, after its cutting; the trouser cloth comes next.

#include "stages/SewingStage.h"

class ShirtSewingScene : public SewingStage {
public:
    static ShirtSewingScene* create();
    static loom::Scene* scene();
    bool init() override;

    ShirtSewingScene() = default;
};
