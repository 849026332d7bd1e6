/*
 * Sews a garment in four seams, one for each press of the machine's button, in the colour last
 * picked from the thread rack. A press fades in the quarter's thread line and sends the garment on
 * a run of timed moves; after the first move startMachine sets needle, button and sound going for
 * 3 s, and enableTouch ends that spell. The button stays disabled from the press until
 * enableTouch, which keeps the steps in order. The thread lines are children of the garment, so
 * they travel with it, and the twin row holds what differs between shirt and trousers.
 */
#include "stages/SewingStage.h"

#include <vector>

#include "bridge/AppBridges.h"
#include "dressup/DressupScene.h"
#include "loom/actions/Actions.h"
#include "loom/base/Log.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "scenes/AssertError.h"
#include "scenes/ClotheTrouser.h"
#include "shell/ActionHandler.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "stages/CuttingTrouser.h"
#include "stages/ShirtCuttingScene.h"

using namespace loom;

namespace {

constexpr int kPickerZ = 25;
// One bob is 0.05 s up and 0.05 s down, so 30 of them last 3 s, as long as the button's turn in
// startMachine. Change both together.
constexpr int kNeedleBobs = 30;

// Each entry is a target, as a fraction of the machine's base, and the seconds to reach it.
// Fractions below 0 or above 1 are meant: they carry the garment past the base's edge, so that
// another part of it lies by the needle. onRun scales them before use.
constexpr GarmentMove kShirtTopLeft[] = {
    {{1.25f, 0.03f}, 1}, {{1.2f, -0.55f}, 1}, {{0.85f, -0.3f}, 1}, {{0.75f, -0.15f}, 0.5f}};
constexpr GarmentMove kShirtBottomLeft[] = {{{1.25f, 0.9f}, 1.5f}, {{0.7f, 1.35f}, 1.5f}, {{0.5f, 0.5f}, 0.5f}};
constexpr GarmentMove kShirtBottomRight[] = {{{0.42f, 0.97f}, 1.5f}, {{0.5f, 0.1f}, 1.5f}, {{0.5f, 0.5f}, 0.5f}};
// The third move keeps the x the garment had at the press, so the 0 given as its x is never used.
constexpr GarmentMove kShirtTopRight[] = {
    {{0.4f, -0.35f}, 2}, {{0.65f, -0.5f}, 1}, {{0, 0.2f}, 1, true}, {{0.5f, 0.5f}, 0.5f}};

constexpr GarmentMove kTrouserTopLeft[] = {{{1.13f, -0.15f}, 2}, {{0.75f, 0.06f}, 1}, {{0.45f, 0.15f}, 0.3f}};
constexpr GarmentMove kTrouserBottomLeft[] = {{{1.05f, 0.9f}, 1.5f}, {{0.8f, 0.8f}, 1}, {{0.45f, 0.15f}, 0.5f}};
constexpr GarmentMove kTrouserBottomRight[] = {{{0.6f, 0.75f}, 1.5f}, {{0.54f, -0.1f}, 1.5f}, {{0.45f, 0.15f}, 0.5f}};
constexpr GarmentMove kTrouserTopRight[] = {{{0.54f, -0.25f}, 1.5f}, {{0.9f, 0.04f}, 1.5f}, {{0.45f, 0.15f}, 0.5f}};

// A run is an approach, made before the machine starts, and then the moves along the seam. Top
// left takes 0.5 s to approach and 1 + 1 + 1 + 0.5 = 3.5 s along.
const SewingTwin kShirt{
    .className = "ShirtSewingScene",
    .screenName = "Shirt Sewing Screen",
    .table = {0.57f, 0.5f},
    .tableScale = 1.0f,
    .machineBase = {0.57f, 0.5f},
    .garment = "Images/ShirtCutting/shirt/white.png",
    .garmentScale = 1.0f,
    .stageFit = 0.5f,
    .runFit = 0.32f,
    .tint = GarmentTint::ShirtCloth,
    .lines = {.topLeft = {"Images/ShirtSewing/Threads/top_left.png", {0.17f, 0.82f}},
              .topRight = {"Images/ShirtSewing/Threads/top_right.png", {0.84f, 0.82f}},
              .bottomLeft = {"Images/ShirtSewing/Threads/bottom_left.png", {0.18f, 0.21f}},
              .bottomRight = {"Images/ShirtSewing/Threads/bottom_right.png", {0.84f, 0.21f}}},
    .runs = {.topLeft = {{{1.15f, 0.07f}, 0.5f}, kShirtTopLeft},
             .topRight = {{{0.5f, 0.2f}, 0.3f}, kShirtTopRight},
             .bottomLeft = {{{1.15f, 0.1f}, 0.5f}, kShirtBottomLeft},
             .bottomRight = {{{0.8f, 1.2f}, 0.5f}, kShirtBottomRight}},
    .nextScene = &ClotheTrouser::scene,
    .backScene = &ShirtCuttingScene::scene,
};

const SewingTwin kTrouser{
    .className = "SewingTrouser",
    .screenName = "Pant Sewing Screen",
    .table = {0.59f, 0.5f},
    .tableScale = 0.95f,
    .machineBase = {0.6f, 0.5f},
    .garment = "Images/Pants/2-Cutting/Pants/white.png",
    .garmentScale = 0.7f,
    .stageFit = 0.66f,
    .runFit = 0.41f,
    .tint = GarmentTint::TrouserColor,
    .lines = {.topLeft = {"Images/Pants/3-Stitching/top_left.png", {0.19f, 0.76f}},
              .topRight = {"Images/Pants/3-Stitching/top_right.png", {0.81f, 0.76f}},
              .bottomLeft = {"Images/Pants/3-Stitching/bottom_left.png", {0.18f, 0.25f}},
              .bottomRight = {"Images/Pants/3-Stitching/bottom_right.png", {0.82f, 0.25f}}},
    .runs = {.topLeft = {{{1.13f, 0.3f}, 0.5f}, kTrouserTopLeft},
             .topRight = {{{0.54f, 0.25f}, 1.0f}, kTrouserTopRight},
             .bottomLeft = {{{1.13f, 0.3f}, 0.5f}, kTrouserBottomLeft},
             .bottomRight = {{{0.85f, 0.87f}, 0.7f}, kTrouserBottomRight}},
    .nextScene = &DressupScene::scene,
    .backScene = &CuttingTrouser::scene,
};

}  // namespace

const SewingTwin& SewingTwin::shirt() { return kShirt; }
const SewingTwin& SewingTwin::trouser() { return kTrouser; }

// Gives a point in the base's own space, where garment, needle and button live; the origin when
// there is no base.
Point SewingStage::onBase(const Point& fraction) const {
    return m_machineBase ? fractionOf(m_machineBase->getContentSize(), fraction) : Point();
}

// Shrinks a place towards the needle, so the same fractions suit a garment shown smaller. With the
// needle at x 400 and a fraction that falls on 500, the shirt's runFit of 0.32 gives 400 + 100 *
// 0.32 = 432, the trousers' 0.41 gives 441.
Point SewingStage::onRun(const Point& fraction) const {
    const Point needle = onBase(kNeedleRest);
    return needle + (onBase(fraction) - needle) * m_twin->runFit;
}

void SewingStage::setContents() {
    if (!openStation()) {
        return;
    }
    addSewingMachine();
    addRacks();
    // The board covers the back button's corner: the buttons go over it, at the same place.
    raiseNavButtonsOver(kPickerZ + 5);
}

void SewingStage::addSewingMachine() {
    if (Sprite* table = Sprite::create("Images/ClotheSelection/bg_cloth.png")) {
        table->setPosition(fractionOf(m_backgroundSize, m_twin->table));
        table->setScale(m_twin->tableScale);
        m_background->addChild(table, 0);
    }
    m_machineBase = Sprite::create("Images/ShirtSewing/Machine/base.png");
    if (m_machineBase == nullptr) {
        scenes::showAssertError(scenes::classSource(m_twin->className), "addSewingMachine", __LINE__);
        return;
    }
    m_machineBase->setPosition(fractionOf(m_backgroundSize, m_twin->machineBase));
    m_background->addChild(m_machineBase, 0);

    m_garment = Sprite::create(m_twin->garment);
    if (m_garment != nullptr) {
        m_garment->setPosition(onRun(Point(0.5f, 0.5f)));
        // 1.0 * 0.5 = 0.5 for the shirt, 0.7 * 0.66 = 0.462 for the trousers. The thread lines
        // inherit this scale, so they are placed by the garment's unscaled size below.
        m_garment->setScale(m_twin->garmentScale * m_twin->stageFit);
        tintGarment(m_garment, m_twin->tint);
        m_machineBase->addChild(m_garment, 0);
        const Size garment = m_garment->getContentSize();
        for (Quarter q : kQuarters) {
            const ThreadLine& line = m_twin->lines[q];
            if (Sprite* sprite = Sprite::create(line.picture)) {
                sprite->setPosition(fractionOf(garment, line.position));
                // Invisible until its seam is sewn; machineButtonCallback then gives it the thread
                // colour and fades it in.
                sprite->setOpacity(0);
                m_garment->addChild(sprite, 0);
                m_threadLines[q] = sprite;
            }
        }
    }
    m_needle = Sprite::create("Images/ShirtSewing/Machine/needle.png");
    if (m_needle != nullptr) {
        m_needle->setPosition(onBase(kNeedleRest));
        m_machineBase->addChild(m_needle, 0);
    }
    m_machineTop = Sprite::create("Images/ShirtSewing/Machine/top.png");
    if (m_machineTop != nullptr) {
        m_machineTop->setPosition(onBase(Point(0.48f, 0.6f)));
        m_machineBase->addChild(m_machineTop, 0);
    }
    m_machineButton =
        MenuItemImage::create("Images/ShirtSewing/Machine/button.png", "Images/ShirtSewing/Machine/button.png",
                              menuCallback<SewingStage>(this, &SewingStage::machineButtonCallback));
    if (m_machineButton != nullptr) {
        m_machineButton->setPosition(onBase(Point(0.68f, 0.74f)));
        m_machineMenu = Menu::create({m_machineButton});
        m_machineMenu->setPosition(0, 0);
        m_machineBase->addChild(m_machineMenu, 0);
        pulseButton();
    }
    addPointingArrow(fractionOf(m_backgroundSize, {0.65f, 0.75f}), true);
}

void SewingStage::pulseButton() {
    m_machineButton->runAction(ActionHandler::getRepeatingScaleAction(0.5f, 1.0f, 1.25f));
}

void SewingStage::addRacks() {
    m_threadPicker = GridLayer::create(this, &SewingStage::threadSelected, game()->m_threads.get());
    if (!m_threadPicker) {
        scenes::showAssertError(scenes::classSource(m_twin->className), "addRacks", __LINE__);
        return;
    }
    addChild(m_threadPicker.get(), kPickerZ);
}

// Keeps the picked colour for the next press of the machine button. An item that is null or has no
// colour is reported, and the earlier colour stays.
void SewingStage::threadSelected(BaseItem* item) {
    auto* thread = dynamic_cast<ColoredItem*>(item);
    if (thread == nullptr) {
        scenes::showAssertError(scenes::classSource(m_twin->className), "threadSelected", __LINE__);
        return;
    }
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", item->getCategory());
    m_threadColor = thread->getColor();
}

void SewingStage::machineButtonCallback(Ref*) {
    // The disabled state doubles as the "sewing now" flag: a second press during a seam must not
    // advance the step or restart the run.
    if (m_garment == nullptr || m_machineButton == nullptr || !m_machineButton->isEnabled()) {
        return;
    }
    removePointingArrow();
    const Quarter q = kStitchOrder[static_cast<std::size_t>(m_stitchStep)];
    log("%s: sewing the %s seam in (%d, %d, %d)", m_twin->className, quarterName(q), m_threadColor.r,
        m_threadColor.g, m_threadColor.b);
    m_machineButton->setEnabled(false);
    if (Sprite* line = m_threadLines[q]) {
        // The colour is taken now: a thread chosen later leaves this seam as it is.
        line->stopAllActions();
        line->setColor(m_threadColor);
        line->setOpacity(0);
        line->runAction(FadeTo::create(3.0f, 255));
    }

    const SeamRun& run = m_twin->runs[q];
    // Read at the press, because the moves are all worked out now, before the garment has started
    // on any of them.
    const float pressX = m_garment->getPositionX();
    // The button works again 3 s after the machine starts, but the shirt's top left run goes on
    // for 3.5 s. A quick press cuts the rest short, and the new run begins from wherever the
    // garment is.
    m_garment->stopAllActions();
    std::vector<FiniteTimeAction*> moves;
    moves.push_back(MoveTo::create(run.approach.seconds, onRun(run.approach.to)));
    // Placed after the approach, so the needle does not bob until the garment has reached the
    // start of the seam.
    moves.push_back(CallFunc::create(this, &SewingStage::startMachine));
    for (const GarmentMove& move : run.along) {
        Point to = onRun(move.to);
        if (move.keepsPressX) {
            to.x = pressX;
        }
        moves.push_back(MoveTo::create(move.seconds, to));
    }
    m_garment->runAction(Sequence::create(moves));
    // Counted at the press, even if the thread's picture is missing, so that enableTouch finds the
    // fourth seam done when the machine stops.
    m_isLineSewn[q] = true;
    // Steps 0, 1, 2, 3 and back to 0, so the index into kStitchOrder stays in range.
    m_stitchStep = (m_stitchStep + 1) % 4;
}

void SewingStage::startMachine() {
    if (m_needle != nullptr) {
        const Point rest = onBase(kNeedleRest);
        m_needle->stopAllActions();
        // Stopping may leave the needle halfway up. Back at rest first, each stroke then ends with
        // a move to that fixed point, so the bobs cannot drift.
        m_needle->setPosition(rest);
        m_needle->runAction(Repeat::create(
            Sequence::create(MoveBy::create(0.05f, Point(0, GameManager::getHeightAdjustedPoint(30))),
                             MoveTo::create(0.05f, rest)),
            kNeedleBobs));
    }
    m_machineButton->setRotation(0);
    setTouchEnabled(false);
    // Ends the idle pulse, which would otherwise go on scaling the button while it turns;
    // enableTouch starts it again.
    m_machineButton->stopAllActions();
    // Six whole turns: a turn "to 2160" would take the shortest way, which is no turn at all.
    m_machineButton->runAction(
        Sequence::create(RotateBy::create(3.0f, 2160.0f), CallFunc::create(this, &SewingStage::enableTouch)));
    sounds()->playFXSewing();
}

// Ends the machine's spell, called when the button's turn is over. It uses the button unchecked,
// which holds because the press that led here has already tested it.
void SewingStage::enableTouch() {
    pulseButton();
    m_machineButton->setEnabled(true);
    setTouchEnabled(true);
    // The sewing sound is stopped before the praise starts; the other way round the praise would
    // be cut off too.
    sounds()->stopAllEffect();
    playRandomSound();
    // After the fourth seam the button gets its pulse and enabled state taken away again, so that
    // only the next button invites a press.
    if (m_nextButton != nullptr && !m_nextButton->isVisible() && m_isLineSewn.all()) {
        m_machineButton->stopAllActions();
        m_machineButton->setEnabled(false);
        showNextButton();
    }
}
