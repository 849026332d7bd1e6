/*
 * Shows a quit question on a transparent layer and acts on the button pressed. init stores the
 * opener's target and selector, then setContent builds the panel, label and buttons. Both buttons
 * run the same shrink, and a callback at its end does the real work: quitGame for yes,
 * removeExitDialog for no. The two sequences can overlap, and m_quitting settles which one wins.
 */
#include "overlays/ExitDialog.h"

#include "loom/actions/Actions.h"
#include "loom/director/Director.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Sprite.h"
#include "shell/SoundManager.h"

using namespace loom;

namespace {
constexpr int kPanelZ = 100;
}

ExitDialog* ExitDialog::create(Ref* target, const std::string& title, Selector selector) {
    return createAutoreleased<ExitDialog>(target, title, std::move(selector));
}

bool ExitDialog::init(Ref* target, const std::string& title, Selector selector) {
    if (!LayerColor::init(Color4B{0, 0, 0, 0})) {
        return false;
    }
    m_winSize = Director::getInstance()->getWinSize();
    setTouchEnabled(true);
    setPosition(0, 0);
    m_target = target;
    m_title = title;
    m_selector = std::move(selector);
    setContent();
    return true;
}

void ExitDialog::setContent() {
    // The panel's height is a share of the window's width, as the dialog was laid out.
    m_panel = LayerColor::create(Color4B{139, 119, 101, 0}, 0.7f * m_winSize.width, 0.4f * m_winSize.width);
    // The position set next then places the panel by its anchor point instead of its corner.
    m_panel->ignoreAnchorPointForPosition(false);
    m_panel->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
    addChild(m_panel, kPanelZ);
    const float w = m_panel->getContentSize().width;
    const float h = m_panel->getContentSize().height;

    if (Sprite* picture = Sprite::create("Images/Popup/background.png")) {
        picture->setPosition(0.5f * w, 0.5f * h);
        m_panel->addChild(picture);
    }
    Label* question = Label::create("Do you want to quit ?", "Fonts/GROBOLD.ttf",
                                    40.0f / Director::getInstance()->getContentScaleFactor());
    question->setColor(Color3B{0, 0, 0});
    question->setPosition(0.5f * w, 0.65f * h);
    m_panel->addChild(question);

    MenuItemImage* yes = MenuItemImage::create("Images/Popup/yes.png", "Images/Popup/yes.png", this,
                                               &ExitDialog::destroySelf);
    MenuItemImage* no =
        MenuItemImage::create("Images/Popup/no.png", "Images/Popup/no.png", this, &ExitDialog::closeDialog);
    Menu* menu = Menu::create({yes, no});
    if (yes) {
        yes->setPosition(0.6f * w, 0.45f * h);
    }
    if (no) {
        no->setPosition(0.4f * w, 0.45f * h);
    }
    menu->setPosition(0, 0);
    m_panel->addChild(menu);
}

// The opener hears nothing until the 0.25 s shrink is over, as removeExitDialog runs last in the
// sequence.
void ExitDialog::closeDialog(Ref*) {
    runAction(Sequence::create(EaseBounceInOut::create(ScaleTo::create(0.25f, 0.0f)),
                               CallFunc::create(this, &ExitDialog::removeExitDialog)));
}

void ExitDialog::removeExitDialog() {
    // Example: no at 0 s, yes at 0.1 s. The first sequence ends at 0.25 s and stops here, and
    // quitGame follows at 0.35 s.
    if (m_quitting) {
        return;  // removing now would stop the yes button's ending
    }
    if (m_target != nullptr && m_selector) {
        m_selector(nullptr);
    }
    // Comes last, since the dialog may be freed once its parent lets go.
    removeFromParentAndCleanup(true);
}

void ExitDialog::destroySelf(Ref*) {
    // Set before the shrink starts, so mustFinish() already holds while it runs.
    m_quitting = true;
    runAction(Sequence::create(EaseBounceInOut::create(ScaleTo::create(0.25f, 0.0f)),
                               CallFunc::create(this, &ExitDialog::quitGame)));
}

void ExitDialog::quitGame() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::getInstance()->end();
}
