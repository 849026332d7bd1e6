#pragma once
// The cloth choice before each garment: a work table, the cloth picker board, a banner with a
// voice line, and the chosen cloth flying onto the table in its colour. The shirt scene
// (ClotheSelection) and the trouser scene (ClotheTrouser) are this one class, told apart by
// their row of the twin table below.

#include "loom/base/RefPtr.h"
#include "overlays/GridLayer.h"
#include "scenes/BaseScene.h"

class SoundManager;

// Everything in which the two cloth scenes differ.
struct ClotheTwin {
    enum class Choice { ShirtCloth, TrouserColor };

    const char* className;   // the scene's name in logs and the event log
    const char* screenName;  // reported to analytics
    bool setsPhotoMode;      // sets the game state's photo mode to -1
    Choice choice;           // what a pick records in the player
    const char* banner;
    void (SoundManager::*voiceLine)();
    // The neighbours; null while that stage is not part of the build.
    loom::Scene* (*nextScene)();
    loom::Scene* (*backScene)();

    static const ClotheTwin& shirt();
    static const ClotheTwin& trouser();
};

class ClotheScene : public BaseScene {
public:
    // The picker's selector.
    void clotheSelected(BaseItem* item);
    // 0.7 s after building: the banner passes and the voice line plays.
    void startupCallback();
    void nextBtnPressed(loom::Ref* sender) override;
    void prevBtnPressed(loom::Ref* sender) override;

    const ClotheTwin& twin() const { return *m_twin; }
    GridLayer* getPicker() const { return m_picker.get(); }
    loom::Sprite* getClothSprite() const { return m_clothSprite; }

    ClotheScene() = default;

protected:
    bool initTwin(const ClotheTwin& twin);

private:
    void setBackground();
    void addRacks();
    void setContents();

    const ClotheTwin* m_twin = nullptr;
    loom::RefPtr<GridLayer> m_picker;
    loom::Sprite* m_clothSprite = nullptr;  // in this layer's tree once made
};
