/*
 * Lets the child chalk a garment pattern quarter by quarter, driven by a twin row that supplies
 * the pictures, paths and neighbouring scenes. The button brings the chalk, touchesBegan takes
 * hold of it, and touchesMoved carries it until it meets the target of an undone quarter, when
 * drawQuarter takes over. The path runs as one action sequence with touch off; its last step,
 * enableTouch, turns touch on again and checks whether all four quarters are done. Positions live
 * in two spaces: guides and chalked lines are children of the cloth, while the chalk, its paths
 * and the arrow belong to the background.
 */
#include "stages/OutlineStage.h"

#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "stages/CuttingTrouser.h"
#include "stages/IroningScene.h"
#include "stages/IroningTrouser.h"
#include "stages/ShirtCuttingScene.h"

using namespace loom;

namespace {

constexpr int kChalkMenuZ = 5;
constexpr float kSideLineFade = 3.0f;

// On the straight stretches of the garment's outline as the pattern pictures draw it.
const ChalkSideLine kShirtSideLines[4] = {
    {.place = {0.278f, 0.305f}, .rotation = 90.0f, .scale = 1.2f},  // left
    {.place = {0.722f, 0.305f}, .rotation = 90.0f, .scale = 1.2f},  // right
    {.place = {0.5f, 0.9407f}, .rotation = 0.0f, .scale = 1.085f},      // top, the neck
    {.place = {0.5f, 0.0596f}, .rotation = 0.0f, .scale = 1.2f},        // bottom, the hem
};
// Indices into kShirtSideLines and, through it, m_sideLines; the order must stay that of the table
// above, or a quarter would fade in the wrong segment.
enum { kSideLeft, kSideRight, kSideTop, kSideBottom };

// Each quarter names a different side line, so the four segments are all shown once the four
// quarters are drawn. A quarter's path lasts 0.25 s to its start, 1 s a leg, then backTime: top
// left takes 0.25 + 3 + 0.5 = 3.75 s, bottom left with two legs 2.75 s. The fades run beside the
// path, so with 3 s the bottom left line is still fading in for 0.25 s after touch is back.
const OutlineTwin kShirt{
    .className = "ShirtOutlineScene",
    .screenName = "Shirt Chalk Screen",
    .tint = GarmentTint::ShirtCloth,
    .shape = OutlineTwin::Shape::Curves,
    .quarters =
        {
            {.guide = "Images/ShirtOutline/Dotted_lines/top_left.png",
             .line = "Images/ShirtOutline/Chalk_lines/top_left.png",
             .place = {0.27f, 0.71f},
             .start = {0.45f, 0.6f},
             .legs = 3,
             .path = {{{0.48f, 0.49f}, {0.45f, 0.35f}, {0.42f, 0.45f}},
                      {{0.4f, 0.6f}, {0.42f, 0.64f}, {0.5f, 0.7f}},
                      {{0.52f, 0.65f}, {0.55f, 0.6f}, {0.58f, 0.6f}}},
             .backTime = 0.5f,
             .fadeTime = 3.0f,
             .sideLine = kSideLeft},
            {.guide = "Images/ShirtOutline/Dotted_lines/top_right.png",
             .line = "Images/ShirtOutline/Chalk_lines/top_right.png",
             .place = {0.72f, 0.71f},
             .start = {0.58f, 0.72f},
             .legs = 3,
             .path = {{{0.58f, 0.75f}, {0.6f, 0.78f}, {0.6f, 0.8f}},
                      {{0.69f, 0.7f}, {0.71f, 0.6f}, {0.75f, 0.51f}},
                      {{0.7f, 0.35f}, {0.68f, 0.32f}, {0.65f, 0.32f}}},
             .backTime = 0.5f,
             .fadeTime = 3.0f,
             .sideLine = kSideTop},
            {.guide = "Images/ShirtOutline/Dotted_lines/bottom_left.png",
             .line = "Images/ShirtOutline/Chalk_lines/bottom_left.png",
             .place = {0.27f, 0.26f},
             .start = {0.46f, 0.43f},
             .legs = 2,
             .path = {{{0.4f, 0.23f}, {0.4f, 0.17f}, {0.43f, 0.17f}}, {{0.48f, 0.18f}, {0.5f, 0.18f}, {0.55f, 0.18f}}},
             .backTime = 0.5f,
             .fadeTime = 3.0f,
             .sideLine = kSideBottom},
            {.guide = "Images/ShirtOutline/Dotted_lines/bottom_right.png",
             .line = "Images/ShirtOutline/Chalk_lines/bottom_right.png",
             .place = {0.72f, 0.26f},
             .start = {0.55f, 0.04f},
             .legs = 2,
             .path = {{{0.58f, 0.18f}, {0.6f, 0.18f}, {0.75f, 0.2f}}, {{0.72f, 0.2f}, {0.72f, 0.34f}, {0.72f, 0.5f}}},
             .backTime = 0.5f,
             .fadeTime = 3.0f,
             .sideLine = kSideRight},
        },
    .sideLines = kShirtSideLines,
    .sideLinePicture = "Images/ShirtOutline/dotted_line.png",
    .backScene = &IroningScene::scene,
    .nextScene = &ShirtCuttingScene::scene,
};

// Straight legs give only `end`; their control points stay at zero and are not read. Changing the
// shape to Curves would need them filled in, as the curves would otherwise bend towards the
// background's origin. With -1 as side line and no side line table, m_sideLines stays null
// throughout.
const OutlineTwin kTrouser{
    .className = "OutlineTrouser",
    .screenName = "Pant Chalk Screen",
    .tint = GarmentTint::TrouserColor,
    .shape = OutlineTwin::Shape::StraightLines,
    .quarters =
        {
            {.guide = "Images/Pants/1-Drawing/Dotted_lines/top_left.png",
             .line = "Images/Pants/1-Drawing/Chalk_lines/top_left.png",
             .place = {0.31f, 0.76f},
             .start = {0.38f, 0.5f},
             .legs = 2,
             .path = {{.end = {0.42f, 0.73f}}, {.end = {0.55f, 0.63f}}},
             .backTime = 0.5f,
             .fadeTime = 2.0f,
             .sideLine = -1},
            {.guide = "Images/Pants/1-Drawing/Dotted_lines/top_right.png",
             .line = "Images/Pants/1-Drawing/Chalk_lines/top_right.png",
             .place = {0.69f, 0.76f},
             .start = {0.7f, 0.5f},
             .legs = 2,
             .path = {{.end = {0.7f, 0.75f}}, {.end = {0.5f, 0.75f}}},
             .backTime = 1.0f,
             .fadeTime = 3.0f,
             .sideLine = -1},
            {.guide = "Images/Pants/1-Drawing/Dotted_lines/bottom_left.png",
             .line = "Images/Pants/1-Drawing/Chalk_lines/bottom_left.png",
             .place = {0.31f, 0.35f},
             .start = {0.4f, 0.5f},
             .legs = 2,
             .path = {{.end = {0.5f, 0.18f}}, {.end = {0.6f, 0.28f}}},
             .backTime = 0.5f,
             .fadeTime = 3.0f,
             .sideLine = -1},
            {.guide = "Images/Pants/1-Drawing/Dotted_lines/bottom_right.png",
             .line = "Images/Pants/1-Drawing/Chalk_lines/bottom_right.png",
             .place = {0.69f, 0.35f},
             .start = {0.6f, 0.28f},
             .legs = 2,
             .path = {{.end = {0.67f, 0.33f}}, {.end = {0.67f, 0.65f}}},
             .backTime = 0.5f,
             .fadeTime = 3.0f,
             .sideLine = -1},
        },
    .sideLines = nullptr,
    .sideLinePicture = nullptr,
    .backScene = &IroningTrouser::scene,
    .nextScene = &CuttingTrouser::scene,
};

}  // namespace

const OutlineTwin& OutlineTwin::shirt() { return kShirt; }
const OutlineTwin& OutlineTwin::trouser() { return kTrouser; }

void OutlineStage::setContents() {
    if (!openStation()) {
        return;
    }
    addClothe();
    addChalkButton();
}

// Shared by the chalk's first landing, its return after being let go and the end of each drawn
// path, so the chalk waits in the same place every time.
Point OutlineStage::restingPlace() const { return fractionOf(m_backgroundSize, {0.2f, 0.45f}); }

void OutlineStage::addClothe() {
    const Point place = fractionOf(m_backgroundSize, {0.55f, 0.5f});
    if (Sprite* table = Sprite::create("Images/ClotheSelection/bg_cloth.png")) {
        table->setPosition(place);
        table->setScale(1.1f);
        m_background->addChild(table);
    }
    m_clothSprite = Sprite::create("Images/ClotheSelection/white.png");
    if (m_clothSprite == nullptr) {
        return;
    }
    m_clothSprite->setPosition(place);
    tintGarment(m_clothSprite, m_twin->tint);
    m_clothSprite->setScale(0.95f);
    m_background->addChild(m_clothSprite);

    // The unscaled size is the right one here: children are placed in the cloth's own space, and
    // its 0.95 scale then shrinks them along with it.
    const Size cloth = m_clothSprite->getContentSize();
    // Returns null when a picture is missing. The null is stored as it is, so whoever uses these
    // arrays must check the entry first.
    auto onCloth = [&](const char* picture, const Point& fraction, std::uint8_t opacity) {
        Sprite* sprite = Sprite::create(picture);
        if (sprite != nullptr) {
            sprite->setPosition(fractionOf(cloth, fraction));
            sprite->setOpacity(opacity);
            m_clothSprite->addChild(sprite);
        }
        return sprite;
    };
    for (int q = 0; q < 4; ++q) {
        m_dottedGuides[q] = onCloth(m_twin->quarters[q].guide, m_twin->quarters[q].place, 255);
    }
    // Added after the guides with opacity 0: invisible but in place, which lets targetRect measure
    // them before they are drawn and FadeIn bring them up later.
    for (int q = 0; q < 4; ++q) {
        m_chalkLines[q] = onCloth(m_twin->quarters[q].line, m_twin->quarters[q].place, 0);
    }
    if (m_twin->sideLines != nullptr) {
        for (int i = 0; i < 4; ++i) {
            const ChalkSideLine& side = m_twin->sideLines[i];
            m_sideLines[i] = onCloth(m_twin->sideLinePicture, side.place, 0);
            if (m_sideLines[i] != nullptr) {
                m_sideLines[i]->setRotation(side.rotation);
                m_sideLines[i]->setScale(side.scale);
            }
        }
    }
}

void OutlineStage::addChalkButton() {
    const Size win = getContentSize();
    m_chalkButton = MenuItemImage::create("Images/ShirtOutline/button.png", "Images/ShirtOutline/button.png", this,
                                          &OutlineStage::chalkButtonCallback);
    if (m_chalkButton != nullptr) {
        m_chalkButton->setPosition(0.15f * win.width, 0.8f * win.height);
        m_chalkMenu = Menu::create({m_chalkButton});
        // With the menu at the origin, the button's position is simply a point in the layer.
        m_chalkMenu->setPosition(0.0f, 0.0f);
        addChild(m_chalkMenu, kChalkMenuZ);
        m_chalkButton->runAction(ActionHandler::getRepeatingScaleAction(0.7f, 0.85f, 0.9f));
    }

    // Under the chalk button, which sits at a fraction of the window: on a window narrower than
    // the background the background's own fraction would point beside the button.
    addPointingArrow(m_background->convertToNodeSpace(fractionOf(win, {0.18f, 0.5f})), false);
}

void OutlineStage::chalkButtonCallback(Ref*) {
    // One chalk for the whole stage: later taps do nothing. If the picture could not be loaded
    // m_chalk stays null, and the next tap tries again.
    if (m_chalk != nullptr) {
        return;
    }
    m_chalk = Sprite::create("Images/ShirtOutline/chalk.png");
    if (m_chalk == nullptr) {
        return;
    }
    // Starts at one and a half background widths, outside the right edge, and jumps in from there.
    m_chalk->setPosition(fractionOf(m_backgroundSize, {1.5f, 0.1f}));
    m_background->addChild(m_chalk);
    m_chalk->runAction(JumpTo::create(0.75f, restingPlace(), GameManager::getHeightAdjustedPoint(-100), 1));
    hidePointingArrow();
    // The wait outlasts the 0.75 s jump, so the arrow returns when the chalk has landed. It runs
    // on the background because hiding or moving the arrow stops the arrow's own actions, and
    // grabbing stops the chalk's.
    m_background->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create(this, &OutlineStage::showPointingArrow)));
}

void OutlineStage::showPointingArrow() {
    // Once the chalk has been grabbed the arrow points at the cloth until it goes.
    if (!m_arrowMoved) {
        pointArrowDownAt(fractionOf(m_backgroundSize, {0.2f, 0.53f}));
    }
}

void OutlineStage::touchesBegan(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        const Point at = m_background->convertToNodeSpace(touch->getLocation());
        // The order of the tests matters: grab is tried only for a touch that lies on the chalk,
        // so a finger elsewhere on the table cannot take hold of it.
        if (m_chalk == nullptr || !m_chalk->boundingBox().containsPoint(at) || !m_chalkGrab.grab(touch)) {
            continue;
        }
        m_chalk->stopAllActions();  // also a jump or a return still on its way
        if (m_arrowMoved) {
            continue;
        }
        // Set at the first grab and never cleared. It makes the move to the cloth happen once, and
        // it keeps a showPointingArrow still waiting from the button tap from sending the arrow
        // back to the chalk.
        m_arrowMoved = true;
        pointArrowDownAt(fractionOf(m_backgroundSize, {0.6f, 0.6f}));
        m_background->runAction(
            Sequence::create(DelayTime::create(1.5f), CallFunc::create(this, &OutlineStage::removePointingArrow)));
    }
}

// The chalked line is the target even while invisible. Its box is in cloth space, so the origin
// goes through world space into the background's, where the chalk's box is. Without a picture the
// result is a default rectangle.
Rect OutlineStage::targetRect(int quarter) const {
    const Sprite* line = m_chalkLines[quarter];
    if (line == nullptr) {
        return Rect();
    }
    const Rect box = line->boundingBox();
    return Rect(m_background->convertToNodeSpace(m_clothSprite->convertToWorldSpace(box.origin)), box.size);
}

void OutlineStage::touchesMoved(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        if (m_chalk == nullptr || !m_chalkGrab.follows(touch)) {
            continue;
        }
        // Moved first, so the tests below use the chalk's new place and not that of the previous
        // touch.
        m_chalk->setPosition(m_background->convertToNodeSpace(touch->getLocation()));
        const Rect chalk = m_chalk->boundingBox();
        for (int q = 0; q < 4; ++q) {
            // Done quarters are skipped and the first match wins: a chalk touching top left and
            // top right draws top left, but top right once top left is done.
            if (!m_cornerDone[q] && targetRect(q).intersectsRect(chalk)) {
                drawQuarter(q);
                return;  // one quarter a move, and the chalk is no longer held
            }
        }
    }
}

void OutlineStage::touchesEnded(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        // Only the finger that holds the chalk sends it back. drawQuarter has reset the grab by
        // the time a path runs, so lifting the finger then should not start a second move against
        // it.
        if (m_chalk != nullptr && m_chalkGrab.release(touch)) {
            m_chalk->runAction(MoveTo::create(0.5f, restingPlace()));
        }
    }
}

// Hands the chalk from the finger to a timed path. Needs a chalk and a quarter not yet done, both
// of which touchesMoved has checked; the grab has already stopped any earlier action, so nothing
// else is moving the chalk.
void OutlineStage::drawQuarter(int q) {
    const ChalkQuarter& quarter = m_twin->quarters[q];
    // Marked at the start, not the end: enableTouch runs as the path's last step and must already
    // find the fourth quarter done to show the next button.
    m_cornerDone[q] = true;
    m_chalkGrab.reset();
    // Off until enableTouch, since a new grab would stop the chalk's actions and with them the
    // call that ends the path.
    setTouchEnabled(false);

    std::vector<FiniteTimeAction*> path;
    // Path points are fractions of the background, unlike the picture places, which are fractions
    // of the cloth: start {0.38, 0.5} on a 1000 by 800 background is (380, 400).
    path.push_back(MoveTo::create(0.25f, fractionOf(m_backgroundSize, quarter.start)));
    for (int i = 0; i < quarter.legs; ++i) {
        const ChalkLeg& leg = quarter.path[i];
        if (m_twin->shape == OutlineTwin::Shape::Curves) {
            path.push_back(BezierTo::create(
                1.0f, BezierConfig{fractionOf(m_backgroundSize, leg.control1),
                                   fractionOf(m_backgroundSize, leg.control2), fractionOf(m_backgroundSize, leg.end)}));
        } else {
            path.push_back(MoveTo::create(1.0f, fractionOf(m_backgroundSize, leg.end)));
        }
    }
    path.push_back(MoveTo::create(quarter.backTime, restingPlace()));
    // Must stay last in the sequence: it gives touch back only when the chalk is at rest again.
    path.push_back(CallFunc::create(this, &OutlineStage::enableTouch));
    m_chalk->runAction(Sequence::create(path));

    // The pictures fade on their own clocks, not as part of the chalk's sequence, so a missing
    // picture costs only its fade and the path still ends in enableTouch.
    if (m_chalkLines[q] != nullptr) {
        m_chalkLines[q]->runAction(FadeIn::create(quarter.fadeTime));
    }
    if (m_dottedGuides[q] != nullptr) {
        m_dottedGuides[q]->runAction(FadeOut::create(quarter.fadeTime));
    }
    if (quarter.sideLine >= 0 && m_sideLines[quarter.sideLine] != nullptr) {
        m_sideLines[quarter.sideLine]->runAction(FadeIn::create(kSideLineFade));
    }
}

void OutlineStage::enableTouch() {
    // The path may end while the stage is already being replaced; then there is no praise and
    // touch stays off.
    if (isLeaving()) {
        return;
    }
    playRandomSound();
    setTouchEnabled(true);
    // Comes after touch is back on, so a missing or already visible next button does not leave the
    // station without touch.
    if (m_nextButton == nullptr || m_nextButton->isVisible()) {
        return;
    }
    for (bool done : m_cornerDone) {
        if (!done) {
            return;
        }
    }
    showNextButton();
}
