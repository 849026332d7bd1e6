/*
 * Builds the strip once, in init, from the list it is given: installed games are left out, the
 * rest become buttons until the strip is full, and the publisher's picture steps in when no button
 * came of it. The menu is made last, from the finished buttons. A tapped icon finds its game
 * through its tag, an index into m_gameItems, so that list must keep its order while the strip
 * lives.
 */
#include "promo/HouseIconsBannerLayer.h"

#include <algorithm>

#include "ads/PindleAdServiceX.h"
#include "loom/director/Director.h"
#include "loom/director/Touch.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/TextureCache.h"
#include "promo/PromoArt.h"
#include "promo/StoreLinks.h"
#include "shell/GameManager.h"

using namespace loom;

namespace {

constexpr float kHeightOfWindow = 0.1f;
constexpr int kMenuZ = 2;
// In a strip 1000 wide, four icons start at 100, 320, 540 and 760. At the greatest width of 200
// the last ends at 960, with gaps of 20 between neighbours.
constexpr float kFirstIconX = 0.1f;
constexpr float kIconStep = 0.22f;
// With the greatest height of 0.8 this leaves a tenth of the strip free above and below.
constexpr float kIconY = 0.1f;
// Icons the service sends may be any size: larger ones are shown smaller, so that they stay
// inside the strip and inside their step.
constexpr float kIconMaxHeight = 0.8f;
constexpr float kIconMaxWidth = 0.2f;
// The strip hears touches before the scene's menus and scroll views, its icons before it.
constexpr int kStripTouchPriority = kMenuHandlerPriority - 3;
// Lower than the strip's own number, or the strip would claim the taps meant for its icons. The
// privacy notice uses lower numbers still and is asked before both.
constexpr int kIconsTouchPriority = kMenuHandlerPriority - 4;

}  // namespace

HouseIconsBannerLayer* HouseIconsBannerLayer::create(CrossPromoList* items) {
    return createAutoreleased<HouseIconsBannerLayer>(items);
}

bool HouseIconsBannerLayer::init(CrossPromoList* items) {
    m_winSize = Director::getInstance()->getWinSize();
    if (!LayerColor::init(Color4B{0, 0, 0, 255}, m_winSize.width, kHeightOfWindow * m_winSize.height)) {
        return false;
    }
    // A starting place; CrossPromoX moves the strip to its edge afterwards.
    setPosition(0, 0);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kStripTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // A null list becomes an empty one, so the code below needs no null test and the strip falls
    // back to the publisher's picture.
    m_gameItems = items != nullptr ? items : CrossPromoList::create();
    m_itemButtons = RefArray<MenuItem>::create();

    addStars();
    addGameIcons();
    if (m_itemButtons->count() == 0) {
        addPublisherPicture();
    }
    // The menu gets a copy of the buttons, so a button added to m_itemButtons later would not
    // appear in it.
    std::vector<MenuItem*> buttons(m_itemButtons->begin(), m_itemButtons->end());
    m_menu = Menu::createWithArray(buttons);
    m_menu->setPosition(0, 0);
    m_menu->setHandlerPriority(kIconsTouchPriority);
    addChild(m_menu, kMenuZ);
    return true;
}

// Decoration: without the effect file the strip goes on without stars, and without the star
// picture the effect keeps the texture it has. No member points to the node, so it may remove
// itself when the burst ends.
void HouseIconsBannerLayer::addStars() {
    ParticleSystem* stars = ParticleSystem::create("CrossPromoX/stars.plist");
    if (stars == nullptr) {
        return;
    }
    if (Texture2D* star = TextureCache::getInstance().addImage("CrossPromoX/star.png")) {
        stars->setTexture(star);
    }
    stars->setAutoRemoveOnFinish(true);
    const Size strip = getContentSize();
    stars->setPosition(0.05f * strip.width, 0.5f * strip.height);
    addChild(stars);
}

// x moves on after an icon is placed, so skipped games leave no gap. The tag is the place in the
// list, not in the strip: if record 0 is installed, record 1 takes the first place with tag 1.
void HouseIconsBannerLayer::addGameIcons() {
    const Size strip = getContentSize();
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    float x = kFirstIconX * strip.width;
    for (std::size_t i = 0; i < m_gameItems->count(); ++i) {
        CrossPromo* game = m_gameItems->objectAtIndex(i);
        if (ads->PAS_isApplicationInstalled(game->getPackageName())) {
            continue;
        }
        const std::string& icon = game->getLocalImagePath();
        MenuItemImage* item =
            MenuItemImage::create(icon, icon, menuCallback(this, &HouseIconsBannerLayer::gameItemCallBack));
        if (item == nullptr) {
            continue;  // its picture is gone: nothing to show for it
        }
        const Size size = item->getContentSize();
        // An empty size would divide by zero. In a strip of 1000 by 100, an icon of 160 by 160
        // gets min(1, 80/160, 200/160) = 0.5; the 1 keeps small icons from being enlarged.
        if (size.width > 0 && size.height > 0) {
            item->setScale(std::min({1.0f, kIconMaxHeight * strip.height / size.height,
                                     kIconMaxWidth * strip.width / size.width}));
        }
        // Anchored at its corner, a scaled icon still starts exactly at x.
        item->setAnchorPoint(Point(0, 0));
        item->setPosition(x, kIconY * strip.height);
        item->setTag(static_cast<int>(i));
        m_itemButtons->addObject(item);
        if (m_itemButtons->count() == kMaxIcons) {
            break;
        }
        x += kIconStep * strip.width;
    }
}

// Fills in when there are no icons, from the strip's left end. m_showsPublisher turns true after
// the picture has loaded, so it stays false for a strip left empty.
void HouseIconsBannerLayer::addPublisherPicture() {
    const GameManager* gm = GameManager::sharedGameManager();
    const std::string picture = PromoArt::stripPublisherPicture(gm->m_publisherBrand, gm->m_orientation);
    MenuItemImage* item =
        MenuItemImage::create(picture, picture, menuCallback(this, &HouseIconsBannerLayer::publisherURLCallBack));
    if (item == nullptr) {
        return;
    }
    item->setAnchorPoint(Point(0, 0));
    item->setPosition(0, 0);
    m_itemButtons->addObject(item);
    m_showsPublisher = true;
}

void HouseIconsBannerLayer::gameItemCallBack(Ref* sender) {
    const auto* item = dynamic_cast<Node*>(sender);
    // A negative tag would turn into a huge index in the cast below.
    if (item != nullptr && item->getTag() >= 0) {
        StoreLinks::openGamePage(m_gameItems->objectAtIndex(static_cast<std::size_t>(item->getTag())),
                                 "Banner>MarketAppURL");
    }
}

void HouseIconsBannerLayer::publisherURLCallBack(Ref*) {
    StoreLinks::openPublisherPage(GameManager::sharedGameManager()->m_publisherBrand, "Banner>MarketPubURL");
}

// A strip hidden by CPX_hideHouseIconsBanner is still running in its scene, so isRunning alone
// would not tell that it is out of sight.
bool HouseIconsBannerLayer::isShownOnStage() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return isRunning();
}

// Tested in the strip's own space, so the area moves with the slide. At a height of 76.8, y = 0 is
// inside and y = 76.8 is not.
bool HouseIconsBannerLayer::touchBegan(Touch* touch) {
    if (!isShownOnStage()) {
        return false;
    }
    const Size size = getContentSize();
    const Point local = convertToNodeSpace(touch->getLocation());
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}
