#pragma once
// The ironing station, once for the shirt (IroningScene) and once for the trousers
// (IroningTrouser): a spray bottle flies in and each tap on it lands one wet spot on the cloth,
// three in all, while its gauge empties; then the iron slides in and every move of the held
// iron fills the bar, fading the spots and the cloth's overlay under its sole. A full bar sends
// the iron off and the stage on to the chalk outline by itself. The two scenes are this one
// class, told apart by their row of the twin table below.

#include <array>

#include "loom/base/Geometry.h"
#include "loom/base/RefArray.h"
#include "loom/base/RefPtr.h"
#include "loom/director/TouchGrab.h"
#include "loom/nodes/Sprite.h"
#include "stages/TwinStation.h"

namespace loom {
class LayerColor;
class ProgressTimer;
class Scene;
class Touch;
}  // namespace loom

// Everything in which the two ironing stages differ. Points named "cloth" are fractions of the
// cloth's own size, "background" ones fractions of the background.
struct IroningTwin {
    // When the random praise sound plays.
    enum class Praise { AfterEverySpray, WhenBottleAndIronLeave };

    const char* className;   // the scene's name in logs and the event log
    const char* screenName;  // reported to analytics
    float clothX;            // the cloth and its table, background fraction
    GarmentTint tint;
    float spotFadeIn;        // seconds for a wet spot to appear
    Praise praise;
    loom::Point ironRest;          // cloth; where the iron comes to rest when it arrives
    loom::Point glideControl;      // cloth; the second control point of the glide back
    loom::Point glideEnd;          // cloth; where a released iron glides to
    loom::Scene* (*backScene)();
    loom::Scene* (*nextScene)();

    static const IroningTwin& shirt();
    static const IroningTwin& trouser();
};

class IroningStage : public TwinStation<IroningStage, IroningTwin> {
public:
    enum State { Spraying = 1, Ironing = 2, Finished = 3 };


    void touchesBegan(const std::vector<loom::Touch*>& touches) override;
    void touchesMoved(const std::vector<loom::Touch*>& touches) override;
    void touchesEnded(const std::vector<loom::Touch*>& touches) override;

    // The steps the bottle's and the iron's animations call at their ends.
    void spray();
    void endSpray();
    void removeSprayBottle();
    void endIroning();
    void removeIron();
    void endScene();

    int getIroningState() const { return m_ironingState; }
    int getSprayCount() const { return m_sprayCount; }
    bool isIronGrabbed() const { return m_ironGrab.isGrabbed(); }
    loom::Sprite* getClothSprite() const { return m_clothSprite; }
    loom::Sprite* getClothOverlay() const { return m_clothOverlay.get(); }
    loom::Sprite* getSprayBottle() const { return m_sprayBottle; }
    loom::Sprite* getWaterGaugeLevel() const { return m_waterGaugeLevel; }
    loom::Sprite* getIron() const { return m_iron; }
    loom::LayerColor* getIronSole() const { return m_ironSole; }
    loom::Sprite* getProgressBarFrame() const { return m_progressBarFrame; }
    loom::ProgressTimer* getProgressTimer() const { return m_progressTimer; }
    const loom::RefArray<loom::Sprite>& getWaterSpots() const { return *m_waterSpots; }
    const std::array<loom::Point, 3>& getSprayPoints() const { return m_sprayPoints; }
    // The sole's rectangle in cloth space, as the ironing test sees it.
    loom::Rect soleRectInCloth() const;

    IroningStage() = default;

private:
    friend class TwinStation<IroningStage, IroningTwin>;
    static constexpr loom::MoveInFrom kNextFrom = loom::MoveInFrom::Right;
    void setContents();
    bool isBuilt() const { return m_background != nullptr && m_clothSprite != nullptr; }
    void addClothe();
    void addSprayBottle();
    void addIron();
    void keepIronBesideGauge();
    loom::Point aboveIronAtRest() const;
    void addProgressBar();
    void moveInProgressBar();
    void hideArrow();
    void ironAt(const loom::Point& touchInCloth);

    int m_ironingState = Spraying;
    loom::TouchGrab m_ironGrab;  // the finger holding the iron, if any
    loom::Point m_ironTouchOffset;
    // Plain references into this layer's tree; cleared when their node leaves it.
    loom::Sprite* m_clothSprite = nullptr;
    loom::Sprite* m_sprayBottle = nullptr;
    loom::Sprite* m_waterGaugeFrame = nullptr;
    loom::Sprite* m_waterGaugeLevel = nullptr;
    loom::Sprite* m_progressBarFrame = nullptr;
    loom::ProgressTimer* m_progressTimer = nullptr;
    loom::Sprite* m_iron = nullptr;
    loom::Sprite* m_ironLight = nullptr;
    loom::LayerColor* m_ironSole = nullptr;
    // Kept after it has been taken off the cloth.
    loom::RefPtr<loom::Sprite> m_clothOverlay;
    int m_sprayCount = 0;
    std::array<loom::Point, 3> m_sprayPoints;
    loom::RefPtr<loom::RefArray<loom::Sprite>> m_waterSpots;
};
