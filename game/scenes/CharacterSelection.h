#pragma once
// The first scene of the production line: three blinking children; touching one records the
// character and moves on to the shirt cloth. It also asks for the start-of-game interstitial.

#include "scenes/BaseScene.h"

class CharacterSelection : public BaseScene {
public:
    static CharacterSelection* create();
    static loom::Scene* scene();
    bool init() override;

    void onGirlSelected(loom::Ref* sender);
    void onBoyBlackSelected(loom::Ref* sender);
    void onBoyWhiteSelected(loom::Ref* sender);
    void nextBtnPressed(loom::Ref* sender) override;
    void prevBtnPressed(loom::Ref* sender) override;
    // 1 s after building: the voice line and the blinking of the girl and the white boy.
    void startupCallback();
    // 0.75 s after building.
    void AdsDelayCallback();

    loom::MenuItemImage* getGirlButton() const { return m_girlButton; }
    loom::MenuItemImage* getBoyBlackButton() const { return m_boyBlackButton; }
    loom::MenuItemImage* getBoyWhiteButton() const { return m_boyWhiteButton; }

    CharacterSelection() = default;

private:
    void setContents();
    void selectCharacter(int code);

    loom::Size m_size;
    loom::MenuItemImage* m_girlButton = nullptr;  // in this layer's tree
    loom::MenuItemImage* m_boyBlackButton = nullptr;
    loom::MenuItemImage* m_boyWhiteButton = nullptr;
};
