#pragma once
// Runs game scenes as a child meets them: the real resource tree, simulated 1/60 s frames,
// touches in host pixels, the back and menu keys. Records what the host is told (analytics,
// gallery, rating), what sounds, and every message box; resets the director, settings, the
// audio engine and every game singleton around each test.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/MessageBox.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/director/View.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/AudioRecorder.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HostCallRecorder.h"
#include "loom/platform/Settings.h"
#include "loom/platform/Texture2D.h"
#include "loom/platform/TextureCache.h"
#include "shell/GameManager.h"
#include "shell/SharedState.h"
#include "shell/SoundManager.h"
#include "support/AnalyticsEvents.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

struct ShownBox {
    std::string title;
    std::string message;
};

class SceneFixture : public ::testing::Test {
protected:
    // The window the scene is built for; a test may pick another before building.
    void useFrame(float width, float height) {
        loom::View::getInstance()->setFrameSize(loom::Size(width, height));
        director()->setContentScaleFactor(768.0f / height);
    }

    void SetUp() override {
        director()->reset();
        director()->setView(loom::View::getInstance());
        useFrame(1366, 768);
        loom::FileUtils& files = loom::FileUtils::getInstance();
        files.setResourceRoot(MENDORA_RESOURCE_DIR);
        files.setResourceDirectory("Images");
        // A parameterised test's name holds a '/' ("Shots/1"), which would make the folder a
        // subfolder of one that nobody removes.
        std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(testName.begin(), testName.end(), '/', '-');
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("mendora-scenes-" + std::to_string(::getpid()) + "-" + testName);
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        files.setWritablePath(m_dataDir.string());
        loom::Settings::resetInstance();

        m_host = std::make_shared<loom::HostCallRecorder>();
        m_previousHost = loom::HostCalls::shared().setBackend(m_host);
        loom::AudioEngine::destroyInstance();
        auto audio = std::make_unique<loom::AudioRecorder>();
        m_audio = audio.get();
        loom::AudioEngine::getInstance()->setBackend(std::move(audio));
        m_previousPresenter = loom::setMessageBoxPresenter(
            [this](const std::string& message, const std::string& title) { m_boxes.push_back({title, message}); });
        // The game as it stands once started: every singleton as a fresh process has it, and the
        // game state made, which installs the mediation's defaults as at start-up.
        resetSharedState();
        GameManager::sharedGameManager();
    }

    void TearDown() override {
        director()->reset();
        resetSharedState();  // other suites share the process-wide singletons
        loom::setMessageBoxPresenter(m_previousPresenter);
        loom::AudioEngine::destroyInstance();
        loom::HostCalls::shared().setBackend(m_previousHost);
        loom::Settings::resetInstance();
        loom::TextureCache::getInstance().removeAllTextures();
        loom::FileUtils::getInstance().resetForTests();
        std::filesystem::remove_all(m_dataDir);
    }

    static loom::Director* director() { return loom::Director::getInstance(); }
    static GameManager* game() { return GameManager::sharedGameManager(); }
    static Player* player() { return GameManager::sharedGameManager()->m_player.get(); }

    // Runs `scene` as the first scene and lets it enter (one frame).
    void run(loom::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        director()->runWithScene(scene);
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(kFrame);
            m_audio->advance(kFrame);
        }
    }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    static loom::Scene* running() { return director()->getRunningScene(); }
    static std::string runningName() { return running() ? running()->getName() : std::string("(none)"); }
    // The game layer of the running scene (its first child), as T.
    template <class T>
    static T* layer() {
        loom::Scene* scene = running();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // The scene a running transition brings in (null when none runs).
    static loom::Scene* incoming() {
        auto* transition = dynamic_cast<loom::TransitionScene*>(running());
        return transition ? transition->getInScene() : nullptr;
    }
    // Where the incoming scene starts: -1/1 in x for from the left/right, -1 in y for from the bottom.
    static loom::Point incomingDirection() {
        loom::Scene* in = incoming();
        if (in == nullptr) {
            return loom::Point();
        }
        const loom::Point p = in->getPosition();
        return loom::Point(p.x > 0 ? 1.0f : (p.x < 0 ? -1.0f : 0.0f), p.y > 0 ? 1.0f : (p.y < 0 ? -1.0f : 0.0f));
    }
    // Lets a transition asked for (or running) finish.
    void finishTransition() {
        step();  // a scene change takes effect at the end of a frame
        for (int i = 0; i < 120 && incoming() != nullptr; ++i) {
            step();
        }
    }

    // The box of `node` in window points.
    static loom::Rect worldBox(const loom::Node* node) {
        const loom::Size size = node->getContentSize();
        return node->nodeToWorldTransform().apply(loom::Rect(0, 0, size.width, size.height));
    }
    static loom::Point worldCentre(const loom::Node* node) {
        const loom::Rect box = worldBox(node);
        return loom::Point(box.getMidX(), box.getMidY());
    }
    static loom::Point toPixels(const loom::Point& p) {
        const loom::Size frame = director()->getWinSizeInPixels();
        return loom::Point(p.x, frame.height - p.y);
    }
    // Touch down and up at a window point, one frame apart.
    void tapAt(const loom::Point& p) {
        director()->handleTouchesBegin({0}, {toPixels(p)});
        step();
        director()->handleTouchesEnd({0}, {toPixels(p)});
        step();
    }
    void tap(const loom::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(worldCentre(node));
    }
    void drag(const loom::Point& from, const loom::Point& to, int frames = 10) {
        director()->handleTouchesBegin({0}, {toPixels(from)});
        step();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            director()->handleTouchesMove({0}, {toPixels(loom::Point(from.x + (to.x - from.x) * t,
                                                                      from.y + (to.y - from.y) * t))});
            step();
        }
        director()->handleTouchesEnd({0}, {toPixels(to)});
        step();
    }
    void key(loom::KeyCode code) {
        director()->handleKey(code);
        step();
    }

    // The topmost shown sprite drawing `picture` (as the game names it), walking the running
    // scene in draw order; null when none shows it.
    static loom::Sprite* findPicture(const std::string& picture) {
        const std::string full = loom::FileUtils::getInstance().fullPathForFilename(picture);
        loom::Sprite* found = nullptr;
        if (!full.empty() && running() != nullptr) {
            walk(running(), full, found);
        }
        return found;
    }
    // Every sprite drawing `picture` under `root`, shown or not.
    static std::vector<loom::Sprite*> allPictures(loom::Node* root, const std::string& picture) {
        const std::string full = loom::FileUtils::getInstance().fullPathForFilename(picture);
        std::vector<loom::Sprite*> out;
        collect(root, full, out);
        return out;
    }
    static bool drawsFile(const loom::Sprite* sprite, const std::string& full) {
        const loom::Texture2D* texture = sprite->getTexture();
        return texture != nullptr && (texture->getKey() == full || texture->getSourcePath() == full);
    }

    // What the host was told.
    std::vector<std::vector<std::string>> analyticsEvents() const { return analyticsEventsOf(*m_host); }
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        for (const auto& call : m_host->callsTo("GASendScreenMeasure")) {
            out.push_back(std::get<std::string>(call.args.at(0)));
        }
        return out;
    }
    std::size_t hostCalls(const std::string& method) const { return m_host->callsTo(method).size(); }

    // Effects started, by path, in order.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        for (const auto& event : m_audio->calls()) {
            if (event.op == loom::AudioOp::Effect) {
                out.push_back(event.path);
            }
        }
        return out;
    }
    std::size_t timesPlayed(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& p : effectsPlayed()) {
            n += p == path;
        }
        return n;
    }

    std::shared_ptr<loom::HostCallRecorder> m_host;
    loom::AudioRecorder* m_audio = nullptr;
    std::vector<ShownBox> m_boxes;

private:
    static void walk(loom::Node* node, const std::string& full, loom::Sprite*& found) {
        if (!node->isVisible()) {
            return;
        }
        std::vector<loom::Node*> children = node->getChildren();
        std::stable_sort(children.begin(), children.end(), [](const loom::Node* a, const loom::Node* b) {
            return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder()
                                                    : a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
            walk(children[i], full, found);
        }
        auto* sprite = dynamic_cast<loom::Sprite*>(node);
        if (sprite != nullptr && sprite->getOpacity() > 0 && drawsFile(sprite, full)) {
            found = sprite;
        }
        for (; i < children.size(); ++i) {
            walk(children[i], full, found);
        }
    }
    static void collect(loom::Node* node, const std::string& full, std::vector<loom::Sprite*>& out) {
        auto* sprite = dynamic_cast<loom::Sprite*>(node);
        if (sprite != nullptr && drawsFile(sprite, full)) {
            out.push_back(sprite);
        }
        for (loom::Node* child : node->getChildren()) {
            collect(child, full, out);
        }
    }

    std::filesystem::path m_dataDir;
    std::shared_ptr<loom::HostCallBackend> m_previousHost;
    loom::MessageBoxPresenter m_previousPresenter;
};

}  // namespace game::test
