#pragma once
// The monkey: random input delivered as the host delivers it (taps, drags, touches of several
// fingers, the back and menu keys, background and foreground, surface losses, the host's ad
// and sign-in callbacks, some of them from another thread), for a length of simulated time.
//
// Everything it does follows from its seed: the same seed gives the same run and the same
// event log. When the game ends (a key, the exit dialog) it is started again as a new
// process would start it. Pinned to a scene of the line, it walks back into that scene
// whenever the game leaves it. Afterwards it plays the whole line to the finale, the proof
// that what it did left the game playable.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HostHooks.h"
#include "ScriptRunner.h"
#include "loom/base/Geometry.h"

namespace desktop {

class MonkeyHost : public ScriptHost {
public:
    // Starts the ended game again, as a new process would; false with the reason when it cannot.
    virtual bool relaunch(std::string& error) = 0;
    // Whether stepFrame() came back false only because the game ended (no stop was asked
    // for, the event log still writes): then a relaunch carries on.
    virtual bool onlyTheGameEnded() const = 0;
    // Draws the current frame (a headless run draws none by itself).
    virtual void drawFrame() = 0;
    virtual int messageBoxCount() const = 0;
    // "title: text" of the first message box, empty when none came.
    virtual std::string firstMessageBox() const = 0;
};

struct MonkeyOptions {
    std::uint64_t seed = 0;
    double minutes = 30.0;
    // Empty: wherever the game goes; "all": `minutes` in each scene of the line in turn;
    // otherwise the name of one scene of the line.
    std::string scene;
};

// A small generator of its own, so that nothing else that draws random numbers changes what
// the monkey does.
class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // From 0 to n - 1; 0 when n is 0.
    std::uint32_t below(std::uint32_t n);
    double unit();
    bool chance(double probability) { return unit() < probability; }

private:
    std::uint64_t m_state;
};

struct MonkeyTally {
    long taps = 0;
    long drags = 0;
    long manyFingers = 0;
    long keys = 0;
    long backgrounds = 0;
    long surfaceLosses = 0;
    long callbacks = 0;
    long callbacksOffThread = 0;
    long callbacksInTransition = 0;
    long relaunches = 0;
    long walksIn = 0;
};

struct MonkeyReport {
    int exitCode = 0;
    std::string summary;  // one line: what was done, where, and how it ended
    std::string failure;  // why the exit code is 1
    MonkeyTally tally;
    std::map<std::string, double> secondsInScene;
};

class Monkey {
public:
    Monkey(MonkeyHost& host, const GameHooks& game, MonkeyOptions options);
    MonkeyReport run();

private:
    enum class Step { Ok, Ended, Failed };

    // Frames of 1/60 s; false when the run cannot go on (the game ended, a stop, a failure).
    bool frames(long count);
    // The monkey's time inside the scene it stays in; plain run time when it roams.
    double secondsCounted() const;
    bool stayFor(int station);
    bool roam();
    // Back into the game after it ended, or after the game left the pinned scene.
    bool recover();
    bool walkInto(int station, const char* why);
    bool inPinnedScene() const;
    bool playToTheFinale();
    bool runScript(const std::string& text, const std::string& name, const std::string& expectScene);
    void act();

    void tap();
    void drag();
    void manyFingers();
    void key();
    void backgroundAndBack();
    void surfaceLoss();
    void hostCallback(bool inTransition);
    void liftAllFingers();

    loom::Point randomPoint();
    loom::Point aimedPoint();
    loom::Point jitter(loom::Point p, float by);
    bool fail(const std::string& why);

    MonkeyHost& m_host;
    const GameHooks& m_game;
    MonkeyOptions m_options;
    MonkeyRandom m_random;
    MonkeyReport m_report;
    int m_pinned = -1;  // station of the line the monkey stays in; -1 roams
    double m_seconds = 0.0;
    long m_frames = 0;
    bool m_ended = false;   // the game ended; a relaunch comes next
    bool m_stopped = false; // a stop was asked for, or the run cannot go on
    bool m_inBackground = false;
    bool m_drawNext = false;
    std::vector<int> m_fingersDown;
    std::map<int, loom::Point> m_fingerAt;
};

// The line's index of a scene name; -1 when the line has no such scene.
int lineStation(const std::vector<LineStation>& line, const std::string& scene);

}  // namespace desktop
