#pragma once
// The cutting station: the garment lies on the table with four chalk-marked pieces around it;
// the scissors come in at a button, and once dragged onto an uncut piece they play that
// piece's route by themselves while the chalk line fades and the piece falls away. After the
// fourth route the next button shows. The shirt (ShirtCuttingScene) and the trousers
// (CuttingTrouser) are this one class, told apart by their row of the twin table below.

#include <span>

#include "loom/base/Geometry.h"
#include "loom/director/TouchGrab.h"
#include "stages/GarmentQuarters.h"
#include "stages/TwinStation.h"

namespace loom {
class Menu;
class MenuItemImage;
class Touch;
}  // namespace loom

// One step of a scissors route. Positions are fractions of the background; angles degrees,
// clockwise; every rotation takes 0.01 s and a flip is instant.
struct RouteStep {
    enum class Kind { Move, Curve, Rotate, Flip, EnableTouch };

    Kind kind = Kind::EnableTouch;
    float seconds = 0.0f;
    loom::Point to{};        // Move and Curve
    loom::Point control1{};  // Curve
    loom::Point control2{};
    float angle = 0.0f;    // Rotate
    bool flipped = false;  // Flip: mirrored or not
};

// One piece: its white template, its chalk line and how it falls once cut.
struct CutPiece {
    const char* picture;
    loom::Point position;  // fraction of the cloth holder
    const char* chalkLine;
    loom::Point chalkPosition;  // where the outline stage lays it too: it lies on the cut edge
    loom::Point fall;  // design points
    bool turnsAsItFalls = false;
    float fallTurn = 0.0f;  // the rotation it turns to while falling
    std::span<const RouteStep> route;
};

// Everything in which the two cutting scenes differ.
struct CuttingTwin {
    enum class Holder { IronedShirtCloth, WhiteCloth };
    // How enableTouch opens. Both stop the playing effects (the snipping loop) first.
    enum class Opening { TouchThenPraise, PraiseThenTouch };

    const char* className;   // the scene's name in logs and the event log
    const char* screenName;  // reported to analytics
    loom::Point table;       // the table cloth, fraction of the background
    Holder holder;
    loom::Point holderPosition;
    GarmentTint tint;
    const char* body;
    loom::Point bodyPosition;
    // The body picture is the dressed character's; the station shows it smaller, so that the
    // garment lies inside its cloth.
    float bodyScale;
    // Where the four pieces meet, fraction of the holder: each piece's cloth lies in its own
    // quarter of the holder around this point, whatever its box covers.
    loom::Point split;
    ByQuarter<CutPiece> pieces;
    Opening opening;
    loom::Scene* (*nextScene)();
    loom::Scene* (*backScene)();

    static const CuttingTwin& shirt();
    static const CuttingTwin& trouser();
};

class CuttingStage : public TwinStation<CuttingStage, CuttingTwin> {
public:
    static constexpr loom::Point kRestPoint{0.2f, 0.45f};

    void scissorsButtonCallback(loom::Ref* sender);
    void showPointingArrow();
    void playScisserAnimation();
    void stopScisserAnimation();
    // At the end of each route: touch comes back, a praise sound, the completion check.
    void enableTouch();

    void touchesBegan(const std::vector<loom::Touch*>& touches) override;
    void touchesMoved(const std::vector<loom::Touch*>& touches) override;
    void touchesEnded(const std::vector<loom::Touch*>& touches) override;

    loom::MenuItemImage* getScissorsButton() const { return m_scissorsButton; }
    loom::Sprite* getClothHolder() const { return m_clothHolder; }
    loom::Sprite* getGarmentBody() const { return m_garmentBody; }
    loom::Sprite* getPiece(Quarter q) const { return m_pieces[q]; }
    loom::Sprite* getChalkLine(Quarter q) const { return m_chalkLines[q]; }
    loom::Sprite* getScissors() const { return m_scissors; }
    bool isScissorsGrabbed() const { return m_scissorsGrab.isGrabbed(); }
    bool isPieceCut(Quarter q) const { return m_isPieceCut[q]; }
    // The part of a piece's box in its own quarter of the cloth, in the background's space:
    // what the scissors must touch to cut it.
    loom::Rect pieceReachInBackground(Quarter quarter) const;

    CuttingStage() = default;

private:
    friend class TwinStation<CuttingStage, CuttingTwin>;
    static constexpr loom::MoveInFrom kNextFrom = loom::MoveInFrom::Bottom;
    void setContents();
    bool isBuilt() const { return m_background != nullptr; }
    void addClothe();
    void addScissorsButton();
    void grabScissors(loom::Touch* touch);
    void dragScissors(const loom::Point& point);
    void startCut(Quarter quarter);
    void settleRoutePose();
    loom::Point touchPoint(const loom::Touch* touch) const;

    // Plain references into this layer's tree.
    loom::MenuItemImage* m_scissorsButton = nullptr;
    loom::Menu* m_scissorsMenu = nullptr;
    loom::Sprite* m_clothHolder = nullptr;
    loom::Sprite* m_garmentBody = nullptr;
    ByQuarter<loom::Sprite*> m_pieces;
    ByQuarter<loom::Sprite*> m_chalkLines;
    loom::Sprite* m_scissors = nullptr;
    // The finger dragging the scissors: other fingers never move them.
    loom::TouchGrab m_scissorsGrab;
    ByQuarter<bool> m_isPieceCut;
    bool m_arrowMoved = false;
    // The pose the running route leaves the scissors in; a grab that stops the route after it
    // gave touch back still leaves them in it.
    bool m_routePosePending = false;
    bool m_routeEndsFlipped = false;
    float m_routeEndsTurned = 0.0f;
};
