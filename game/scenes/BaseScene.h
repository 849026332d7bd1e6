#pragma once
// The layer every scene of the game derives from: the background that parents all scene
// content, the fold-out column of base buttons (home, sound, replay) behind the menu button,
// the camera, the back and next buttons, and the back and menu keys (both end the game).
//
// Every node pointer here is a plain reference into this layer's own tree, which keeps the
// node alive for the life of the scene.

#include <string>

#include "loom/base/Geometry.h"
#include "loom/nodes/Layer.h"

namespace loom {
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace loom

class BaseScene : public loom::Layer {
public:
    // The base initialisation of the menus that are not game scenes (main menu, loading and
    // promotion scenes): marks the game state as in a game scene, switches key input on and
    // forgets the background. Game scenes run loom::Layer::init instead.
    bool init() override;

    // The picture becomes the background at the centre of the window, and the parent of
    // everything else; in a game scene the house-icons strip goes over it while the house
    // banner is on.
    // A frame wider than the background shows, beside it, the background's own side pictures
    // ("<path without .png>_side_left.png" and "_side_right.png"), laid against its edges as its
    // children, so they move with it and nothing placed by its size moves.
    void setBackground(const std::string& path);
    void addBaseButtons();
    // The back button always shows; the next one only when asked.
    void setNavButtons(bool showNext);

    void hideHomeButton();
    void hideSoundButton();
    void hideRefreshButton();

    // Both keys pause the music and end the game at once.
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // A scene navigates once. navigateTo starts the replacement through `transition` unless
    // this scene is already leaving (or there is no transition), and answers whether it did.
    // From then on the scene is leaving, and everything on it stops where it is: its actions
    // and timers are paused, so it stays drawn as it was while the transition covers it and
    // no timed callback of it runs again (an automatic move on, an enableTouch with its praise
    // sound, an ad request, a voice line); its layers and menus take no more touches or keys,
    // so a second finger in the same frame presses nothing. Only a node that must finish what
    // the child set going (FinishesWhileLeaving: a yes ending the game) keeps running.
    //
    // Every navigation handler (next, back, home, replay, a stage's own automatic move on)
    // returns at once when isLeaving(), before it builds the next scene (building one reports
    // to analytics and touches the game state), and goes through navigateTo. Work that reaches
    // the scene from outside its tree (host callbacks, completions posted to the game thread)
    // is not paused: such handlers check isLeaving() themselves.
    bool navigateTo(loom::Scene* transition);
    bool isLeaving() const { return m_leaving; }

    // Scenes with navigation buttons override both; the base versions only report.
    virtual void nextBtnPressed(loom::Ref* sender);
    virtual void prevBtnPressed(loom::Ref* sender);
    virtual void onMenuButtonClicked(loom::Ref* sender);
    virtual void onHomeButtonClicked(loom::Ref* sender);
    virtual void onRefreshButtonClicked(loom::Ref* sender);
    virtual void onCameraButtonClicked(loom::Ref* sender);
    virtual void onSoundButtonClicked(loom::Ref* sender);

    // At the end of the camera flash (in photo mode, once the frame shows whole): tells
    // analytics and saves the window to the gallery.
    void onPhotoTaken();

    loom::Sprite* getBackground() const { return m_background; }
    const loom::Size& getBackgroundSize() const { return m_backgroundSize; }
    loom::MenuItemImage* getNextButton() const { return m_nextButton; }
    loom::MenuItemImage* getPrevButton() const { return m_prevButton; }
    loom::MenuItem* getHomeButton() const { return m_homeButton; }
    loom::MenuItem* getCameraButton() const { return m_cameraButton; }
    loom::MenuItem* getRefreshButton() const { return m_refreshButton; }
    loom::MenuItem* getSoundButton() const { return m_soundButton; }
    loom::MenuItem* getMenuButton() const { return m_menuButton; }
    loom::Sprite* getSoundSprite() const { return m_soundSprite; }
    loom::Sprite* getPhotoFrame() const { return m_photoFrame; }
    bool isMenuOpen() const { return m_menuOpen; }

    // Public for the two-phase create; each scene has its own create().
    BaseScene() = default;

protected:
    void addSurrounds(const std::string& path);
    // Places a base or navigation button and pulls it back inside the window if its box
    // would stick out (the backgrounds are wider than a 4:3 window).
    void placeButton(loom::Node* button, const loom::Point& position);
    // Where `button` (already in its menu) would be at `position`, moved the least needed to
    // lie inside the window. Parents are assumed unscaled (the background and its menus).
    loom::Point fitInWindow(const loom::Node* button, const loom::Point& position) const;
    // The layout of the work-table scenes: the camera at the right edge and the menu button
    // under it instead of beside it, the folded column at the menu button.
    void placeColumnUnderCamera();
    // A stage's completion: the next button shows and sways, with a burst of particles on it
    // and the sparkle sound. On a window narrower than the background the sway starts further
    // in, so that its far end stays inside.
    void showNextButton();
    // Moves the back and next buttons' menu from the background onto this layer at depth `z`,
    // at the same place on screen: a picker board added at a lower depth would cover the back
    // button's corner, where the button would still take touches unseen.
    void raiseNavButtonsOver(int z);

    loom::Sprite* m_photoFrame = nullptr;
    loom::Size m_backgroundSize;
    loom::MenuItemImage* m_nextButton = nullptr;
    loom::MenuItemImage* m_prevButton = nullptr;
    loom::Sprite* m_background = nullptr;
    bool m_menuOpen = false;
    loom::MenuItem* m_homeButton = nullptr;
    loom::MenuItem* m_cameraButton = nullptr;
    loom::MenuItem* m_refreshButton = nullptr;
    loom::MenuItem* m_soundButton = nullptr;
    loom::MenuItem* m_menuButton = nullptr;
    loom::Sprite* m_soundSprite = nullptr;

private:
    bool m_leaving = false;
    loom::LayerColor* m_flash = nullptr;  // the camera's latest flash, kept in this layer
};

// A new engine scene named `name` (the layer's class, as the event log reports it) holding
// `layer`; none when the layer could not be built.
loom::Scene* wrapInScene(loom::Layer* layer, const std::string& name);
