/*
 * Builds the cutting station from a twin row and runs its cuts. setContents lays out the cloth
 * holder with garment, pieces and chalk lines, then adds the button that brings in the scissors.
 * One finger drags them; when they reach an uncut piece, startCut turns that piece's route table
 * into an action sequence and switches touch off. The route's own EnableTouch step gives touch
 * back, plays praise and, once all four pieces are cut, shows the next button. Scissors positions
 * are fractions of the background, those of garment parts fractions of the holder, so they must be
 * converted before being compared.
 */
#include "stages/CuttingStage.h"

#include <algorithm>
#include <vector>

#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "scenes/AssertError.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "stages/OutlineTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtOutlineScene.h"
#include "stages/ShirtSewingScene.h"

using namespace loom;

namespace {

using Kind = RouteStep::Kind;

constexpr int kScissorsMenuZ = 5;
constexpr float kTurnSeconds = 0.01f;
// The first frame doubles as the resting picture: the scissors are created with it and go back to
// it after snipping.
constexpr const char* kScissorsFrames[] = {"Images/ShirtCutting/scisor_animation_1.png",
                                           "Images/ShirtCutting/scisor_animation_2.png",
                                           "Images/ShirtCutting/scisor_animation_3.png"};

// These builders fill the fields their kind of step uses and leave the rest at RouteStep's
// defaults, which startCut does not read for that kind.
constexpr RouteStep moveTo(float seconds, float x, float y) {
    return {.kind = Kind::Move, .seconds = seconds, .to = {x, y}};
}
// The end point comes last here, as in the BezierTo call, but is stored in the step's to field.
constexpr RouteStep curve(float seconds, Point c1, Point c2, Point end) {
    return {.kind = Kind::Curve, .seconds = seconds, .to = end, .control1 = c1, .control2 = c2};
}
constexpr RouteStep rotateTo(float angle) { return {.kind = Kind::Rotate, .angle = angle}; }
constexpr RouteStep flip(bool on) { return {.kind = Kind::Flip, .flipped = on}; }
// Every route needs this step: startCut switches touch off, and enableTouch is what switches it on
// again. Steps listed after it run with touch already on, so a grab can stop them before they
// finish.
constexpr RouteStep giveTouchBack() { return {.kind = Kind::EnableTouch}; }

// The shirt's routes curve around the pieces; the top-right one starts where the finger left
// the scissors.
constexpr RouteStep kShirtTopLeft[] = {
    moveTo(0.25f, 0.40f, 0.50f),
    rotateTo(-60),
    curve(1, {0.43f, 0.52f}, {0.45f, 0.47f}, {0.38f, 0.57f}),
    flip(true),
    rotateTo(120),
    curve(1, {0.48f, 0.82f}, {0.49f, 0.87f}, {0.43f, 0.75f}),
    rotateTo(210),
    curve(1, {0.47f, 0.78f}, {0.50f, 0.77f}, {0.52f, 0.75f}),
    moveTo(0.5f, 0.20f, 0.45f),
    giveTouchBack(),
    flip(false),
    rotateTo(0),
};
// Has no opening move, and sets its own mirroring and angle first because the route before it may
// have left the scissors flipped, as the bottom-left one does. Touch returns after three curves,
// three turns and the move back: 3 + 0.03 + 0.5 = 3.53 s.
constexpr RouteStep kShirtTopRight[] = {
    flip(false),
    rotateTo(-45),
    curve(1, {0.48f, 0.58f}, {0.52f, 0.62f}, {0.55f, 0.75f}),
    rotateTo(120),
    curve(1, {0.63f, 0.75f}, {0.67f, 0.74f}, {0.72f, 0.64f}),
    flip(false),
    rotateTo(80),
    curve(1, {0.75f, 0.57f}, {0.72f, 0.54f}, {0.68f, 0.52f}),
    moveTo(0.5f, 0.28f, 0.53f),
    giveTouchBack(),
    rotateTo(0),
};
// Ends mirrored at angle 0, by steps that come after touch is given back. Touch returns at 0.25 +
// 0.01 + 1 + 0.01 + 1 + 1 = 3.27 s.
constexpr RouteStep kShirtBottomLeft[] = {
    moveTo(0.25f, 0.44f, 0.55f),
    flip(false),
    rotateTo(100),
    curve(1, {0.35f, 0.25f}, {0.33f, 0.20f}, {0.33f, 0.30f}),
    rotateTo(35),
    curve(1, {0.48f, 0.30f}, {0.50f, 0.25f}, {0.52f, 0.30f}),
    moveTo(1, 0.20f, 0.45f),
    giveTouchBack(),
    rotateTo(0),
    flip(true),
};
// Nothing follows the touch step, so the scissors stay at -90 degrees until another route turns
// them. Touch returns after 2.77 s, shortly before the scrap starts to fall at 3 s.
constexpr RouteStep kShirtBottomRight[] = {
    moveTo(0.25f, 0.52f, 0.12f),
    flip(false),
    rotateTo(-25),
    curve(1, {0.58f, 0.30f}, {0.65f, 0.32f}, {0.70f, 0.30f}),
    flip(false),
    rotateTo(-90),
    curve(1, {0.64f, 0.20f}, {0.66f, 0.34f}, {0.69f, 0.45f}),
    moveTo(0.5f, 0.20f, 0.45f),
    giveTouchBack(),
};

// The trousers' routes are straight.
constexpr RouteStep kTrouserTopLeft[] = {
    moveTo(0.25f, 0.39f, 0.50f), flip(true), rotateTo(70), moveTo(1, 0.42f, 0.76f), flip(false), rotateTo(0),
    moveTo(1, 0.52f, 0.58f), moveTo(0.5f, 0.20f, 0.50f), giveTouchBack(), flip(false), rotateTo(0),
};
constexpr RouteStep kTrouserTopRight[] = {
    moveTo(0.25f, 0.55f, 0.70f), flip(false), rotateTo(0), moveTo(1, 0.69f, 0.85f), rotateTo(80),
    moveTo(1, 0.68f, 0.52f), flip(false), moveTo(0.5f, 0.20f, 0.40f), giveTouchBack(), rotateTo(0),
};
constexpr RouteStep kTrouserBottomLeft[] = {
    moveTo(0.25f, 0.41f, 0.55f), flip(false), rotateTo(70), moveTo(1, 0.415f, 0.23f), flip(false), rotateTo(0),
    moveTo(1, 0.50f, 0.26f), moveTo(0.5f, 0.20f, 0.50f), giveTouchBack(), rotateTo(0), flip(false),
};
// The longest of the trousers' routes, with three one-second cuts where the others have two: touch
// returns after 3.79 s instead of 2.77 s.
constexpr RouteStep kTrouserBottomRight[] = {
    moveTo(0.25f, 0.55f, 0.23f), flip(true), rotateTo(160), moveTo(1, 0.66f, 0.23f), rotateTo(80),
    moveTo(1, 0.66f, 0.40f), flip(false), rotateTo(-15), moveTo(1, 0.66f, 0.65f), rotateTo(0),
    moveTo(0.5f, 0.20f, 0.45f), giveTouchBack(),
};

// The designated initializers must keep the order in which CuttingTwin and CutPiece declare their
// members. The routes are held as spans into the tables above, so those tables must outlive this
// row, which their static storage ensures.
const CuttingTwin kShirt{
    .className = "ShirtCuttingScene",
    .screenName = "Shirt Scissors Screen",
    .table = {0.537f, 0.5f},
    .holder = CuttingTwin::Holder::IronedShirtCloth,
    .holderPosition = {0.55f, 0.5f},
    .tint = GarmentTint::ShirtCloth,
    .body = "Images/ShirtCutting/shirt/white.png",
    .bodyPosition = {0.5f, 0.395f},
    .bodyScale = 0.9f,
    .split = {0.5f, 0.6375f},
    .pieces =
        {
            .topLeft = {.picture = "Images/ShirtCutting/Top_left/white.png",
                        .position = {0.225f, 0.755f},
                        .chalkLine = "Images/ShirtOutline/Chalk_lines/top_left.png",
                        .chalkPosition = {0.27f, 0.71f},
                        .fall = {-100, 50},
                        .route = kShirtTopLeft},
            .topRight = {.picture = "Images/ShirtCutting/Top_right/white.png",
                         .position = {0.72f, 0.756f},
                         .chalkLine = "Images/ShirtOutline/Chalk_lines/top_right.png",
                         .chalkPosition = {0.72f, 0.71f},
                         .fall = {100, 50},
                         .route = kShirtTopRight},
            .bottomLeft = {.picture = "Images/ShirtCutting/Bottom_left/white.png",
                           .position = {0.225f, 0.26f},
                           .chalkLine = "Images/ShirtOutline/Chalk_lines/bottom_left.png",
                           .chalkPosition = {0.27f, 0.26f},
                           .fall = {-30, -30},
                           .route = kShirtBottomLeft},
            .bottomRight = {.picture = "Images/ShirtCutting/Bottom_right/white.png",
                            .position = {0.722f, 0.26f},
                            .chalkLine = "Images/ShirtOutline/Chalk_lines/bottom_right.png",
                            .chalkPosition = {0.72f, 0.26f},
                            .fall = {30, -30},
                            .route = kShirtBottomRight},
        },
    .opening = CuttingTwin::Opening::TouchThenPraise,
    .nextScene = &ShirtSewingScene::scene,
    .backScene = &ShirtOutlineScene::scene,
};

// Unlike the shirt's, the two bottom scraps also turn as they fall, in mirrored directions (45 and
// -45), and slide further sideways: 150 design points instead of 30.
const CuttingTwin kTrouser{
    .className = "CuttingTrouser",
    .screenName = "Pant Scissors Screen",
    .table = {0.54f, 0.505f},
    .holder = CuttingTwin::Holder::WhiteCloth,
    .holderPosition = {0.55f, 0.54f},
    .tint = GarmentTint::TrouserColor,
    .body = "Images/Pants/2-Cutting/Pants/white.png",
    .bodyPosition = {0.506f, 0.424f},
    .bodyScale = 0.87f,
    .split = {0.5f, 0.4747f},
    .pieces =
        {
            .topLeft = {.picture = "Images/Pants/2-Cutting/Top_left/white.png",
                        .position = {0.29f, 0.67f},
                        .chalkLine = "Images/Pants/1-Drawing/Chalk_lines/top_left.png",
                        .chalkPosition = {0.31f, 0.76f},
                        .fall = {-100, 50},
                        .route = kTrouserTopLeft},
            .topRight = {.picture = "Images/Pants/2-Cutting/Top_right/white.png",
                         .position = {0.68f, 0.67f},
                         .chalkLine = "Images/Pants/1-Drawing/Chalk_lines/top_right.png",
                         .chalkPosition = {0.69f, 0.76f},
                         .fall = {100, 50},
                         .route = kTrouserTopRight},
            .bottomLeft = {.picture = "Images/Pants/2-Cutting/Bottom_left/white.png",
                           .position = {0.29f, 0.28f},
                           .chalkLine = "Images/Pants/1-Drawing/Chalk_lines/bottom_left.png",
                           .chalkPosition = {0.31f, 0.35f},
                           .fall = {-150, -30},
                           .turnsAsItFalls = true,
                           .fallTurn = 45,
                           .route = kTrouserBottomLeft},
            .bottomRight = {.picture = "Images/Pants/2-Cutting/Bottom_right/white.png",
                            .position = {0.68f, 0.28f},
                            .chalkLine = "Images/Pants/1-Drawing/Chalk_lines/bottom_right.png",
                            .chalkPosition = {0.69f, 0.35f},
                            .fall = {150, -30},
                            .turnsAsItFalls = true,
                            .fallTurn = -45,
                            .route = kTrouserBottomRight},
        },
    .opening = CuttingTwin::Opening::PraiseThenTouch,
    .nextScene = &SewingTrouser::scene,
    .backScene = &OutlineTrouser::scene,
};

}  // namespace

const CuttingTwin& CuttingTwin::shirt() { return kShirt; }
const CuttingTwin& CuttingTwin::trouser() { return kTrouser; }

// The builders below use m_background without checking it, so neither may run when openStation has
// failed. The scissors then never appear, and the touch handlers return at once because m_scissors
// is null.
void CuttingStage::setContents() {
    if (!openStation()) {
        return;
    }
    addClothe();
    addScissorsButton();
}

// Builds the holder and everything that lies on it. If the holder's picture cannot be loaded, the
// error is shown and the pieces stay null, which dragScissors treats as nothing to cut.
void CuttingStage::addClothe() {
    if (Sprite* table = Sprite::create("Images/ClotheSelection/bg_cloth.png")) {
        table->setPosition(fractionOf(m_backgroundSize, m_twin->table));
        m_background->addChild(table, 0);
    }
    const Player* player = game()->m_player.get();
    // Without a chosen cloth the garment lies on the plain white cloth, untinted.
    const std::string holder = m_twin->holder == CuttingTwin::Holder::IronedShirtCloth && player->m_shirtCloth
                                   ? player->m_shirtCloth->getIronedImageName()
                                   : std::string("Images/ClotheSelection/white.png");
    m_clothHolder = Sprite::create(holder);
    if (m_clothHolder == nullptr) {
        scenes::showAssertError(scenes::classSource(m_twin->className), "addClothe", __LINE__);
        return;
    }
    // The holder's own picture is kept invisible; its size and place serve as the frame in which
    // the garment, pieces and chalk lines are positioned.
    m_clothHolder->setOpacity(0);
    // The holder stands at its own place, a little right of (and for the trousers above) the
    // table; its anchor moves by as much within it, so that what it carries lies centred on
    // the table's cloth.
    const Point offset = fractionOf(m_backgroundSize, m_twin->holderPosition) - fractionOf(m_backgroundSize, m_twin->table);
    const Size carried = m_clothHolder->getContentSize();
    // Worked for the shirt with a background 1000 wide and a holder 500 wide: the offset is 550 -
    // 537 = 13, so the anchor is 0.5 + 13 / 500 = 0.526. With that anchor standing at 550, the
    // holder's middle falls on 537, the table's own x.
    m_clothHolder->setAnchorPoint(Point(0.5f + offset.x / carried.width, 0.5f + offset.y / carried.height));
    m_clothHolder->setPosition(fractionOf(m_backgroundSize, m_twin->holderPosition));
    m_background->addChild(m_clothHolder, 0);

    const Size holderSize = m_clothHolder->getContentSize();
    // Puts one picture on the holder and returns it, or null when it cannot be loaded; later code
    // checks for null before using a part. Every part gets the same z of 0, so the order of the
    // calls below settles what covers what: pieces, garment, then chalk lines.
    auto place = [&](const char* picture, const Point& fraction, bool takesTint) -> Sprite* {
        Sprite* sprite = Sprite::create(picture);
        if (sprite == nullptr) {
            return nullptr;
        }
        sprite->setPosition(fractionOf(holderSize, fraction));
        if (takesTint) {
            tintGarment(sprite, m_twin->tint);
        }
        m_clothHolder->addChild(sprite, 0);
        return sprite;
    };
    // The pieces lie under the garment: one sliding or turning away passes under it, never
    // over the part the child keeps. Before a cut they meet its edge, so nothing changes there.
    for (Quarter q : kQuarters) {
        m_pieces[q] = place(m_twin->pieces[q].picture, m_twin->pieces[q].position, true);
    }
    m_garmentBody = place(m_twin->body, m_twin->bodyPosition, true);
    if (m_garmentBody != nullptr) {
        m_garmentBody->setScale(m_twin->bodyScale);
    }
    for (Quarter q : kQuarters) {
        // Chalk lines are placed last so that they show over the garment's edge, and without a
        // tint so that they keep their own colour whatever cloth was chosen.
        m_chalkLines[q] = place(m_twin->pieces[q].chalkLine, m_twin->pieces[q].chalkPosition, false);
    }
}

void CuttingStage::addScissorsButton() {
    const Size win = Director::getInstance()->getWinSize();
    m_scissorsButton = MenuItemImage::create("Images/ShirtCutting/button.png", "Images/ShirtCutting/button.png",
                                             menuCallback<CuttingStage>(this, &CuttingStage::scissorsButtonCallback));
    if (m_scissorsButton != nullptr) {
        m_scissorsButton->setPosition(0.15f * win.width, 0.8f * win.height);
        m_scissorsMenu = Menu::create({m_scissorsButton});
        m_scissorsMenu->setPosition(0, 0);
        // The menu hangs on the layer and not on the background, so its button is placed in window
        // coordinates, while the scissors and the arrow use the background's.
        addChild(m_scissorsMenu, kScissorsMenuZ);
        m_scissorsButton->runAction(ActionHandler::getRepeatingScaleAction(0.7f, 0.85f, 0.9f));
    }
    // Under the button, which sits by the window: (0.18, 0.5) of the window, which is that of
    // the background on 16:9 and keeps the arrow under the button on 4:3 too.
    addPointingArrow(m_background->convertToNodeSpace(fractionOf(win, {0.18f, 0.5f})), false);
}

// Works once: as soon as the scissors exist, further taps return here. If their picture failed to
// load, m_scissors is still null and the next tap tries again.
void CuttingStage::scissorsButtonCallback(Ref*) {
    if (m_scissors != nullptr || m_background == nullptr) {
        return;
    }
    m_scissors = Sprite::create(kScissorsFrames[0]);
    if (m_scissors == nullptr) {
        return;
    }
    // Starts half a background width beyond the right edge (x = 1.5) and jumps to the rest point
    // within 0.75 s.
    m_scissors->setPosition(fractionOf(m_backgroundSize, Point(1.5f, 0.1f)));
    m_background->addChild(m_scissors, 0);
    m_scissors->runAction(
        JumpTo::create(0.75f, fractionOf(m_backgroundSize, kRestPoint), GameManager::getHeightAdjustedPoint(-100), 1));
    if (m_pointingArrow != nullptr) {
        m_pointingArrow->setPosition(fractionOf(m_backgroundSize, Point(0.24f, 0.54f)));
    }
    hidePointingArrow();
    // The one-second wait outlasts the 0.75 s jump, so the arrow returns when the scissors are
    // already at rest. It runs on the background, so a grab, which stops the scissors' actions,
    // does not cancel it; showPointingArrow therefore checks m_arrowMoved.
    m_background->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create(this, &CuttingStage::showPointingArrow)));
}

void CuttingStage::showPointingArrow() {
    // A grab in the first second has already sent the arrow over the garment, on its way out.
    if (!m_arrowMoved) {
        // Just above the resting scissors, which lie at (0.2, 0.45).
        pointArrowDownAt(fractionOf(m_backgroundSize, Point(0.2f, 0.52f)));
    }
}

// Converts to the background's space, because the scissors are its child and their bounding box
// and position are expressed there.
Point CuttingStage::touchPoint(const Touch* touch) const {
    return m_background->convertToNodeSpace(touch->getLocation());
}

// Looks at the first touch of the batch alone, and ignores new fingers while one already holds the
// scissors. The finger has to land inside the scissors' box.
void CuttingStage::touchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || m_scissors == nullptr || m_background == nullptr || isScissorsGrabbed()) {
        return;
    }
    Touch* touch = touches.front();
    if (m_scissors->boundingBox().containsPoint(touchPoint(touch))) {
        grabScissors(touch);
    }
}

void CuttingStage::grabScissors(Touch* touch) {
    if (!m_scissorsGrab.grab(touch)) {
        return;
    }
    // Ends whatever moves the scissors: the entry jump, the glide back to rest or the tail of a
    // route. A stopped route never reaches its remaining flips and turns or its closing callback,
    // so settleRoutePose has to follow and apply the end pose.
    m_scissors->stopAllActions();
    settleRoutePose();
    if (m_arrowMoved) {
        return;
    }
    // Set before the arrow is looked at, so that a showPointingArrow still waiting from the button
    // tap does nothing. From here on the arrow's move and removal are never started again.
    m_arrowMoved = true;
    if (m_pointingArrow == nullptr) {
        return;
    }
    // Pointing down over the garment; shown even if the grab came while it hid for the jump.
    pointArrowDownAt(fractionOf(m_backgroundSize, Point(0.6f, 0.6f)));
    m_background->runAction(
        Sequence::create(DelayTime::create(1.5f), CallFunc::create(this, &CuttingStage::removePointingArrow)));
}

void CuttingStage::touchesMoved(const std::vector<Touch*>& touches) {
    if (!isScissorsGrabbed() || m_scissors == nullptr) {
        return;
    }
    for (Touch* touch : touches) {
        if (m_scissorsGrab.follows(touch)) {
            dragScissors(touchPoint(touch));
            return;
        }
    }
}

// Moves the scissors first, so that the box tested below is the one at the new place. At most one
// piece is cut per call: startCut lets go of the finger, and the function returns at once. With
// the finger over the bottom-left piece and the blades across the top-left one, the first loop
// picks bottom-left.
void CuttingStage::dragScissors(const Point& point) {
    m_scissors->setPosition(point);
    const Rect scissors = m_scissors->boundingBox();
    // A piece whose picture failed to load counts as not cuttable, which also keeps startCut from
    // receiving a null sprite.
    auto uncut = [this](Quarter q) { return m_pieces[q] != nullptr && !m_isPieceCut[q]; };
    // The piece under the finger is the one the child aims at, though the scissors' blades may
    // reach over a neighbour too; elsewhere the first piece they touch, in the order of kQuarters.
    for (Quarter q : kQuarters) {
        if (uncut(q) && pieceReachInBackground(q).containsPoint(point)) {
            startCut(q);
            return;
        }
    }
    for (Quarter q : kQuarters) {
        if (uncut(q) && pieceReachInBackground(q).intersectsRect(scissors)) {
            startCut(q);
            return;
        }
    }
}

// Clips the piece's box at the split point, since the boxes of neighbouring pieces may overlap.
// For a shirt holder of 400 x 400 the split is (200, 255); a top-left box spanning x 20 to 240 and
// y 230 to 380 becomes x 20 to 200 and y 255 to 380. A missing piece or holder gives an empty
// rectangle.
Rect CuttingStage::pieceReachInBackground(Quarter q) const {
    if (m_pieces[q] == nullptr || m_clothHolder == nullptr) {
        return Rect();
    }
    Rect box = m_pieces[q]->boundingBox();
    const Point split = fractionOf(m_clothHolder->getContentSize(), m_twin->split);
    const bool left = q == Quarter::TopLeft || q == Quarter::BottomLeft;
    const bool top = q == Quarter::TopLeft || q == Quarter::TopRight;
    const float x0 = left ? box.getMinX() : std::max(box.getMinX(), split.x);
    const float x1 = left ? std::min(box.getMaxX(), split.x) : box.getMaxX();
    const float y0 = top ? std::max(box.getMinY(), split.y) : box.getMinY();
    const float y1 = top ? box.getMaxY() : std::min(box.getMaxY(), split.y);
    // A box lying wholly beyond the split would get a negative width or height; it is held at zero
    // instead.
    box = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    // Only the corner is converted, and the size is passed on unchanged. That holds as long as the
    // holder is neither scaled nor rotated against the background, so giving it a scale would
    // require converting the size as well.
    const Point world = m_clothHolder->convertToWorldSpace(box.origin);
    return Rect(m_background->convertToNodeSpace(world), box.size);
}

// Starts three things that run side by side: the scissors' route, the scrap's delayed fall and the
// chalk line's fade. The snipping animation and the looping sound go with them.
void CuttingStage::startCut(Quarter q) {
    const CutPiece& piece = m_twin->pieces[q];
    log("%s: cutting the %s piece", m_twin->className, quarterName(q));
    // Marked at the start and not at the end of the route, so the piece cannot be chosen again
    // while its scrap is still in place.
    m_isPieceCut[q] = true;
    // The grab is dropped here so that lifting the finger finds nothing held; otherwise
    // touchesEnded would send the scissors to the rest point while the route is moving them.
    m_scissorsGrab.reset();
    setTouchEnabled(false);

    const Size& background = m_backgroundSize;
    std::vector<FiniteTimeAction*> route;
    // Start from the present pose and are overwritten by each flip or turn in the table, so after
    // the loop they hold the pose the route ends in. For the shirt's bottom-left route the angle
    // goes 100, 35, 0 and the mirroring false, true: the result is mirrored at 0 degrees.
    bool flipped = m_scissors->isFlipX();
    float turned = m_scissors->getRotation();
    for (const RouteStep& step : piece.route) {
        switch (step.kind) {
        case Kind::Move: route.push_back(MoveTo::create(step.seconds, fractionOf(background, step.to))); break;
        case Kind::Curve:
            route.push_back(BezierTo::create(step.seconds, {fractionOf(background, step.control1),
                                                            fractionOf(background, step.control2),
                                                            fractionOf(background, step.to)}));
            break;
        case Kind::Rotate:
            route.push_back(RotateTo::create(kTurnSeconds, step.angle));
            turned = step.angle;
            break;
        case Kind::Flip:
            route.push_back(FlipX::create(step.flipped));
            flipped = step.flipped;
            break;
        case Kind::EnableTouch: route.push_back(CallFunc::create(this, &CuttingStage::enableTouch)); break;
        }
    }
    // Comes after the table's last step, behind any flips and turns that follow the return of
    // touch. If the route runs to its end, the pose is already right and a later grab must not set
    // it again.
    route.push_back(CallFunc::create([this] { m_routePosePending = false; }));
    m_routePosePending = true;
    m_routeEndsFlipped = flipped;
    m_routeEndsTurned = turned;
    m_scissors->runAction(Sequence::create(route));

    Sprite* cut = m_pieces[q];
    // The fall is given in points of the 1024 x 768 design and scaled separately for width and
    // height, unlike the positions, which are fractions.
    const Point fall(GameManager::getWidthAdjustedPoint(piece.fall.x), GameManager::getHeightAdjustedPoint(piece.fall.y));
    FiniteTimeAction* slide = MoveBy::create(1.5f, fall);
    if (piece.turnsAsItFalls) {
        slide = Spawn::create(slide, RotateTo::create(1.5f, piece.fallTurn));
    }
    // The scrap fades as it falls away: where its slide ends it would hang over the shelves,
    // the table's frame or the buttons.
    slide = Spawn::create(slide, FadeTo::create(1.5f, 0));
    // The scrap waits 3 s, as long as the chalk line takes to fade, and is gone at 4.5 s. Touch
    // may be back before that, so another cut can start while this piece is still falling. The
    // sprite is not removed: it stays on the holder at opacity 0 and m_pieces goes on pointing to
    // it.
    cut->runAction(Sequence::create(DelayTime::create(3.0f), slide));
    if (m_chalkLines[q] != nullptr) {
        m_chalkLines[q]->runAction(FadeTo::create(3.0f, 0));
    }
    sounds()->playFXCutting();
    scheduleOnce([this](float) { playScisserAnimation(); }, "playScisserAnimation", 0.0f);
}

// Gives the scissors the end pose of a route that was stopped early. Grabbed just after the
// shirt's bottom-left route returned touch, they could still stand at 35 degrees and unmirrored;
// this sets them to 0 and mirrored. After a finished route, or before the first one, the flag is
// false and nothing changes.
void CuttingStage::settleRoutePose() {
    if (!m_routePosePending) {
        return;
    }
    m_routePosePending = false;
    m_scissors->setFlipX(m_routeEndsFlipped);
    m_scissors->setRotation(m_routeEndsTurned);
}

// Changes the scissors' picture while the route moves, turns and mirrors the same sprite. The
// timer that restores the resting picture runs on the background, so a grab that stops the
// scissors' actions leaves it running.
void CuttingStage::playScisserAnimation() {
    if (m_scissors == nullptr) {
        return;
    }
    Animation* snips = Animation::create({kScissorsFrames[0], kScissorsFrames[1], kScissorsFrames[2]}, 0.2f, 4);
    snips->setRestoreOriginalFrame(true);
    m_scissors->runAction(Animate::create(snips));
    m_background->runAction(
        Sequence::create(DelayTime::create(3.0f), CallFunc::create(this, &CuttingStage::stopScisserAnimation)));
}

void CuttingStage::stopScisserAnimation() {
    if (m_scissors != nullptr) {
        m_scissors->setTexture(kScissorsFrames[0]);
    }
}

// Called from inside a route, often with flips and turns still to come. In both branches the
// effects are stopped before the praise sound, which would otherwise be silenced with the snipping
// loop; the branches differ in when touch is switched on.
void CuttingStage::enableTouch() {
    if (m_twin->opening == CuttingTwin::Opening::TouchThenPraise) {
        setTouchEnabled(true);
        sounds()->stopAllEffect();
        playRandomSound();
    } else {
        // The snipping loop would otherwise sound on through every pause of the trousers.
        sounds()->stopAllEffect();
        playRandomSound();
        setTouchEnabled(true);
    }
    // Pieces are marked when their cut begins, but the check is made here, so the button waits
    // until the fourth route gives touch back. The visibility test keeps it from being shown
    // twice.
    if (m_nextButton != nullptr && !m_nextButton->isVisible() && m_isPieceCut.all()) {
        showNextButton();
    }
}

// Reached with the scissors still held when the finger lifts without having cut anything. Only the
// finger that grabbed them releases them; they then glide back to the rest point in half a second,
// and a new grab may catch them on the way.
void CuttingStage::touchesEnded(const std::vector<Touch*>& touches) {
    if (!isScissorsGrabbed() || m_scissors == nullptr) {
        return;
    }
    for (Touch* touch : touches) {
        if (m_scissorsGrab.release(touch)) {
            m_scissors->runAction(MoveTo::create(0.5f, fractionOf(m_backgroundSize, kRestPoint)));
            return;
        }
    }
}
