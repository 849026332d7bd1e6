#pragma once
// Scene changes that animate: fade through a colour, or move the new scene in from the left,
// the right or the bottom. While one runs, no touch reaches either scene. The new scene's
// onEnter runs when the transition starts and its onEnterTransitionDidFinish when it ends;
// the old scene's onExit runs when it ends.
//
// The director owns the lifecycle: it starts a transition with the scene then on screen as
// the outgoing one and, once the transition has finished, runs the new scene in its place.
// A transition that leaves the stage before it has handed its new scene over (the game ended,
// another scene replaced it) takes both scenes off stage with it, so every onEnter is matched
// by exactly one onExit whatever the moment.

#include "loom/base/Color.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Scene.h"

namespace loom {

class TransitionScene : public Scene {
public:
    bool init(float duration, Scene* inScene);
    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    bool isFinished() const { return m_finished; }

    // The director's side of the lifecycle. The outgoing scene is the one on screen when the
    // transition starts (an empty stand-in when there is none, or when it is the new scene).
    void setOutgoingScene(Scene* scene);
    // The new scene stays on stage when the transition exits: the director runs it now.
    void handOverInScene() { m_handedOver = true; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(DrawContext& context, const AffineTransform& parentTransform, float parentOpacity) override;

    TransitionScene() = default;

protected:
    // Places the scenes for progress t in [0, 1].
    virtual void applyProgress(float t) = 0;
    virtual void drawScenes(DrawContext& context, const AffineTransform& transform, float opacity);
    void finish();

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0.0f;
    double m_elapsed = 0.0;
    bool m_finished = false;
    bool m_handedOver = false;

private:
    // The base's init stays out of reach: this class is set up only through its own.
    using Scene::init;
};

enum class MoveInFrom { Left, Right, Bottom };

class TransitionMoveIn : public TransitionScene {
public:
    static TransitionMoveIn* create(float duration, Scene* scene, MoveInFrom from);
    bool init(float duration, Scene* scene, MoveInFrom from);

    TransitionMoveIn() = default;

protected:
    void applyProgress(float t) override;

private:
    MoveInFrom m_from = MoveInFrom::Right;
};

// The move-ins the game names.
struct TransitionMoveInL {
    static TransitionScene* create(float duration, Scene* scene) {
        return TransitionMoveIn::create(duration, scene, MoveInFrom::Left);
    }
};
struct TransitionMoveInR {
    static TransitionScene* create(float duration, Scene* scene) {
        return TransitionMoveIn::create(duration, scene, MoveInFrom::Right);
    }
};
struct TransitionMoveInB {
    static TransitionScene* create(float duration, Scene* scene) {
        return TransitionMoveIn::create(duration, scene, MoveInFrom::Bottom);
    }
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    bool init(float duration, Scene* scene, const Color3B& color);

    TransitionFade() = default;

protected:
    void applyProgress(float t) override;
    void drawScenes(DrawContext& context, const AffineTransform& transform, float opacity) override;

private:
    Color3B m_color;
    float m_progress = 0.0f;
};

}  // namespace loom
