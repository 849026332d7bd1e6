#pragma once
// The chalk outline station, once for the shirt (ShirtOutlineScene) and once for the trousers
// (OutlineTrouser): the ironed cloth with four dotted guides, one a quarter of the pattern. A tap
// on the chalk button brings the chalk; dragged onto a guide it draws that quarter by itself
// while touch is off, and the chalked line fades in where the guide fades out. After the fourth
// quarter the next button shows. The two scenes are this one class, told apart by their row of
// the twin table below.

#include <array>

#include "loom/base/Geometry.h"
#include "loom/director/TouchGrab.h"
#include "stages/TwinStation.h"

namespace loom {
class Menu;
class MenuItemImage;
class Scene;
class Sprite;
class Touch;
}  // namespace loom

// One leg of a chalk path, 1 s long: a curve through two control points to `end`, or, for a
// twin that draws straight, a move to `end`. Background fractions.
struct ChalkLeg {
    loom::Point control1{};
    loom::Point control2{};
    loom::Point end{};
};

// A straight chalk segment between two quarters (shirt only).
struct ChalkSideLine {
    loom::Point place;  // cloth fraction
    float rotation;
    float scale;
};

// One quarter of the pattern: its pictures, where they lie and the path that chalks it.
struct ChalkQuarter {
    const char* guide;  // the dotted guide, fully shown at first
    const char* line;   // the chalked line, shown when drawn; also the quarter's target
    loom::Point place;  // guide and line, cloth fraction
    loom::Point start;  // background fraction, reached in 0.25 s
    int legs;           // used entries of `path`
    ChalkLeg path[3];
    float backTime;     // the move back to the resting place
    float fadeTime;     // line in, guide out
    int sideLine;       // the side line faded in with it, -1 for none
};

// Everything in which the two outline stages differ. Quarters go top left, top right, bottom
// left, bottom right: the order targets are tried in.
struct OutlineTwin {
    enum class Shape { Curves, StraightLines };

    const char* className;   // the scene's name in logs and the event log
    const char* screenName;  // reported to analytics
    GarmentTint tint;
    Shape shape;
    ChalkQuarter quarters[4];
    const ChalkSideLine* sideLines;  // four (left, right, top, bottom), or none
    const char* sideLinePicture;
    loom::Scene* (*backScene)();
    loom::Scene* (*nextScene)();

    static const OutlineTwin& shirt();
    static const OutlineTwin& trouser();
};

class OutlineStage : public TwinStation<OutlineStage, OutlineTwin> {
public:

    void touchesBegan(const std::vector<loom::Touch*>& touches) override;
    void touchesMoved(const std::vector<loom::Touch*>& touches) override;
    void touchesEnded(const std::vector<loom::Touch*>& touches) override;

    void chalkButtonCallback(loom::Ref* sender);
    void showPointingArrow();
    // At the end of every chalk path.
    void enableTouch();

    loom::MenuItemImage* getChalkButton() const { return m_chalkButton; }
    loom::Sprite* getChalk() const { return m_chalk; }
    loom::Sprite* getClothSprite() const { return m_clothSprite; }
    loom::Sprite* getChalkLine(int quarter) const { return m_chalkLines[quarter]; }
    loom::Sprite* getDottedGuide(int quarter) const { return m_dottedGuides[quarter]; }
    // Null for a twin without side lines.
    loom::Sprite* getSideLine(int index) const { return m_sideLines[index]; }
    bool isCornerDone(int quarter) const { return m_cornerDone[quarter]; }
    bool isChalkGrabbed() const { return m_chalkGrab.isGrabbed(); }
    bool isArrowMoved() const { return m_arrowMoved; }
    // The rectangle a quarter's target takes in background space, as the drawing test sees it.
    loom::Rect targetRect(int quarter) const;

    OutlineStage() = default;

private:
    friend class TwinStation<OutlineStage, OutlineTwin>;
    static constexpr loom::MoveInFrom kNextFrom = loom::MoveInFrom::Right;
    void setContents();
    bool isBuilt() const { return m_background != nullptr && m_clothSprite != nullptr; }
    void addClothe();
    void addChalkButton();
    void drawQuarter(int quarter);
    loom::Point restingPlace() const;

    // Plain references into this layer's tree.
    loom::MenuItemImage* m_chalkButton = nullptr;
    loom::Menu* m_chalkMenu = nullptr;
    loom::Sprite* m_clothSprite = nullptr;
    std::array<loom::Sprite*, 4> m_chalkLines{};
    std::array<loom::Sprite*, 4> m_dottedGuides{};
    std::array<loom::Sprite*, 4> m_sideLines{};
    loom::Sprite* m_chalk = nullptr;  // null until the chalk button is first tapped
    loom::TouchGrab m_chalkGrab;      // the finger holding the chalk, if any
    std::array<bool, 4> m_cornerDone{};
    bool m_arrowMoved = false;
};
