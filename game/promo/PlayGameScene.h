#pragma once
// The promotion page: this game's icon, title and play button over a scrolling row of the
// promoted games that are not installed. A tap on a game opens its store page; the play
// button goes on to the scene the page was made for. The back key does nothing here.

#include "loom/base/RefArray.h"
#include "loom/base/RefPtr.h"
#include "scenes/BaseScene.h"
#include "service/CrossPromo.h"

namespace loom {
class LayerColor;
class MenuItem;
class MenuItemImage;
class ScrollView;
}  // namespace loom

class PlayGameScene : public BaseScene {
public:
    static constexpr float kFadeSeconds = 0.5f;

    static PlayGameScene* create(loom::Scene* nextScene, CrossPromoList* items);
    // A new engine scene named "PlayGameScene" holding a new page.
    static loom::Scene* scene(loom::Scene* nextScene, CrossPromoList* items);
    bool init(loom::Scene* nextScene, CrossPromoList* items);

    void moveToNextScene(loom::Ref* sender);
    void gameItemCallBack(loom::Ref* sender);

    void keyBackClicked() override {}

    loom::Scene* getNextScene() const { return m_nextScene.get(); }
    CrossPromoList* getGameItems() const { return m_gameItems.get(); }
    // Each icon's tag is its record's position in the list.
    const loom::RefArray<loom::MenuItem>& getItemButtons() const { return *m_itemButtons; }
    loom::LayerColor* getTitlePanel() const { return m_titlePanel; }
    // Null when no game is left to show.
    loom::LayerColor* getGamesPanel() const { return m_gamesPanel; }
    loom::ScrollView* getScrollView() const { return m_scrollView; }
    loom::MenuItemImage* getPlayButton() const { return m_playButton; }

    PlayGameScene() = default;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using BaseScene::init;
    void addTitlePanel();
    void addGamesPanel();

    loom::RefPtr<CrossPromoList> m_gameItems;
    loom::RefPtr<loom::RefArray<loom::MenuItem>> m_itemButtons;
    // Retained: the loading scene that made this page is gone by the time play is pressed.
    loom::RefPtr<loom::Scene> m_nextScene;
    // In this scene's tree.
    loom::LayerColor* m_titlePanel = nullptr;
    loom::LayerColor* m_gamesPanel = nullptr;
    loom::ScrollView* m_scrollView = nullptr;
    loom::MenuItemImage* m_playButton = nullptr;
    bool m_leaving = false;
};
