#pragma once
// The application object: the game's start-up when the host's renderer first starts, and
// its answers to the host going to the background and coming back.

class AppDelegate {
public:
    // The host's renderer started with a surface of width x height pixels. The first call of
    // the process creates the application and launches the game; a later one means the host
    // re-created its surface (it has already rebuilt the GPU state): the game is told and
    // nothing is created again.
    static void rendererStarted(int width, int height);
    // The one application object; null before the first renderer start.
    static AppDelegate* sharedApplication();

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

private:
    friend void resetSharedState();

    AppDelegate() = default;
    static void applyDirectorDefaults();
    // Forgets the application object, so that the next renderer start launches the game again.
    static void dropSharedApplication();
};
