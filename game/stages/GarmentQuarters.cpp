#include "stages/GarmentQuarters.h"

#include "loom/base/Color.h"
#include "shell/GameManager.h"

const char* quarterName(Quarter quarter) {
    switch (quarter) {
    case Quarter::TopLeft: return "top left";
    case Quarter::TopRight: return "top right";
    case Quarter::BottomLeft: return "bottom left";
    case Quarter::BottomRight: return "bottom right";
    }
    return "?";
}

bool garmentColor(GarmentTint tint, loom::Color3B& color) {
    const Player* player = GameManager::sharedGameManager()->m_player.get();
    color = loom::Color3B(255, 255, 255);
    if (tint == GarmentTint::TrouserColor) {
        color = player->m_trouserColor;
        return true;
    }
    if (player->m_shirtCloth == nullptr) {
        return false;
    }
    color = player->m_shirtCloth->getColor();
    return true;
}
