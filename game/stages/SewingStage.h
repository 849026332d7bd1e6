#pragma once
// The sewing station: the cut garment lies on the sewing machine, the thread picker stands
// beside it. Each press of the wheel button slides the garment under the needle, bobs the
// needle, turns the wheel and sews one of the four seams in the thread colour chosen at the
// press. After the fourth seam the next button shows. The shirt (ShirtSewingScene) and the
// trousers (SewingTrouser) are this one class, told apart by their row of the twin table below.

#include <array>
#include <span>

#include "loom/base/Color.h"
#include "loom/base/Geometry.h"
#include "loom/base/RefPtr.h"
#include "overlays/GridLayer.h"
#include "stages/GarmentQuarters.h"
#include "stages/TwinStation.h"

namespace loom {
class Menu;
class MenuItemImage;
}  // namespace loom

// One straight move of the garment's centre, as fractions of the machine base.
struct GarmentMove {
    loom::Point to;
    float seconds = 0.0f;
    bool keepsPressX = false;  // x is where the garment was at the press, not to.x
};

// How the garment travels for one seam: to its start under the needle, then (with the machine
// running) along the seam.
struct SeamRun {
    GarmentMove approach;
    std::span<const GarmentMove> along;
};

struct ThreadLine {
    const char* picture;
    loom::Point position;  // fraction of the garment
};

// Everything in which the two sewing scenes differ.
struct SewingTwin {
    const char* className;   // the scene's name in logs and the event log
    const char* screenName;  // reported to analytics
    loom::Point table;       // the table cloth, fraction of the background
    float tableScale;
    loom::Point machineBase;  // fraction of the background
    const char* garment;
    float garmentScale;
    // The garment is shown `stageFit` times smaller than garmentScale, and every place a seam's
    // run moves it to is drawn `runFit` times nearer the needle: the runs swing the garment's
    // centre from the frame's top to its bottom, so at full size it would leave the machine and
    // the frame. At these fits each run's path under the needle stays on the garment, and the
    // garment on the machine inside a 4:3 frame.
    float stageFit;
    float runFit;
    GarmentTint tint;
    ByQuarter<ThreadLine> lines;
    ByQuarter<SeamRun> runs;
    // The neighbours; null while that station is not part of the build.
    loom::Scene* (*nextScene)();
    loom::Scene* (*backScene)();

    static const SewingTwin& shirt();
    static const SewingTwin& trouser();
};

class SewingStage : public TwinStation<SewingStage, SewingTwin> {
public:
    // The seam each press sews, by the step counter.
    static constexpr std::array<Quarter, 4> kStitchOrder = {Quarter::TopLeft, Quarter::BottomLeft,
                                                            Quarter::BottomRight, Quarter::TopRight};
    static constexpr loom::Point kNeedleRest{0.825f, 0.45f};

    // Where the garment's centre goes for a place of a seam's run, given as a fraction of the
    // machine's base: drawn runFit times nearer the needle.
    loom::Point onRun(const loom::Point& fraction) const;

    // The picker's selector.
    void threadSelected(BaseItem* item);
    void machineButtonCallback(loom::Ref* sender);
    // From the garment's moves, once it is under the needle.
    void startMachine();
    // When the wheel has turned: the button comes back, a praise sound, the completion check.
    void enableTouch();

    int getStitchStep() const { return m_stitchStep; }
    const loom::Color3B& getThreadColor() const { return m_threadColor; }
    GridLayer* getThreadPicker() const { return m_threadPicker.get(); }
    loom::Sprite* getMachineBase() const { return m_machineBase; }
    loom::Sprite* getNeedle() const { return m_needle; }
    loom::Sprite* getMachineTop() const { return m_machineTop; }
    loom::MenuItemImage* getMachineButton() const { return m_machineButton; }
    loom::Sprite* getGarment() const { return m_garment; }
    loom::Sprite* getThreadLine(Quarter q) const { return m_threadLines[q]; }
    bool isLineSewn(Quarter q) const { return m_isLineSewn[q]; }
    // A position given as fractions of the machine base, in its space.
    loom::Point onBase(const loom::Point& fraction) const;

    SewingStage() = default;

private:
    friend class TwinStation<SewingStage, SewingTwin>;
    static constexpr loom::MoveInFrom kNextFrom = loom::MoveInFrom::Bottom;
    void setContents();
    bool isBuilt() const { return m_background != nullptr; }
    void addSewingMachine();
    void addRacks();
    void pulseButton();

    int m_stitchStep = 0;
    // Plain references into this layer's tree.
    loom::RefPtr<GridLayer> m_threadPicker;
    loom::Sprite* m_machineBase = nullptr;
    loom::Sprite* m_needle = nullptr;
    loom::Sprite* m_machineTop = nullptr;
    loom::MenuItemImage* m_machineButton = nullptr;
    loom::Sprite* m_garment = nullptr;
    ByQuarter<loom::Sprite*> m_threadLines;
    loom::Color3B m_threadColor = loom::Color3B::white();
    ByQuarter<bool> m_isLineSewn;
    loom::Menu* m_machineMenu = nullptr;
};
