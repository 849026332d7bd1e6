#include "DesktopHost.h"

#include "DesktopHostApp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ContactSheet.h"
#include "DemoRun.h"
#include "EngineEvents.h"
#include "ErrorLine.h"
#include "MonkeyRun.h"
#include "PicturesFolder.h"
#include "PlayRun.h"
#include "ScriptRun.h"
#include "StopSignals.h"
#include "loom/base/Entropy.h"
#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/base/Random.h"
#include "loom/director/Director.h"
#include "loom/director/View.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HostCallRegistry.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/Image.h"
#include "loom/platform/Settings.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/Screen.h"

namespace desktop {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

loom::Director* director() { return loom::Director::getInstance(); }

// What a run shows with no game plugged in: a backdrop and a panel, so pictures of it are
// not blank and show where the window is.
loom::Scene* makeEmptyScene() {
    loom::Scene* scene = loom::Scene::create();
    scene->setName(kEmptySceneName);
    const loom::Size size = director()->getWinSize();
    scene->addChild(loom::LayerColor::create(loom::Color4B{92, 184, 232, 255}, size.width, size.height));
    loom::LayerColor* panel =
        loom::LayerColor::create(loom::Color4B{255, 214, 92, 255}, size.width / 3.0f, size.height / 3.0f);
    panel->setPosition(size.width / 3.0f, size.height / 3.0f);
    scene->addChild(panel, 1);
    return scene;
}

bool makeDirectories(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        error = "cannot create directory '" + path + "': " + (ec ? ec.message() : "not a directory");
        return false;
    }
    return true;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options, GameHooks hooks, ScreenFactory screens)
    : m_options(std::move(options)),
      m_hooks(std::move(hooks)),
      m_screens(std::move(screens)),
      m_eventLog([this] { return m_time.load(); }) {}

DesktopHost::~DesktopHost() { shutdown(); }

int DesktopHost::run(bool displayAvailable) {
    const RunMode mode = chooseRunMode(m_options, displayAvailable);
    ScriptRun script;
    if (!m_options.scriptPath.empty()) {
        if (const int status = script.prepare(m_options.scriptPath); status != 0) {
            return status;
        }
    }
    if (mode == RunMode::Demo) {
        prepareDemo(m_options);
    }
    std::string error;
    if (!start(mode, error)) {
        printError("mendora: " + error);
        shutdown();
        return 1;
    }
    int status = 0;
    if (mode == RunMode::Demo) {
        status = runDemo(*this);
    } else if (m_options.monkeySeed) {
        status = runMonkey(*this);
    } else if (!m_options.scriptPath.empty()) {
        status = script.run(*this);
    } else {
        status = runPlay(*this);
    }
    drawLastFrame();
    shutdown();
    if (const std::string why = m_eventLog.writeError(); !why.empty()) {
        printError("mendora: cannot write the event log " + m_options.logPath + ": " + why);
        status = 1;
    }
    return status;
}

bool DesktopHost::setUpFiles(std::string& error) {
    if (!m_options.dataDir.empty()) {
        if (!makeDirectories(m_options.dataDir, error)) {
            return false;
        }
        loom::FileUtils::getInstance().setWritablePath(m_options.dataDir);
    }
    if (!m_options.demoDir.empty() && !makeDirectories(m_options.demoDir, error)) {
        return false;
    }
    return true;
}

bool DesktopHost::setUpEventLog(std::string& error) {
    if (m_options.logPath.empty()) {
        return true;
    }
    std::string why;
    if (!m_eventLog.open(m_options.logPath, why)) {
        error = "cannot open log " + m_options.logPath + ": " + why;
        return false;
    }
    if (!m_stderr.start(why)) {
        // The log still works; only the game's standard-error lines are missing from it.
        printError("mendora: " + why + "; standard error stays out of the log");
    }
    setStopLineFd(m_stderr.consoleFd());
    return true;
}

void DesktopHost::writeConsole(std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    writeAll(m_stderr.consoleFd(), text);
}

void DesktopHost::installEngineHooks() {
    // The engine's lines are for the event log; the terminal shows them only when asked, so a
    // player sees what concerns them and nothing else.
    loom::setLogSink([this](std::string_view line) {
        if (m_options.verbose) {
            writeConsole(line);
        }
        if (m_eventLog.isOpen()) {
            m_eventLog.log(line);
        }
    });
    // A message box is what the phone would show the player.
    loom::setMessageBoxPresenter([this](const std::string& message, const std::string& title) {
        if (m_messageBoxes++ == 0) {
            m_firstMessageBox = title + ": " + message;
        }
        writeConsole("message box: " + title + ": " + message);
        if (m_eventLog.isOpen()) {
            m_eventLog.messageBox(title, message);
        }
    });
    if (m_eventLog.isOpen()) {
        recordEngineEvents(m_eventLog);
    }
    // Sounds are named like resources. Only a window makes sound: headless runs stay silent
    // so they behave the same on every machine.
    loom::AudioEngine* audio = loom::AudioEngine::getInstance();
    audio->setPathResolver(
        [](const std::string& path) { return loom::FileUtils::getInstance().fullPathForFilename(path); });
    if (m_mode == RunMode::Window) {
        audio->setBackend(loom::makeSdlMixerAudioBackend(
            [this](const std::string&) { writeConsole("mendora: no sound device; playing without sound"); }));
    }
    director()->setEndHandler([this] {
        m_directorEnded = true;
        m_eventLog.end();
    });
}

bool DesktopHost::start(RunMode mode, std::string& error) {
    m_mode = mode;
    m_started = true;
    if (!setUpFiles(error) || !setUpEventLog(error)) {
        return false;
    }
    if (m_options.seed || m_options.monkeySeed) {
        // A monkey's run follows from its seed alone, the game's random numbers too.
        loom::seedRandom(m_options.seed ? *m_options.seed : *m_options.monkeySeed);
    } else if (mode != RunMode::Demo) {
        // Play and scripts start anew each time, as on a phone (the parental gate asks another
        // question); the demo keeps the fixed seed so that its pictures stay the same.
        loom::seedRandomFromEntropy();
    }
    installEngineHooks();
    loom::View* view = loom::View::getInstance();
    view->setFrameSize(loom::Size(static_cast<float>(m_options.width), static_cast<float>(m_options.height)));
    director()->setView(view);
    const bool window = mode == RunMode::Window;
    // A window played by hand shows frames at the clock's pace: the scene on screen goes on
    // while the next one's pictures are decoded. Every other run waits for them in the frame
    // that changes scene, so that what it logs never depends on how fast they decode.
    director()->setWaitForPictures(!(window && m_options.scriptPath.empty()));
    m_screen = m_screens ? m_screens(window, m_options.width, m_options.height) : nullptr;
    if (!m_screen) {
        error = window ? "cannot open a window (is the display reachable?)"
                       : "cannot make an offscreen drawing surface (is OpenGL ES available?)";
        return false;
    }
    m_screen->setRenderShortcuts(m_options.render != RenderMode::Plain);
    m_screen->setPartialRedraw(m_options.render == RenderMode::Shipped);
    // A window shows every frame; a headless run draws only when a picture is wanted (a shot,
    // a demo picture, a photo for the gallery, its last frame), so it runs as fast as the game
    // steps, unless it was asked to draw them all.
    m_drawsEveryFrame = window || m_options.drawEveryFrame;
    director()->setRenderer(m_drawsEveryFrame ? m_screen->frameRenderer() : nullptr);
    // Before the game starts: nothing it sends may get past what the command line allows.
    loom::HttpClient::setNetworkAccess(networkAccessFor(m_options.network));
    loom::HostCalls::shared().setBackend(makeDesktopHostApp(
        m_options, [this](loom::Image& out) { return readFrame(out); }, gallery()));
    m_windowSink.touchBegin = [](loom::Point p) { director()->handleTouchesBegin({0}, {p}); };
    m_windowSink.touchMove = [](loom::Point p) { director()->handleTouchesMove({0}, {p}); };
    m_windowSink.touchEnd = [](loom::Point p) { director()->handleTouchesEnd({0}, {p}); };
    m_windowSink.key = [](loom::KeyCode key) { director()->handleKey(key); };
    m_windowSink.toggleFullScreen = [this] {
        if (m_screen) {
            m_screen->toggleFullScreen();
        }
    };
    m_windowEvents.setFrameSize(loom::PixelSize{m_options.width, m_options.height});
    m_windowSink.focusLost = [this] {
        if (!m_inBackground) {
            m_inBackground = true;
            background();
        }
    };
    m_windowSink.focusGained = [this] {
        if (m_inBackground) {
            m_inBackground = false;
            foreground();
        }
    };
    m_windowSink.closed = [this] { requestStop(); };
    return boot(error);
}

Gallery DesktopHost::gallery() {
    Gallery gallery;
    gallery.writer = m_photos;
    const std::string inData = loom::FileUtils::getInstance().getWritablePath() + "gallery";
    if (m_mode != RunMode::Window) {
        // Runs without a window are tests and demos: their photos stay with their data.
        gallery.folders = {inData};
        return gallery;
    }
    // A player's photos go where the desktop keeps pictures, and the player is told where.
    const std::string pictures = picturesDirectory([](const char* name) { return std::getenv(name); });
    if (!pictures.empty()) {
        gallery.folders.push_back((std::filesystem::path(pictures) / kPicturesSubfolder).string());
    }
    gallery.folders.push_back(inData);
    gallery.saved = [this](const std::string& path) { writeConsole("mendora: photo saved to " + path); };
    return gallery;
}

bool DesktopHost::boot(std::string& error) {
    if (m_hooks.boot) {
        if (!m_hooks.boot(m_options)) {
            error = "the game did not start";
            return false;
        }
        return true;
    }
    director()->runWithScene(makeEmptyScene());
    return true;
}

void DesktopHost::drainStderr() {
    for (const std::string& line : m_stderr.drain()) {
        if (line.starts_with("error: ")) {
            m_eventLog.stderrLine(line);
        }
    }
}

bool DesktopHost::runGoesOn() const {
    // A run whose log can no longer be written has lost what it was run for.
    return !m_directorEnded && !m_stopRequested && m_eventLog.writeError().empty();
}

bool DesktopHost::stepFrame() {
    if (!runGoesOn()) {
        return false;
    }
    if (stopWasSignalled() && !m_stopSignalHandled) {
        // Ends as the game itself would: the director ends in this frame, the log says so.
        m_stopSignalHandled = true;
        writeConsole("mendora: asked to stop; ending the game");
        director()->end();
    }
    const bool window = m_mode == RunMode::Window;
    // A window shows frames at their pace; so does a headless run while a transfer is in
    // flight, or it would race ahead of the network, and a request would time out or answer
    // late in game time. Otherwise a headless run goes as fast as the game steps.
    const bool paced = window || loom::HttpClient::getInstance()->pendingCount() > 0;
    const unsigned long long frameStart = paced ? frameTicksNow() : 0;
    if (window) {
        // A scripted run takes no input from the desk, so the result is the script's alone.
        m_windowEvents.pump(m_windowSink, m_options.scriptPath.empty());
    }
    // Lines written during the frame carry the frame's time, as the director counts it.
    m_time = director()->getTotalTime() + static_cast<double>(kFrameSeconds);
    // A window hears of its photos as they are finished; a run in simulated time waits for
    // them at the end of the frame that took them, so what it logs never depends on the clock.
    m_photos->deliverFinished();
    director()->mainLoop(kFrameSeconds);
    m_lastFrameDrawn = m_drawsEveryFrame;
    m_time = director()->getTotalTime();
    if (!window) {
        m_photos->finishAll();
    }
    drainStderr();
    if (window) {
        m_screen->present();
    }
    if (paced) {
        paceFrame(frameStart);
    }
    return runGoesOn();
}

bool DesktopHost::readFrame(loom::Image& out) {
    if (!m_screen) {
        return false;
    }
    if (!m_drawsEveryFrame && !drawFrameNow()) {
        return false;
    }
    return m_screen->readPixels(out);
}

bool DesktopHost::drawFrameNow() {
    // The frame as the last step left the game.
    loom::Director* d = director();
    if (d->getRunningScene() == nullptr || d->getFrameCount() == 0) {
        return false;
    }
    m_screen->frameRenderer()->renderFrame(d->getRunningScene(), d->getNotificationNode());
    m_lastFrameDrawn = true;
    return true;
}

void DesktopHost::drawLastFrame() {
    // A run that took no picture still puts its final frame through the renderer once, so a
    // fault in drawing shows in every run; one that ended has nothing left to draw.
    if (m_screen && !m_lastFrameDrawn && !m_directorEnded) {
        drawFrameNow();
    }
}

bool DesktopHost::saveShot(const std::string& file, std::string& error) {
    const std::filesystem::path path =
        std::filesystem::path(m_options.shotsDir.empty() ? std::string(".") : m_options.shotsDir) / file;
    if (path.has_parent_path() && !makeDirectories(path.parent_path().string(), error)) {
        return false;
    }
    loom::Image image;
    if (!readFrame(image)) {
        error = "nothing has been drawn yet";
        return false;
    }
    if (!image.saveToPNG(path.string())) {
        error = "cannot write " + path.string();
        return false;
    }
    if (m_demoSheet != nullptr && !m_demoSheet->add(image)) {
        error = "no room left on the contact sheet";
        return false;
    }
    return true;
}

void DesktopHost::background() {
    if (m_hooks.lifecycle.background) {
        m_hooks.lifecycle.background();
    }
}

void DesktopHost::foreground() {
    if (m_hooks.lifecycle.foreground) {
        m_hooks.lifecycle.foreground();
    }
}

bool DesktopHost::surfaceLost(std::string& error) {
    m_lastFrameDrawn = false;  // a new surface holds no frame
    if (!m_screen || !m_screen->recreateSurface()) {
        error = "the screen could not make its surface anew";
        return false;
    }
    if (m_hooks.lifecycle.surfaceRecreated) {
        m_hooks.lifecycle.surfaceRecreated();
    }
    return true;
}

bool DesktopHost::onlyTheGameEnded() const {
    return m_directorEnded && !m_stopRequested && !m_stopSignalHandled && m_eventLog.writeError().empty();
}

bool DesktopHost::relaunch(std::string& error) {
    // What a new process would meet: no scene, no game state, nothing cached on the GPU; the
    // screen, the event log, the settings on disk and the host's answers stay.
    loom::Director* d = director();
    d->reset();
    loom::TextureCache::getInstance().removeAllTextures();
    if (m_hooks.forget) {
        m_hooks.forget();
    }
    m_directorEnded = false;
    m_inBackground = false;
    installEngineHooks();
    loom::View* view = loom::View::getInstance();
    view->setFrameSize(loom::Size(static_cast<float>(m_options.width), static_cast<float>(m_options.height)));
    d->setView(view);
    d->setRenderer(m_drawsEveryFrame ? m_screen->frameRenderer() : nullptr);
    return boot(error);
}

void DesktopHost::drawFrame() {
    if (m_screen && !m_drawsEveryFrame) {
        drawFrameNow();
    }
}

void DesktopHost::shutdown() {
    if (!m_started) {
        return;
    }
    m_started = false;
    // Every photo taken is written, and told of, before anything goes.
    m_photos->finishAll();
    drainStderr();
    setStopLineFd(STDERR_FILENO);
    m_stderr.stop([this](std::string_view line) {
        if (line.starts_with("error: ")) {
            m_eventLog.stderrLine(line);
        }
    });
    loom::Director* d = director();
    d->setRenderer(nullptr);
    d->setEndHandler(nullptr);
    stopRecordingEngineEvents();
    loom::setLogSink({});
    loom::setMessageBoxPresenter({});
    loom::AudioEngine::getInstance()->setBackend(nullptr);
    loom::HostCalls::shared().setBackend(nullptr);
    loom::HttpClient::setNetworkAccess(loom::NetworkAccess::None);
    // Everything that holds GPU objects goes while the screen's context still exists.
    d->reset();
    loom::TextureCache::getInstance().removeAllTextures();
    m_screen.reset();
    m_eventLog.close();
}

}  // namespace desktop
