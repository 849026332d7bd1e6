#pragma once
// The house-icons strip: a black strip across the window with up to four icons of promoted
// games that are not installed (or, when none is left, the publisher's picture) and a burst of
// stars. A tap on an icon opens that game's store page; a tap on the picture, the publisher's.
// The coordinator places it at an edge and slides it in; the scene base adds it to game scenes.
//
// The strip is opaque to touches: a touch inside it while it shows reaches its icons and
// nothing beneath; touches elsewhere pass.

#include "loom/base/RefArray.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "service/CrossPromo.h"

namespace loom {
class Menu;
class MenuItem;
}  // namespace loom

class HouseIconsBannerLayer : public loom::LayerColor {
public:
    static constexpr std::size_t kMaxIcons = 4;

    static HouseIconsBannerLayer* create(CrossPromoList* items);
    bool init(CrossPromoList* items);

    void gameItemCallBack(loom::Ref* sender);
    void publisherURLCallBack(loom::Ref* sender);

    bool touchBegan(loom::Touch* touch) override;

    CrossPromoList* getGameItems() const { return m_gameItems.get(); }
    // The game icons, or the publisher's picture alone; each game icon's tag is its record's
    // position in the list.
    const loom::RefArray<loom::MenuItem>& getItemButtons() const { return *m_itemButtons; }
    bool showsPublisher() const { return m_showsPublisher; }
    loom::Menu* getMenu() const { return m_menu; }

    HouseIconsBannerLayer() = default;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using loom::LayerColor::init;
    void addStars();
    void addGameIcons();
    void addPublisherPicture();
    bool isShownOnStage() const;

    loom::RefPtr<CrossPromoList> m_gameItems;
    loom::RefPtr<loom::RefArray<loom::MenuItem>> m_itemButtons;
    loom::Size m_winSize;
    loom::Menu* m_menu = nullptr;  // in this strip's tree
    bool m_showsPublisher = false;
};
