/*
 * Lays out the promotion page in two panels whose sizes are fractions of the background. init()
 * stores the next scene and the list first, because addGamesPanel() reads the list and the
 * callbacks use both after the page is up. Each icon carries its record's list position as its
 * tag, which gameItemCallBack() turns back into a record for StoreLinks. The play button ends in
 * moveToNextScene(), guarded by m_leaving.
 */
#include "promo/PlayGameScene.h"

#include <algorithm>

#include "ads/PindleAdServiceX.h"
#include "bridge/AppBridges.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Label.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"
#include "promo/PromoArt.h"
#include "promo/StoreLinks.h"
#include "shell/GameManager.h"

using namespace loom;

namespace {

constexpr int kIconsMenuZ = 2;
constexpr int kMinimumScrollSteps = 5;
constexpr float kIconStep = 1.4f;
// Icons the service sends may be any size: larger ones are shown smaller, so that they and
// their names stay inside the row.
constexpr float kIconMaxHeightOfPanel = 0.6f;

GameManager* game() { return GameManager::sharedGameManager(); }

// Font sizes are divided by this factor: a 28 point title at factor 2 is created at 14.
float contentScale() { return Director::getInstance()->getContentScaleFactor(); }

}  // namespace

PlayGameScene* PlayGameScene::create(Scene* nextScene, CrossPromoList* items) {
    return createAutoreleased<PlayGameScene>(nextScene, items);
}

Scene* PlayGameScene::scene(Scene* nextScene, CrossPromoList* items) {
    return wrapInScene(create(nextScene, items), "PlayGameScene");
}

bool PlayGameScene::init(Scene* nextScene, CrossPromoList* items) {
    if (!BaseScene::init()) {
        return false;
    }
    // Must follow BaseScene::init(), which sets it to true, and come before setBackground(), which
    // adds the house-icons strip only while it is true.
    game()->m_inGameScene = false;
    m_nextScene = nextScene;
    // A null list becomes an empty one, so addGamesPanel() and getGameItems() have a list to work
    // with.
    m_gameItems = items != nullptr ? items : CrossPromoList::create();
    m_itemButtons = RefArray<MenuItem>::create();
    GoogleAnalyticsX::GA_sendScreenMeasurement("CrossPromoX Scene");
    setBackground(PromoArt::playGameBackground(game()->m_publisherBrand, game()->m_orientation));
    if (m_background == nullptr) {
        return false;
    }
    addTitlePanel();
    addGamesPanel();
    return true;
}

// Children are placed in fractions of the panel, not of the background: with W = 1000 the panel is
// 600 wide and the icon's x is 0.2 * 600 = 120. The panel itself is fully transparent and serves
// only as a frame of reference.
void PlayGameScene::addTitlePanel() {
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    m_titlePanel = LayerColor::create(Color4B{0, 0, 0, 0}, 0.6f * W, 0.2f * H);
    m_titlePanel->setPosition(0.2f * W, 0.535f * H);
    m_background->addChild(m_titlePanel);
    const float w = m_titlePanel->getContentSize().width;
    const float h = m_titlePanel->getContentSize().height;

    if (Sprite* icon = Sprite::create("Icon-144.png")) {
        icon->setPosition(0.2f * w, 0.5f * h);
        m_titlePanel->addChild(icon);
    }
    Label* title = Label::create("Mendora", "Images/CrossPromoX/Vani.ttf", 28.0f / contentScale(),
                                 Size(0.5f * w, 0.7f * h), TextHAlignment::Center, TextVAlignment::Top);
    title->setColor(Color3B{0, 0, 0});
    title->setAnchorPoint(Point(0, 0));
    title->setPosition(0.425f * w, 0.185f * h);
    m_titlePanel->addChild(title);

    const char* play = "CrossPromoX/cpx_scene_play_button.png";
    m_playButton = MenuItemImage::create(play, play, this, &PlayGameScene::moveToNextScene);
    // Without its picture the page is still built, but with no play button, and getPlayButton()
    // returns null.
    if (m_playButton != nullptr) {
        m_playButton->setPosition(0.68f * w, 0.25f * h);
        Menu* menu = Menu::create({m_playButton});
        menu->setPosition(0, 0);
        m_titlePanel->addChild(menu);
    }
}

// Makes the buttons first and the panel afterwards, so that a list with nothing to show leaves
// m_gamesPanel and m_scrollView null. Records of installed games and records whose icon can't be
// loaded are skipped without using up a place in the row.
void PlayGameScene::addGamesPanel() {
    const float W = m_backgroundSize.width;
    const float H = m_backgroundSize.height;
    const Size panelSize(0.6f * W, 0.18f * H);
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    const float window = Director::getInstance()->getWinSize().width;
    float x = 0.05f * window;
    Size first;
    for (std::size_t i = 0; i < m_gameItems->count(); ++i) {
        CrossPromo* record = m_gameItems->objectAtIndex(i);
        if (ads->PAS_isApplicationInstalled(record->getPackageName())) {
            continue;
        }
        const std::string& icon = record->getLocalImagePath();
        MenuItemImage* item = MenuItemImage::create(icon, icon, this, &PlayGameScene::gameItemCallBack);
        if (item == nullptr) {
            continue;
        }
        const Size own = item->getContentSize();
        // Shrinks tall icons and never enlarges small ones. With H = 1000 the panel is 180 high
        // and the limit is 108: an icon 216 high gets scale 0.5, one 72 high keeps 1. The height
        // test avoids dividing by zero.
        const float scale =
            own.height > 0 ? std::min(1.0f, kIconMaxHeightOfPanel * panelSize.height / own.height) : 1.0f;
        item->setScale(scale);
        const Size shown(own.width * scale, own.height * scale);
        item->setAnchorPoint(Point(0, 0));
        item->setPosition(x, 0.35f * panelSize.height);
        // The tag counts records, not buttons. If record 0 is installed, the first button has tag
        // 1, so m_itemButtons can't be indexed with it.
        item->setTag(static_cast<int>(i));
        // The name sits under the icon at the size of an unscaled icon's name.
        Label* name = Label::create(record->getName(), "Arial", 15.0f / contentScale(),
                                    Size(shown.width, 2.0f * shown.height), TextHAlignment::Center,
                                    TextVAlignment::Top);
        name->setColor(Color3B{0, 0, 0});
        name->setAnchorPoint(Point(0, 0));
        // The name is a child of the scaled icon, so this cancels the icon's scale. Its box, 2 *
        // shown.height high, then measures 2 * own.height in the icon's units; placed at -2.05 *
        // own.height, its top ends 0.05 of the icon's height below the icon.
        name->setScale(1.0f / scale);
        name->setPosition(0, -2.05f * own.height);
        item->addChild(name);
        if (m_itemButtons->count() == 0) {
            first = shown;
        }
        m_itemButtons->addObject(item);
        // Advances by the width as shown, which leaves a gap of 0.4 icon widths before the next
        // icon.
        x += kIconStep * shown.width;
    }
    if (m_itemButtons->count() == 0) {
        return;
    }
    m_gamesPanel = LayerColor::create(Color4B{0, 0, 0, 0}, panelSize.width, panelSize.height);
    m_gamesPanel->setPosition(0.2f * W, 0.225f * H);
    m_scrollView = ScrollView::create(panelSize);
    m_scrollView->setDirection(ScrollViewDirection::Horizontal);
    m_scrollView->setPosition(0, 0);
    m_gamesPanel->addChild(m_scrollView);
    std::vector<MenuItem*> buttons(m_itemButtons->begin(), m_itemButtons->end());
    Menu* menu = Menu::createWithArray(buttons);
    menu->setPosition(0, 0);
    m_scrollView->getContainer()->addChild(menu, kIconsMenuZ);
    // The scrolled width is reckoned from the first icon and at least five steps: three icons with
    // a first width of 100 give 1.4 * 100 * 5 = 700.
    const int steps = std::max(static_cast<int>(m_itemButtons->count()), kMinimumScrollSteps);
    m_scrollView->setContentSize(Size(kIconStep * first.width * static_cast<float>(steps), first.height * 0.2f * H));
    m_background->addChild(m_gamesPanel);
}

void PlayGameScene::gameItemCallBack(Ref* sender) {
    const auto* item = dynamic_cast<Node*>(sender);
    // A negative tag would become a huge index once cast to std::size_t, so it is refused here.
    if (item != nullptr && item->getTag() >= 0) {
        StoreLinks::openGamePage(m_gameItems->objectAtIndex(static_cast<std::size_t>(item->getTag())),
                                 "Scene>MarketAppURL");
    }
}

void PlayGameScene::moveToNextScene(Ref*) {
    // Without a next scene the press does nothing, and m_leaving stays false.
    if (!m_nextScene || m_leaving) {
        return;
    }
    m_leaving = true;  // one press, one fade: a second would enter the next scene twice
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", "Scene>PlayNow", "Clicked");
    Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, m_nextScene.get()));
}
