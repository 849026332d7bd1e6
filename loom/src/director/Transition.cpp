#include "loom/director/Transition.h"

#include <algorithm>

#include "loom/director/Director.h"
#include "loom/director/TouchDispatcher.h"
#include "loom/render/DrawContext.h"

namespace loom {

bool TransitionScene::init(float duration, Scene* inScene) {
    if (!Scene::init() || inScene == nullptr) {
        return false;
    }
    m_duration = std::max(0.0f, duration);
    m_inScene = inScene;
    // Known now for callers that look; the director sets it again when the transition starts.
    m_outScene = Director::getInstance()->getRunningScene();
    return m_inScene != m_outScene;
}

void TransitionScene::setOutgoingScene(Scene* scene) {
    m_outScene = scene != nullptr && scene != m_inScene && scene != this ? scene : nullptr;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    m_elapsed = 0.0;
    m_finished = false;
    m_handedOver = false;
    if (m_outScene == nullptr) {
        // Nothing to transition from: an empty scene stands in for the old one.
        m_outScene = Scene::create();
    }
    if (!m_outScene->isRunning()) {
        m_outScene->onEnter();
    }
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    m_outScene->onExitTransitionDidStart();
    if (!m_inScene->isRunning()) {
        m_inScene->onEnter();
    }
    applyProgress(0.0f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished) {
        return;
    }
    m_elapsed += dt;
    const float t = m_duration > 0.0f ? static_cast<float>(std::min(1.0, m_elapsed / m_duration)) : 1.0f;
    applyProgress(t);
    if (t >= 1.0f) {
        finish();
    }
}

void TransitionScene::finish() {
    // The director sees the finished transition and runs the new scene at the end of this
    // frame's update, unless another scene change was asked for meanwhile.
    m_finished = true;
    unscheduleUpdate();
    m_inScene->setPosition(Point());
    m_inScene->setVisible(true);
    if (m_outScene) {
        m_outScene->setVisible(false);
    }
}

void TransitionScene::onExit() {
    if (!isRunning()) {
        return;
    }
    Scene::onExit();
    unscheduleUpdate();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    // Let go of the old scene now; the new one is the director's once handed over.
    if (RefPtr<Scene> out = std::move(m_outScene)) {
        if (out->isRunning()) {
            out->onExit();
        }
        out->cleanup();
    }
    if (!m_handedOver && m_inScene->isRunning()) {
        m_inScene->onExit();
        m_inScene->cleanup();
    }
}

void TransitionScene::visit(DrawContext& context, const AffineTransform& parentTransform, float parentOpacity) {
    if (!m_visible) {
        return;
    }
    drawScenes(context, parentTransform, parentOpacity);
}

void TransitionScene::drawScenes(DrawContext& context, const AffineTransform& transform, float opacity) {
    if (m_outScene) {
        m_outScene->visit(context, transform, opacity);
    }
    m_inScene->visit(context, transform, opacity);
}

TransitionMoveIn* TransitionMoveIn::create(float duration, Scene* scene, MoveInFrom from) {
    return createAutoreleased<TransitionMoveIn>(duration, scene, from);
}

bool TransitionMoveIn::init(float duration, Scene* scene, MoveInFrom from) {
    m_from = from;
    return TransitionScene::init(duration, scene);
}

void TransitionMoveIn::applyProgress(float t) {
    const Size win = Director::getInstance()->getWinSize();
    Point start;
    switch (m_from) {
        case MoveInFrom::Left: start = Point(-win.width, 0); break;
        case MoveInFrom::Right: start = Point(win.width, 0); break;
        case MoveInFrom::Bottom: start = Point(0, -win.height); break;
    }
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // decelerate into place
    m_inScene->setPosition(start * (1.0f - eased));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    m_color = color;
    return TransitionScene::init(duration, scene);
}

void TransitionFade::applyProgress(float t) {
    m_progress = t;
    // The colour covers the old scene during the first half and uncovers the new one after.
    m_outScene->setVisible(t < 0.5f);
    m_inScene->setVisible(t >= 0.5f);
}

void TransitionFade::drawScenes(DrawContext& context, const AffineTransform& transform, float opacity) {
    TransitionScene::drawScenes(context, transform, opacity);
    const float cover = m_progress < 0.5f ? m_progress * 2.0f : (1.0f - m_progress) * 2.0f;
    const Size win = Director::getInstance()->getWinSize();
    context.drawSolidRect(Rect(0, 0, win.width, win.height), transform,
                          toColor4F(m_color, static_cast<std::uint8_t>(cover * 255.0f + 0.5f)));
}

}  // namespace loom
