/*
 * Plays an ironing station as a chain in which the end of one animation calls the next method. A
 * tap on the bottle leads through spray and endSpray; after the third, removeSprayBottle brings in
 * the iron, and moves of the held iron go through ironAt until the bar is full and endIroning,
 * removeIron and endScene follow. m_ironingState decides which touches count, and m_sprayCount
 * picks both the bottle's target and the spot to show. Bottle, spots and iron are children of the
 * cloth, so touches are converted to its space first.
 */
#include "stages/IroningStage.h"

#include <algorithm>

#include "bridge/AppBridges.h"
#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"  // ParticleSystem.h needs it complete
#include "loom/nodes/ProgressTimer.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "stages/OutlineTrouser.h"
#include "stages/ShirtOutlineScene.h"

using namespace loom;

namespace {

// Bottle, spots and iron are ordered among the cloth's children, the spray within the bottle and
// the progress bar within the background. Bottle and iron can share 5 because the iron is added
// only once the bottle has gone.
constexpr int kBottleZ = 5;
constexpr int kSpotZ = 1;
constexpr int kIronZ = 5;
constexpr int kSprayZ = 50;
constexpr int kProgressZ = 8;


constexpr float kGaugeStep = 0.33f;  // of the gauge's width, at each spray
// With three spots on the cloth one move adds 0.3 percent, so a full bar takes roughly 334 moves.
constexpr double kProgressStep = 0.1;  // percent, per spot and move of the held iron
// Has to stay at or above the fade step minus one, or the unsigned opacity could wrap. A spot at
// 255 takes 69 steps of 3 and stops at 48.
constexpr std::uint8_t kSpotDry = 50;  // a spot at or below this no longer fades
constexpr std::uint8_t kSpotFadeStep = 3;
// From 255 the overlay needs 205 steps of 1 to reach 50 and one more to come off, 206 in all.
// Three spots fading from 255 give 207, so a change to either fade step or limit can leave the
// overlay on the cloth.
constexpr std::uint8_t kOverlayGone = 51;  // below this the overlay comes off the cloth

// Negative x fractions lie left of the cloth's left edge. This row praises in endSpray, so three
// times in a full run.
const IroningTwin kShirt{
    .className = "IroningScene",
    .screenName = "Shirt Spray Screen",
    .clothX = 0.54f,
    .tint = GarmentTint::ShirtCloth,
    .spotFadeIn = 3.5f,
    .praise = IroningTwin::Praise::AfterEverySpray,
    .ironRest = {-0.25f, 0.15f},
    .glideControl = {-0.2f, 0.15f},
    .glideEnd = {-0.23f, 0.15f},
    .backScene = &ClotheSelection::scene,
    .nextScene = &ShirtOutlineScene::scene,
};

// This row praises twice in a full run: in removeSprayBottle and in endIroning.
const IroningTwin kTrouser{
    .className = "IroningTrouser",
    .screenName = "Pant Spray Screen",
    .clothX = 0.515f,
    .tint = GarmentTint::TrouserColor,
    .spotFadeIn = 2.0f,
    .praise = IroningTwin::Praise::WhenBottleAndIronLeave,
    .ironRest = {-0.23f, 0.15f},
    .glideControl = {-0.25f, 0.15f},
    .glideEnd = {-0.22f, 0.15f},
    .backScene = &ClotheTrouser::scene,
    .nextScene = &OutlineTrouser::scene,
};

}  // namespace

const IroningTwin& IroningTwin::shirt() { return kShirt; }
const IroningTwin& IroningTwin::trouser() { return kTrouser; }

void IroningStage::setContents() {
    // Created before anything can fail, since getWaterSpots dereferences it even when the station
    // did not open.
    m_waterSpots = RefArray<Sprite>::create();
    if (!openStation()) {
        return;
    }
    addClothe();
    // Everything that follows is measured from the cloth or hung on it, so without it the station
    // stays unbuilt and isBuilt says so.
    if (m_clothSprite == nullptr) {
        return;
    }
    addSprayBottle();
}

void IroningStage::addClothe() {
    const Point place = fractionOf(m_backgroundSize, {m_twin->clothX, 0.5f});
    if (Sprite* table = Sprite::create("Images/ClotheSelection/bg_cloth.png")) {
        table->setPosition(place);
        m_background->addChild(table);
    }
    m_clothSprite = Sprite::create("Images/ClotheSelection/white.png");
    if (m_clothSprite == nullptr) {
        return;
    }
    m_clothSprite->setPosition(place);
    tintGarment(m_clothSprite, m_twin->tint);
    // The scale applies to all the cloth's children too: 100 units in cloth space cover 80 in the
    // background.
    m_clothSprite->setScale(0.8f);
    m_background->addChild(m_clothSprite);

    m_clothOverlay = Sprite::create("Images/ClotheSelection/transparent.png");
    if (m_clothOverlay) {
        // As a child of the cloth the overlay is centred by the cloth's unscaled content size, not
        // by its place in the background.
        m_clothOverlay->setPosition(fractionOf(m_clothSprite->getContentSize(), {0.5f, 0.5f}));
        m_clothSprite->addChild(m_clothOverlay.get());
    }
}

void IroningStage::addSprayBottle() {
    const Size cloth = m_clothSprite->getContentSize();
    m_sprayBottle = Sprite::create("Images/IroningScene/WaterSpray/bottle.png");
    if (m_sprayBottle != nullptr) {
        // Two cloth widths from the left edge, so the bottle starts well to the right of the cloth
        // and flies in from there.
        m_sprayBottle->setPosition(fractionOf(cloth, {2.0f, 0.2f}));
        m_sprayBottle->setRotation(-20.0f);
        m_sprayBottle->setFlipX(true);
        m_clothSprite->addChild(m_sprayBottle, kBottleZ);

        const Size bottle = m_sprayBottle->getContentSize();
        m_waterGaugeFrame = Sprite::create("Images/IroningScene/WaterSpray/bar_1.png");
        if (m_waterGaugeFrame != nullptr) {
            m_waterGaugeFrame->setPosition(0.5f * bottle.width, 1.2f * bottle.height);
            m_sprayBottle->addChild(m_waterGaugeFrame);
            m_waterGaugeLevel = Sprite::create("Images/IroningScene/WaterSpray/bar_2.png");
            if (m_waterGaugeLevel != nullptr) {
                // Anchored at its left end, the level shrinks towards the left as spray() scales
                // it down.
                m_waterGaugeLevel->setAnchorPoint(Point(0.0f, 0.5f));
                m_waterGaugeLevel->setPosition(0.0f, 0.5f * m_waterGaugeFrame->getContentSize().height);
                m_waterGaugeFrame->addChild(m_waterGaugeLevel);
            }
        }
    }

    // Places for the bottle, not for the wet spots: each spot lies up and to the left of its point
    // by the offset below. They are in the order in which the taps use them.
    m_sprayPoints = {fractionOf(cloth, {1.1f, 0.5f}), fractionOf(cloth, {0.45f, 0.35f}),
                     fractionOf(cloth, {0.75f, 0.1f})};
    if (m_sprayBottle != nullptr) {
        m_sprayBottle->runAction(
            BezierTo::create(2.0f, BezierConfig{Point(0, 0), Point(0, cloth.height), fractionOf(cloth, {0.5f, 0.5f})}));
    }

    m_sprayCount = 0;
    const Point offset(GameManager::getWidthAdjustedPoint(-150), GameManager::getHeightAdjustedPoint(90));
    for (const Point& point : m_sprayPoints) {
        Sprite* spot = Sprite::create("Images/IroningScene/WaterSpray/Water/white.png");
        if (spot == nullptr) {
            continue;
        }
        spot->setPosition(point + offset);
        spot->setVisible(false);
        // Fades in from nothing when sprayed; its shine fades with it.
        spot->setOpacity(0);
        spot->setCascadeOpacityEnabled(true);
        if (Sprite* shine = Sprite::create("Images/IroningScene/WaterSpray/Water/transparent.png")) {
            const Size size = spot->getContentSize();
            shine->setPosition(0.5f * size.width, 0.5f * size.height);
            spot->addChild(shine);
        }
        m_clothSprite->addChild(spot, kSpotZ);
        // The list order has to match m_sprayPoints, as spray() finds the spot by the same count
        // that chose the bottle's target.
        m_waterSpots->addObject(spot);
    }

    addPointingArrow(fractionOf(m_backgroundSize, {0.5f, 0.75f}), true, 4.0f);
}

void IroningStage::hideArrow() {
    // Once is enough: a hidden arrow has nothing left running.
    if (m_pointingArrow != nullptr && m_pointingArrow->isVisible()) {
        hidePointingArrow();
    }
}

void IroningStage::touchesBegan(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        const Point at = m_clothSprite->convertToNodeSpace(touch->getLocation());
        // boundingBox() is in the parent's space, here the cloth's, which is why the touch was
        // converted to it.
        if (m_ironingState == Spraying && m_sprayBottle != nullptr && m_sprayBottle->boundingBox().containsPoint(at)) {
            hideArrow();
            if (m_sprayCount < 3) {
                // Touches stay off until endSpray, so a second tap cannot start another flight or
                // count a spray twice.
                setTouchEnabled(false);
                // A tap during the fly-in starts the spray at once; the two moves must not
                // both steer the bottle.
                m_sprayBottle->stopAllActions();
                const Size cloth = m_clothSprite->getContentSize();
                // The bottle's scale is already 1, so the ScaleTo changes nothing and serves as a
                // two-second wait, as long as the drops last. The gauge's 1.5 second shrink also
                // ends within it, before the next tap can read its scale.
                m_sprayBottle->runAction(Sequence::create(
                    BezierTo::create(1.5f, BezierConfig{fractionOf(cloth, {0.2f, 1.2f}),
                                                        Point(cloth.width, cloth.height), m_sprayPoints[m_sprayCount]}),
                    CallFunc::create(this, &IroningStage::spray), ScaleTo::create(2.0f, 1.0f),
                    CallFunc::create(this, &IroningStage::endSpray)));
            }
            return;  // one spray a tap, and no iron test for this touch
        }
        if (m_ironingState == Ironing && m_iron != nullptr && m_iron->boundingBox().containsPoint(at) &&
            m_ironGrab.grab(touch)) {
            hideArrow();
            m_iron->stopAllActions();  // a glide back stops where the iron is
            // Keeps the iron from jumping to the finger: gripped at x 120 with the iron at 100,
            // the offset is -20, and a move to 150 puts the iron at 130.
            m_ironTouchOffset = m_iron->getPosition() - at;
        }
    }
}

void IroningStage::touchesMoved(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        // The state is tested for every touch because ironAt can finish the ironing in the middle
        // of this loop.
        if (m_ironingState == Ironing && m_iron != nullptr && m_ironGrab.follows(touch)) {
            ironAt(m_clothSprite->convertToNodeSpace(touch->getLocation()));
        }
    }
}

void IroningStage::touchesEnded(const std::vector<Touch*>& touches) {
    for (Touch* touch : touches) {
        // release() comes first in the test so that the grab is let go even when the ironing has
        // finished or the iron is gone.
        if (!m_ironGrab.release(touch) || m_ironingState != Ironing || m_iron == nullptr) {
            continue;
        }
        const Size cloth = m_clothSprite->getContentSize();
        m_iron->runAction(BezierTo::create(
            0.75f, BezierConfig{fractionOf(cloth, {-0.5f, 0.0f}), fractionOf(cloth, m_twin->glideControl),
                                fractionOf(cloth, m_twin->glideEnd)}));
    }
}

// The sole's box is in the iron's space, so its origin goes through world space into the cloth's.
// The size is taken over unchanged, which holds only while the iron is neither scaled nor rotated
// within the cloth. Without an iron or sole the result is an empty rectangle.
Rect IroningStage::soleRectInCloth() const {
    if (m_iron == nullptr || m_ironSole == nullptr) {
        return Rect();
    }
    const Rect sole = m_ironSole->boundingBox();
    const Point origin = m_clothSprite->convertToNodeSpace(m_iron->convertToWorldSpace(sole.origin));
    return Rect(origin, sole.size);
}

// The caller must have checked that there is an iron. Moves the iron, then takes one step per spot
// for the fading and for the bar.
void IroningStage::ironAt(const Point& touchInCloth) {
    m_iron->setPosition(touchInCloth + m_ironTouchOffset);
    const Rect sole = soleRectInCloth();
    // Every spot step adds to the bar, wherever the iron is; only the fading needs the sole
    // over a spot.
    for (std::size_t i = 0; i < m_waterSpots->count(); ++i) {
        Sprite* spot = m_waterSpots->objectAtIndex(i);
        if (sole.intersectsRect(spot->boundingBox()) && spot->getOpacity() > kSpotDry) {
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - kSpotFadeStep));
            if (m_clothOverlay) {
                // The sprite is detached only once; m_clothOverlay still holds it afterwards, so
                // the parent test is what tells whether it is off the cloth.
                if (m_clothOverlay->getOpacity() < kOverlayGone) {
                    if (m_clothOverlay->getParent() != nullptr) {
                        m_clothOverlay->removeFromParentAndCleanup(true);
                    }
                } else {
                    m_clothOverlay->setOpacity(static_cast<std::uint8_t>(m_clothOverlay->getOpacity() - 1));
                }
            }
        }
        if (m_progressTimer == nullptr) {
            continue;
        }
        const float percentage = m_progressTimer->getPercentage();
        // The step that reaches 100 only stores it. The next spot's turn, in this move or the
        // following one, finds the bar full and ends the ironing.
        if (percentage < 100.0f) {
            m_progressTimer->setPercentage(static_cast<float>(static_cast<double>(percentage) + kProgressStep));
            continue;
        }
        spot->removeFromParentAndCleanup(true);
        m_waterSpots->removeObject(spot);
        // Set before endIroning so that later touches no longer move the iron while it jumps away.
        m_ironingState = Finished;
        endIroning();
        return;  // the list just changed under the loop
    }
}

// Runs when the bottle has reached its point. The gauge, drops and spot all start here and play on
// while the bottle waits.
void IroningStage::spray() {
    sounds()->playFXShower();
    if (m_sprayBottle != nullptr) {
        if (ParticleSystem* drops = ParticleSystem::create("Particles/Spray_Particle.plist")) {
            const Size bottle = m_sprayBottle->getContentSize();
            drops->setPosition(0.02f * bottle.width, 0.97f * bottle.height);
            drops->setDuration(2.0f);
            m_sprayBottle->addChild(drops, kSprayZ);
        }
    }
    // Each spray takes the step from the scale the last one left: 1, then 0.67, 0.34 and 0.01
    // after the third.
    if (m_waterGaugeLevel != nullptr) {
        m_waterGaugeLevel->runAction(
            ScaleTo::create(1.5f, m_waterGaugeLevel->getScaleX() - kGaugeStep, m_waterGaugeLevel->getScaleY()));
    }
    if (Sprite* spot = m_waterSpots->objectAtIndex(static_cast<std::size_t>(m_sprayCount))) {
        spot->setVisible(true);
        spot->setOpacity(0);
        spot->runAction(FadeIn::create(m_twin->spotFadeIn));
    }
    // Raised last, because the spot above is looked up with the old value: the first spray uses
    // index 0. The next tap then aims at the following point.
    ++m_sprayCount;
}

void IroningStage::endSpray() {
    // Touches are left off when the scene is already on its way out.
    if (isLeaving()) {
        return;
    }
    if (m_twin->praise == IroningTwin::Praise::AfterEverySpray) {
        playRandomSound();
    }
    setTouchEnabled(true);
    if (m_sprayCount < 3 || m_sprayBottle == nullptr) {
        return;
    }
    // Changed before the bottle jumps away, so taps on the departing bottle do nothing. The iron
    // does not exist until removeSprayBottle, hence the null tests in the touch methods.
    m_ironingState = Ironing;
    m_sprayBottle->runAction(
        Sequence::create(JumpTo::create(1.5f, fractionOf(m_clothSprite->getContentSize(), {3.0f, 0.2f}),
                                        GameManager::getHeightAdjustedPoint(300), 1),
                         CallFunc::create(this, &IroningStage::removeSprayBottle)));
}

void IroningStage::removeSprayBottle() {
    if (isLeaving()) {
        return;
    }
    if (m_twin->praise == IroningTwin::Praise::WhenBottleAndIronLeave) {
        playRandomSound();
    }
    if (m_sprayBottle != nullptr) {
        m_sprayBottle->removeFromParentAndCleanup(true);
        m_sprayBottle = nullptr;
        // Frame and level hang under the bottle and leave the tree with it, so their pointers are
        // cleared together with its own.
        m_waterGaugeFrame = nullptr;
        m_waterGaugeLevel = nullptr;
    }
    addIron();
}

// The order of the last calls matters: keepIronBesideGauge measures the frame that addProgressBar
// makes, and aboveIronAtRest reads the anchor that keepIronBesideGauge sets.
void IroningStage::addIron() {
    m_iron = Sprite::create("Images/IroningScene/Ironing/iron.png");
    if (m_iron == nullptr) {
        return;
    }
    const Size cloth = m_clothSprite->getContentSize();
    m_iron->setPosition(fractionOf(cloth, {-1.2f, 0.1f}));
    m_clothSprite->addChild(m_iron, kIronZ);
    const Size iron = m_iron->getContentSize();
    m_ironLight = Sprite::create("Images/IroningScene/Ironing/blinking_light.png");
    if (m_ironLight != nullptr) {
        m_ironLight->setPosition(0.65f * iron.width, 0.785f * iron.height);
        m_iron->addChild(m_ironLight);
    }
    // Fully transparent: it is there to give the ironing test a smaller area than the whole iron
    // picture.
    m_ironSole = LayerColor::create(Color4B{0, 0, 0, 0}, 0.6f * iron.width, 0.32f * iron.height);
    m_ironSole->setPosition(0.35f * iron.width, 0.65f * iron.height);
    m_iron->addChild(m_ironSole);
    m_iron->runAction(MoveTo::create(1.0f, fractionOf(cloth, m_twin->ironRest)));

    addProgressBar();
    keepIronBesideGauge();
    pointArrowDownAt(aboveIronAtRest(), 3.0f);
    moveInProgressBar();
}

void IroningStage::keepIronBesideGauge() {
    // The gauge comes down at 0.18 of the width over the left part of the iron's place: the
    // iron is drawn as far right of its place as keeps its picture clear of the gauge's.
    if (m_progressBarFrame == nullptr) {
        return;
    }
    const float gaugeRight = m_progressBarFrame->getPositionX() + 0.5f * m_progressBarFrame->getContentSize().width +
                             GameManager::getHeightAdjustedPoint(8);
    const Point rest = fractionOf(m_clothSprite->getContentSize(), m_twin->ironRest);
    const float restX = m_background->convertToNodeSpace(m_clothSprite->convertToWorldSpace(rest)).x;
    // The iron's size is in cloth units, while the gauge is measured in the background, so the
    // cloth's scale has to be applied.
    const float width = m_iron->getContentSize().width * m_clothSprite->getScaleX();
    // Puts the picture's left edge on gaugeRight: with gaugeRight 200, rest 230 and width 300 the
    // anchor is 0.1, and the edge lies at 230 - 30 = 200. With the rest at 400 the result would be
    // 0.67, and the limit of 0.5 leaves the iron centred.
    const float anchorX = std::min(0.5f, (restX - gaugeRight) / width);
    m_iron->setAnchorPoint(Point(anchorX, 0.5f));
}

Point IroningStage::aboveIronAtRest() const {
    // Just over the top of the iron where it comes to rest, so the arrow points at it.
    const Size iron = m_iron->getContentSize();
    const Point rest = fractionOf(m_clothSprite->getContentSize(), m_twin->ironRest);
    // Corrects for a shifted anchor so the arrow is over the picture's middle: with anchor 0.1 and
    // width 300 that is 120 to the right of the resting point.
    const Point top(rest.x + (0.5f - m_iron->getAnchorPoint().x) * iron.width, rest.y + 0.5f * iron.height);
    const Point inBackground = m_background->convertToNodeSpace(m_clothSprite->convertToWorldSpace(top));
    const float halfArrow = m_pointingArrow != nullptr ? 0.5f * m_pointingArrow->getContentSize().height : 0.0f;
    return Point(inBackground.x, inBackground.y + halfArrow + GameManager::getHeightAdjustedPoint(10));
}

void IroningStage::addProgressBar() {
    m_progressBarFrame = Sprite::create("Images/BaseScene/background.png");
    if (m_progressBarFrame == nullptr) {
        return;
    }
    // Starts a whole frame height above the background's top edge, out of view until
    // moveInProgressBar brings it down.
    m_progressBarFrame->setPosition(0.18f * m_backgroundSize.width,
                                    m_backgroundSize.height + m_progressBarFrame->getContentSize().height);
    m_background->addChild(m_progressBarFrame, kProgressZ);
    m_progressTimer = ProgressTimer::create(Sprite::create("Images/BaseScene/fill.png"));
    if (m_progressTimer == nullptr) {
        return;
    }
    m_progressTimer->setType(ProgressTimerType::Bar);
    // Change in y only, with the midpoint at the bottom, makes the bar grow upwards from its lower
    // end.
    m_progressTimer->setBarChangeRate(Point(0.0f, 1.0f));
    m_progressTimer->setMidpoint(Point(0.0f, 0.0f));
    const Size frame = m_progressBarFrame->getContentSize();
    m_progressTimer->setPosition(0.45f * frame.width, 0.5f * frame.height);
    m_progressBarFrame->addChild(m_progressTimer);
}

void IroningStage::moveInProgressBar() {
    if (m_progressTimer != nullptr) {
        m_progressTimer->setPercentage(0.0f);
    }
    if (m_progressBarFrame != nullptr) {
        // Only the height changes; the x stays as addProgressBar set it, which keepIronBesideGauge
        // has already relied on.
        m_progressBarFrame->runAction(EaseBounceIn::create(
            MoveTo::create(0.5f, Point(m_progressBarFrame->getPositionX(), 0.5f * m_backgroundSize.height))));
    }
}

void IroningStage::endIroning() {
    if (m_twin->praise == IroningTwin::Praise::WhenBottleAndIronLeave) {
        playRandomSound();
    }
    if (m_iron == nullptr) {
        return;
    }
    const Size cloth = m_clothSprite->getContentSize();
    // The iron leaves to the lower left, and only the end of this jump calls removeIron, which
    // moves the stage on.
    m_iron->runAction(Sequence::create(JumpTo::create(0.75f, Point(-cloth.width, -cloth.height),
                                                      GameManager::getHeightAdjustedPoint(5), 1),
                                       CallFunc::create(this, &IroningStage::removeIron)));
}

void IroningStage::removeIron() {
    if (m_iron != nullptr) {
        m_iron->removeFromParentAndCleanup(true);
        m_iron = nullptr;
        // Light and sole are the iron's children, so these pointers must not outlive it;
        // soleRectInCloth tests for them.
        m_ironLight = nullptr;
        m_ironSole = nullptr;
    }
    endScene();
}

// Leaves through the next button's own handler, with no sender, so no tap is needed.
void IroningStage::endScene() { nextBtnPressed(nullptr); }
