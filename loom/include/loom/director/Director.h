#pragma once
// The director: the running scene, scene changes, time, input and the frame loop.
//
// One call, `mainLoop(dt)`, advances everything by dt seconds: work posted from other
// threads, timers, actions, a pending scene change, drawing, and the autorelease pool.
// Nothing here reads the wall clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "loom/base/Geometry.h"
#include "loom/base/RefPtr.h"

namespace loom {

class ActionManager;
class KeypadDispatcher;
class Node;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;
enum class TouchPhase;

// Draws a frame; installed by the host (none in plain unit tests).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(Scene* scene, Node* notificationNode) = 0;
};

enum class KeyCode { Back, Menu };

class Director {
public:
    static Director* getInstance();

    // View and sizes. A window point is a frame pixel (there is no design resolution); the
    // content scale factor only says how many texture pixels make a point, so pictures drawn
    // for a 768-pixel-high frame fill any frame when the factor is 768 / frame height.
    void setView(View* view) { m_view = view; }
    View* getView() const { return m_view; }
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return getWinSize(); }
    Point getVisibleOrigin() const { return {}; }
    // A touch in pixels, origin top left, as the host reports it, into points, origin bottom left.
    Point convertToGL(const Point& pixel) const;

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setDepthTest(bool on) { m_depthTest = on; }
    bool isDepthTest() const { return m_depthTest; }

    // Scenes. A replacement takes effect at the end of the current frame's update.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // True while a transition scene runs; no touch reaches either scene then.
    bool isInTransition() const;
    // A replacement waits for the pictures still being decoded (TextureCache::isLoading), so
    // that the hand-over's frames only draw. By default the frame that makes the change waits
    // for them, so that when anything happens never depends on how fast they decode (runs in
    // simulated time, tests). A host whose frames follow the clock turns the wait off: the
    // scene on screen then goes on being drawn until they are ready, for at most
    // kMostFramesHeldForPictures frames, after which the change waits for them; no touch
    // reaches it meanwhile. The first scene, with none on screen before it, always waits.
    void setWaitForPictures(bool wait) { m_waitForPictures = wait; }
    static constexpr int kMostFramesHeldForPictures = 30;

    // Pause stops timers and actions (drawing and input go on); end stops the loop for good
    // and tells the host once.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void end();
    bool isEnded() const { return m_ended; }
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }

    void mainLoop(float dt);
    double getTotalTime() const { return m_totalTime; }
    std::uint64_t getFrameCount() const { return m_frames; }

    // Drawn after the scene, over everything; survives scene changes.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_notificationNode.get(); }

    void setRenderer(FrameRenderer* renderer) { m_renderer = renderer; }
    FrameRenderer* getRenderer() const { return m_renderer; }
    // Told each time a scene starts running, after its transition (the event log listens).
    void setSceneObserver(std::function<void(Scene*)> observer) { m_sceneObserver = std::move(observer); }
    void notifySceneStarted(Scene* scene);

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }

    // Input from the host. Touch positions are pixels, origin top left.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Point>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Point>& pixels);
    // Answers whether some layer took the key.
    bool handleKey(KeyCode key);

    // Drops every scene, node, timer and action and restores the defaults (tests, shutdown).
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    bool nextScenesPicturesReady();
    void exitScene(Scene* scene, bool cleanup);
    // Once the running transition has finished, its new scene runs in its place.
    void handOverFinishedTransition();
    void finishTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Point>& pixels);

    View* m_view = nullptr;
    float m_contentScaleFactor = 1.0f;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_depthTest = false;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    std::vector<RefPtr<Scene>> m_sceneStack;
    bool m_sendCleanupToScene = false;
    bool m_paused = false;
    bool m_waitForPictures = true;
    int m_framesHeldForPictures = 0;
    bool m_touchesBeforeHold = true;
    bool m_ended = false;
    bool m_endPending = false;
    std::function<void()> m_endHandler;
    std::function<void(Scene*)> m_sceneObserver;
    double m_totalTime = 0.0;
    std::uint64_t m_frames = 0;
    RefPtr<Node> m_notificationNode;
    FrameRenderer* m_renderer = nullptr;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
};

}  // namespace loom
