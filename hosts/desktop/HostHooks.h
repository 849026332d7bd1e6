#pragma once
// What the game plugs into the desktop host. Every member may be left empty: the host then
// runs an empty scene, and a script's host callbacks are logged and ignored.

#include <functional>
#include <string>
#include <vector>

#include "ContactSheet.h"

namespace desktop {

struct HostOptions;

// The host application's lifecycle calls, as the Android host would make them.
struct HostLifecycle {
    std::function<void()> background;
    std::function<void()> foreground;
    // After the drawing surface was made anew (the second renderer start); the host has
    // already re-created the surface and reloaded the textures.
    std::function<void()> surfaceRecreated;
};

// The host's native callbacks and the two service entry points a script can reach.
struct HostCallbacks {
    std::function<void(int networkId, const std::string& placement)> interstitialReady;
    std::function<void(int networkId, const std::string& placement)> interstitialFailedToLoad;
    std::function<void(int networkId)> bannerLoaded;
    std::function<void(int networkId)> bannerFailedToLoad;
    std::function<void(int status)> signInStatus;
    std::function<void()> startService;
    std::function<void()> showLoading;
};

// One scene of the production line, and how a child gets into it from the scene before (the
// first one: from the start of the game), as a script ending in that scene.
struct LineStation {
    std::string scene;
    std::string script;
    // Runs a new one of the scene in place of whatever runs, at once, on the game state as it
    // is (a child who walked in once has made the choices it reads).
    std::function<void()> enterAgain;
};

struct GameHooks {
    // Called once the screen exists and the view has its frame size: sets the content scale
    // and runs the first scene. Answers false when the game cannot start.
    std::function<bool(const HostOptions& options)> boot;
    HostLifecycle lifecycle;
    HostCallbacks callbacks;
    // What the headless demo plays, as a script; each of its shots is one station of the demo
    // and of its contact sheet. Empty: the demo shows the first scene only.
    std::string demoScript;
    // The monkey's map of the game: the line from the first scene to the finale, the way back
    // to the first scene from anywhere (as the home button goes), and the reset of the game's
    // process-wide state, so that the next boot is that of a new process.
    std::vector<LineStation> line;
    std::function<void()> goHome;
    std::function<void()> forget;
    // How the demo's pictures are laid out on its contact sheet.
    ContactSheetLayout demoSheetLayout;
};

}  // namespace desktop
