#pragma once
// The splash with the spinning wheel: 3 s after it starts it starts the configuration
// service and goes on to the scene it was handed (or to the play-game page). It goes on only
// once, whoever asks first: its own wait or the service's list arriving. The back key does
// nothing here.

#include "loom/base/RefPtr.h"
#include "promo/PromoSceneMakers.h"
#include "scenes/BaseScene.h"

namespace loom {
class Sprite;
}

class LoadingScene : public BaseScene, public LoadingSceneHandoff {
public:
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;

    static LoadingScene* create(loom::Scene* nextScene);
    // A new engine scene named "LoadingScene" holding a new loading scene; `made` (optional)
    // receives the layer.
    static loom::Scene* scene(loom::Scene* nextScene, LoadingScene** made = nullptr);
    bool init(loom::Scene* nextScene);

    void moveWithoutLoadComplete();
    void onSignedInResponse();
    void moveToNextScene() override;

    void keyBackClicked() override {}

    loom::Scene* getNextScene() const { return m_nextScene.get(); }
    loom::Sprite* getSpinner() const { return m_spinner; }
    bool hasMovedOn() const { return m_movedOn; }

    LoadingScene() = default;

protected:
    // Tells the coordinator this loading scene is gone.
    ~LoadingScene() override;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using BaseScene::init;
    loom::RefPtr<loom::Scene> m_nextScene;
    loom::Sprite* m_spinner = nullptr;  // in this scene's tree
    bool m_movedOn = false;
};
