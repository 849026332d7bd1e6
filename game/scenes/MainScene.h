#pragma once
// The home screen: title, the big play button to character selection, more fun, feedback and
// app of the day. Entering it restarts the menu music, greets the child and forgets the last
// garments; the back key asks before quitting.

#include "scenes/BaseScene.h"

namespace loom {
class MenuItemSprite;
}

class MainScene : public BaseScene {
public:
    static MainScene* create();
    // A new engine scene holding a new main menu.
    static loom::Scene* scene();
    bool init() override;

    void onPlayButtonClicked(loom::Ref* sender);
    void onMoreFunButtonClicked(loom::Ref* sender);
    void onFeedbackButtonClicked(loom::Ref* sender);
    void AppOfTheDayButtonCallback(loom::Ref* sender);

    // The entrance, 1 s after the scene is built.
    void startupCallback();
    // Switch the menu's items on or off around the exit dialog (the dialog calls the first
    // with no sender).
    void enableTouches(loom::Ref* sender = nullptr);
    void disableTouches();

    // Opens the exit dialog (one more each press); the menu key keeps the base behaviour.
    void keyBackClicked() override;

    loom::MenuItemSprite* getPlayButton() const { return m_playButton; }

    MainScene() = default;

protected:
    // Forgets the menu and the more-fun button in the game state when they are this scene's.
    ~MainScene() override;

private:
    // The title and the four buttons in their menu; false when a picture is missing.
    bool addContents();

    loom::MenuItemSprite* m_playButton = nullptr;  // in this layer's tree
};
