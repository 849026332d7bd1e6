// What the host's renderer natives reach when the game is loaded: the director's entry, plus
// the screen the frames are drawn on and the application's start-up and lifecycle.

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameHostEntry.h"
#include "HostPaths.h"
#include "JniEnvironment.h"
#include "loom/base/Entropy.h"
#include "loom/base/Log.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HostAudioBackend.h"
#include "loom/director/Director.h"
#include "loom/platform/HostEntry.h"
#include "loom/render/Screen.h"
#include "shell/AppDelegate.h"

namespace mendora_jni {

namespace {

// The resource tree sits at ../resources beside the library's own folder (the VM's executable
// says nothing about where the game is), unless the host or LOOM_RESOURCE_ROOT names another.
void findResourcesBesideTheLibrary() {
    if (hostGavePaths() || std::getenv("LOOM_RESOURCE_ROOT") != nullptr) {
        return;
    }
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&findResourcesBesideTheLibrary), &info) == 0 || info.dli_fname == nullptr) {
        return;
    }
    const std::filesystem::path library = std::filesystem::absolute(info.dli_fname);
    loom::FileUtils::getInstance().setResourceRoot((library.parent_path().parent_path() / "resources").string());
}

// Sound goes to the app's org.loom.LoomAudio; an app without it plays on in silence.
void installSound() {
    loom::AudioEngine* audio = loom::AudioEngine::getInstance();
    audio->setPathResolver(
        [](const std::string& path) { return loom::FileUtils::getInstance().fullPathForFilename(path); });
    JNIEnv* env = loom::jni::currentEnv();
    if (env != nullptr && loom::jni::findClass(env, loom::HostAudioBackend::kClassPath) != nullptr) {
        audio->setBackend(std::make_unique<loom::HostAudioBackend>());
    } else {
        audio->setBackend(nullptr);
        loom::log("audio: the app has no org.loom.LoomAudio class; the game plays without sound");
    }
}

}  // namespace

GameHostEntry::GameHostEntry() = default;

// Only at process exit, on a thread where the renderer's context is not current: the screen's
// GPU objects cannot be freed from here, and the process takes them with it.
GameHostEntry::~GameHostEntry() { static_cast<void>(m_screen.release()); }

void GameHostEntry::init(int width, int height) {
    const bool restart = hasStarted();
    loom::DirectorHostEntry::init(width, height);
    if (!restart) {
        markRendererStarted();
        // A phone has no --seed: every start asks the parental gate's question anew.
        loom::seedRandomFromEntropy();
        findResourcesBesideTheLibrary();
        installSound();
        // On a phone the host made its context current; a desktop VM has none, so draw offscreen.
        m_screen = loom::Screen::createForCurrentContext(width, height);
        if (!m_screen) {
            m_screen = loom::Screen::createHeadless(width, height);
        }
        if (m_screen) {
            loom::Director::getInstance()->setRenderer(m_screen->frameRenderer());
        }
        // Frames follow the clock on a phone: the scene on screen goes on while the next one's
        // pictures are decoded, rather than one frame standing still for all of them. In a
        // test's simulated time the change waits for them, so that it comes when it always does.
        loom::Director::getInstance()->setWaitForPictures(!loom::HostEntryPoints::shared().followsWallClock());
    } else if (m_screen) {
        m_screen->recreateSurface();
    }
    AppDelegate::rendererStarted(width, height);
}

void GameHostEntry::render(float dt) {
    loom::DirectorHostEntry::render(dt);
    if (m_screen) {
        m_screen->present();
    }
}

void GameHostEntry::pause() {
    if (AppDelegate* app = AppDelegate::sharedApplication()) {
        app->applicationDidEnterBackground();
    } else {
        loom::DirectorHostEntry::pause();
    }
}

void GameHostEntry::resume() {
    if (AppDelegate* app = AppDelegate::sharedApplication()) {
        app->applicationWillEnterForeground();
    } else {
        loom::DirectorHostEntry::resume();
    }
}

}  // namespace mendora_jni
