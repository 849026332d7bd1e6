/*
 * Runs the game frame by frame and owns the scene stack. Scene calls only record a wish in
 * m_nextScene; mainLoop carries it out at a fixed point in the frame, after tasks, timers and
 * actions and before drawing. Transitions are scenes too, and are replaced by their incoming scene
 * once finished. Host touches become one Touch per finger, kept in a shared map until the finger
 * lifts, and go on to the dispatcher. Ending is also deferred to the close of a frame, and reset
 * returns the object to a state from which it can run again.
 */
#include "loom/director/Director.h"

#include <map>

#include "loom/actions/ActionManager.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/GameThread.h"
#include "loom/base/Log.h"
#include "loom/director/KeypadDispatcher.h"
#include "loom/director/Scheduler.h"
#include "loom/director/Touch.h"
#include "loom/director/TouchDispatcher.h"
#include "loom/director/Transition.h"
#include "loom/director/View.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/TextureCache.h"

namespace loom {

namespace {
// Fingers down, by the host's id; kept between began and ended so handlers see one Touch each.
std::map<int, RefPtr<Touch>>& activeTouches() {
    static std::map<int, RefPtr<Touch>> touches;
    return touches;
}
}  // namespace

View* View::getInstance() {
    static View view;
    return &view;
}

Director* Director::getInstance() {
    // Never destroyed: nodes may still be released while the process exits.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keypadDispatcher(std::make_unique<KeypadDispatcher>()) {}

Director::~Director() = default;

void Director::setContentScaleFactor(float factor) {
    // Zero, negative and NaN factors are ignored and the old one stays.
    if (factor > 0.0f) {
        m_contentScaleFactor = factor;
    }
}

Size Director::getWinSizeInPixels() const {
    return m_view ? m_view->getFrameSize() : View::getInstance()->getFrameSize();
}

Size Director::getWinSize() const { return getWinSizeInPixels(); }

Point Director::convertToGL(const Point& pixel) const {
    const Size frame = getWinSizeInPixels();
    // Flips y, as the host counts from the top: in a frame 960 high, pixel y 100 becomes 860.
    return Point(pixel.x, frame.height - pixel.y);
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr || m_runningScene) {
        log("Director::runWithScene: %s", scene ? "a scene already runs" : "no scene");
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    // With nothing running and nothing stacked there is no scene to replace, so this becomes a
    // first start.
    if (!m_runningScene && m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    // The stack can be empty while a scene still runs: popScene took the last entry and the end is
    // still pending.
    if (m_sceneStack.empty()) {
        m_sceneStack.push_back(scene);
    } else {
        // Drops the stack's reference only; m_runningScene keeps the scene on screen alive until
        // setNextScene.
        m_sceneStack.back() = scene;
    }
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    // The covered scene stays on the stack and may come back, so it leaves the stage without
    // cleanup.
    m_sendCleanupToScene = false;
    m_sceneStack.push_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty()) {
        return;
    }
    m_sceneStack.pop_back();
    // Popping the last scene ends the game; that scene stays in m_runningScene until mainLoop
    // exits it.
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_sceneStack.back();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(m_runningScene.get()) != nullptr;
}

void Director::setNextScene() {
    // Taken out before any hook runs, so a scene requested from onEnter or onExit waits for a
    // later frame instead of being lost.
    RefPtr<Scene> next = std::move(m_nextScene);
    // Holds the old scene until its exit hooks have run, since the assignment to m_runningScene
    // may drop the last other reference.
    RefPtr<Scene> previous = m_runningScene;
    auto* leaving = dynamic_cast<TransitionScene*>(previous.get());
    auto* arriving = dynamic_cast<TransitionScene*>(next.get());
    if (leaving != nullptr && next == leaving->getInScene()) {
        leaving->handOverInScene();
    }
    m_runningScene = next;
    if (arriving != nullptr) {
        // The transition keeps the scene on screen on stage and takes it off when it ends.
        arriving->setOutgoingScene(previous.get());
    } else if (previous) {
        exitScene(previous.get(), m_sendCleanupToScene);
    }
    // A scene already on stage is not entered a second time.
    if (!next->isRunning()) {
        next->onEnter();
    }
    // A transition is not reported as a started scene; the observer hears of the incoming scene
    // once it takes over.
    if (arriving == nullptr) {
        next->onEnterTransitionDidFinish();
        notifySceneStarted(next.get());
    }
}

// Decides whether the scene change may happen in this frame. While pictures load, it holds the old
// scene for up to kMostFramesHeldForPictures frames, then calls finishLoading and lets the change
// go ahead. With m_waitForPictures set, no frame is held.
bool Director::nextScenesPicturesReady() {
    TextureCache& cache = TextureCache::getInstance();
    // The first scene has nothing before it to keep on screen: it always waits for them.
    const bool mayHold = !m_waitForPictures && m_runningScene != nullptr;
    if (mayHold && m_framesHeldForPictures < kMostFramesHeldForPictures && cache.isLoading()) {
        // The touch setting is saved on the first held frame only; later frames would save the
        // false set here.
        if (m_framesHeldForPictures++ == 0) {
            // The scene on screen is leaving: no touch reaches it meanwhile, as none reaches a
            // scene during its hand-over.
            m_touchesBeforeHold = m_touchDispatcher->isDispatchEvents();
            m_touchDispatcher->setDispatchEvents(false);
        }
        return false;
    }
    cache.finishLoading();
    // Without a hold m_touchesBeforeHold was not refreshed, so it must not be applied.
    if (m_framesHeldForPictures > 0) {
        m_touchDispatcher->setDispatchEvents(m_touchesBeforeHold);
    }
    m_framesHeldForPictures = 0;
    return true;
}

void Director::exitScene(Scene* scene, bool cleanup) {
    // Only a scene on stage leaves it: ending during or after a scene change must not exit
    // a scene a second time.
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) {
        scene->cleanup();
    }
}

void Director::handOverFinishedTransition() {
    auto* transition = dynamic_cast<TransitionScene*>(m_runningScene.get());
    // A scene already requested wins over the transition's own incoming scene. Otherwise
    // replaceScene swaps the transition for that scene on top of the stack.
    if (transition != nullptr && transition->isFinished() && !m_nextScene) {
        replaceScene(transition->getInScene());
    }
}

void Director::notifySceneStarted(Scene* scene) {
    if (m_sceneObserver) {
        m_sceneObserver(scene);
    }
}

void Director::pause() { m_paused = true; }

void Director::resume() { m_paused = false; }

void Director::end() { m_endPending = true; }

void Director::setNotificationNode(Node* node) {
    // Setting the same node again must not take it off stage and back on.
    if (node == m_notificationNode.get()) {
        return;
    }
    if (m_notificationNode && m_notificationNode->isRunning()) {
        // Must come before the assignment, which may release the old node.
        m_notificationNode->onExit();
    }
    m_notificationNode = node;
    // On stage for good, so its actions and touches work across scene changes.
    if (m_notificationNode && !m_notificationNode->isRunning()) {
        m_notificationNode->onEnter();
        m_notificationNode->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (m_ended) {
        return;
    }
    // The thread that runs the first frame becomes the game thread; reset zeroes m_frames, so the
    // next run binds again.
    if (m_frames == 0) {
        GameThreadQueue::shared().bindToCurrentThread();
    }
    ++m_frames;
    m_totalTime += dt;
    // Outside the pause check, so posted tasks run even while the game is paused.
    GameThreadQueue::shared().runPending();
    if (!m_paused) {
        m_scheduler->update(dt);
        m_actionManager->update(dt);
    }
    // Used only to compare addresses after the change, never dereferenced.
    const Scene* shown = m_runningScene.get();
    // Comes before the check of m_nextScene so that a finished transition can hand over in this
    // same frame.
    handOverFinishedTransition();
    if (m_nextScene && nextScenesPicturesReady()) {
        setNextScene();
    }
    const bool sceneChanged = m_runningScene.get() != shown;
    if (m_renderer && m_runningScene && !m_endPending) {
        m_renderer->renderFrame(m_runningScene.get(), m_notificationNode.get());
    }
    // Drained after drawing, so objects autoreleased during the frame last until it has been
    // shown.
    AutoreleasePool::current().drain();
    if (sceneChanged) {
        // The scene that left is gone with the drain; what only the cache still holds is
        // used by no scene on stage (a transition holds both of its scenes).
        TextureCache::getInstance().removeUnusedTextures();
    }
    if (m_endPending) {
        m_endPending = false;
        // Set before the exit hooks and the handler, so touches and keys arriving from them are
        // already refused.
        m_ended = true;
        if (m_runningScene) {
            exitScene(m_runningScene.get(), true);
        }
        if (m_endHandler) {
            m_endHandler();
        }
    }
}

namespace {

// Pairs ids with points up to the shorter list. The pointers returned are owned by activeTouches,
// so a caller that erases entries must hold its own references. Moves and ends for unknown fingers
// are dropped.
std::vector<Touch*> collect(const std::vector<int>& ids, const std::vector<Point>& points, bool create,
                            const Director& director) {
    std::vector<Touch*> touches;
    auto& active = activeTouches();
    for (std::size_t i = 0; i < ids.size() && i < points.size(); ++i) {
        const Point location = director.convertToGL(points[i]);
        auto it = active.find(ids[i]);
        if (create) {
            if (it != active.end()) {
                continue;  // a second down for a finger already down
            }
            RefPtr<Touch> touch = Touch::create(ids[i], location);
            active[ids[i]] = touch;
            touches.push_back(touch.get());
        } else if (it != active.end()) {
            it->second->moveTo(location);
            touches.push_back(it->second.get());
        }
    }
    return touches;
}

}  // namespace

void Director::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    if (m_ended) {
        return;
    }
    m_touchDispatcher->dispatch(TouchPhase::Began, collect(ids, pixels, true, *this));
}

void Director::handleTouchesMove(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    if (m_ended) {
        return;
    }
    m_touchDispatcher->dispatch(TouchPhase::Moved, collect(ids, pixels, false, *this));
}

void Director::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    finishTouches(TouchPhase::Ended, ids, pixels);
}

void Director::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Point>& pixels) {
    finishTouches(TouchPhase::Cancelled, ids, pixels);
}

void Director::finishTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Point>& pixels) {
    if (m_ended) {
        return;
    }
    const std::vector<Touch*> touches = collect(ids, pixels, false, *this);
    // The fingers are up: forget them, but keep their touches alive through the dispatch.
    std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());
    // Forgotten before the dispatch, so a new touch with the same id begun by a handler gets its
    // own entry.
    for (int id : ids) {
        activeTouches().erase(id);
    }
    m_touchDispatcher->dispatch(phase, touches);
    // Lifted only after the dispatch, once the handlers have seen the touches.
    for (Touch* touch : touches) {
        touch->lift();
    }
}

bool Director::handleKey(KeyCode key) {
    // Keys are dropped while a transition runs, when two scenes share the stage.
    if (m_ended || isInTransition()) {
        return false;
    }
    return m_keypadDispatcher->dispatch(key, m_runningScene.get());
}

void Director::reset() {
    if (m_runningScene) {
        // The scene exits first, while the dispatchers, timers and actions its hooks may use are
        // still in place.
        exitScene(m_runningScene.get(), true);
    }
    setNotificationNode(nullptr);
    m_runningScene = nullptr;
    m_nextScene = nullptr;
    m_sceneStack.clear();
    for (auto& entry : activeTouches()) {
        entry.second->lift();
    }
    activeTouches().clear();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->update(0.0f);  // frees the removed timers
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->setDispatchEvents(true);
    m_keypadDispatcher->removeAllDelegates();
    m_paused = false;
    // The next run's scenes wait for their pictures again unless the host changes this.
    m_waitForPictures = true;
    m_framesHeldForPictures = 0;
    m_ended = false;
    m_endPending = false;
    m_endHandler = nullptr;
    m_sceneObserver = nullptr;
    m_renderer = nullptr;
    m_totalTime = 0.0;
    m_frames = 0;
    m_contentScaleFactor = 1.0f;
    m_animationInterval = 1.0 / 60.0;
    // Comes last, to release whatever the steps above autoreleased.
    AutoreleasePool::current().drain();
}

}  // namespace loom
