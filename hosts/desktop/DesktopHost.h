#pragma once
// The desktop host: one start-up for every run (the files, the event log and standard error,
// the engine's hooks, the screen, the game's boot), then the frames, pictures and lifecycle
// calls the run modes drive. What each mode does is a unit of its own: PlayRun, ScriptRun,
// DemoRun, MonkeyRun (and ServiceCheckRun, which starts no game).
//
// Time is simulated: every frame advances the director by exactly 1/60 s. A headless run
// never sleeps; a window waits out the rest of each frame to show 60 frames a second.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "DesktopHostApp.h"
#include "EventLog.h"
#include "HostHooks.h"
#include "HostOptions.h"
#include "Monkey.h"
#include "PhotoWriter.h"
#include "StderrCapture.h"
#include "WindowEvents.h"

namespace loom {
class Image;
class Screen;
}

namespace desktop {

class ContactSheet;

// Makes the screen for a run: a window or an offscreen surface of the given pixel size.
using ScreenFactory = std::function<std::unique_ptr<loom::Screen>(bool window, int width, int height)>;

// The scene a run shows when no game is plugged in.
constexpr const char* kEmptySceneName = "BootScene";

class DesktopHost : public MonkeyHost {
public:
    DesktopHost(HostOptions options, GameHooks hooks, ScreenFactory screens);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The whole run: picks the run mode, starts, hands over to the mode's unit, shuts down;
    // answers the exit status. Messages go to standard error.
    int run(bool displayAvailable);

    // The pieces of a run, public for tests. start() sets everything up and boots the game.
    bool start(RunMode mode, std::string& error);
    void shutdown();

    bool stepFrame() override;
    bool saveShot(const std::string& file, std::string& error) override;
    void background() override;
    void foreground() override;
    bool surfaceLost(std::string& error) override;
    const HostCallbacks& callbacks() const override { return m_hooks.callbacks; }
    bool relaunch(std::string& error) override;
    bool onlyTheGameEnded() const override;
    void drawFrame() override;
    int messageBoxCount() const override { return m_messageBoxes; }
    std::string firstMessageBox() const override { return m_firstMessageBox; }

    const HostOptions& options() const { return m_options; }
    const GameHooks& hooks() const { return m_hooks; }
    // While the demo runs: each shot also goes onto this sheet (null: none). It must outlive
    // the shots taken.
    void collectShotsOn(ContactSheet* sheet) { m_demoSheet = sheet; }
    // Asks the loops to end after the current frame (signals, window close).
    void requestStop() { m_stopRequested = true; }

private:
    // The current frame's pixels; a headless run that draws on demand draws the frame first.
    bool readFrame(loom::Image& out);
    // Draws the frame as the last step left it; false when there is nothing to draw yet.
    bool drawFrameNow();
    // At the end of a run: draws its final frame unless that frame was drawn already.
    void drawLastFrame();
    // False once the run must end: the game ended, a stop was asked, the log failed.
    bool runGoesOn() const;
    bool setUpFiles(std::string& error);
    bool setUpEventLog(std::string& error);
    void installEngineHooks();
    // Where the run's photos go.
    Gallery gallery();
    bool boot(std::string& error);
    void drainStderr();
    void writeConsole(std::string_view line);

    HostOptions m_options;
    GameHooks m_hooks;
    ScreenFactory m_screens;
    RunMode m_mode = RunMode::Headless;
    std::unique_ptr<loom::Screen> m_screen;
    std::shared_ptr<PhotoWriter> m_photos = std::make_shared<PhotoWriter>();
    std::atomic<double> m_time{0.0};
    EventLog m_eventLog;
    StderrCapture m_stderr;
    WindowEvents m_windowEvents;
    WindowEventSink m_windowSink;
    bool m_drawsEveryFrame = false;  // the director draws each frame it steps
    bool m_lastFrameDrawn = false;   // the surface holds the frame the last step left
    ContactSheet* m_demoSheet = nullptr;
    bool m_started = false;
    bool m_directorEnded = false;
    bool m_inBackground = false;
    bool m_stopSignalHandled = false;
    int m_messageBoxes = 0;
    std::string m_firstMessageBox;
    std::atomic<bool> m_stopRequested{false};
};

}  // namespace desktop
