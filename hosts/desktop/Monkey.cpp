/*
 * Drives a running game with random input until enough simulated time has passed, then plays the
 * line's scripts to its last scene. run() chooses between roaming and staying in scenes, and both
 * loop over act(), which draws one action at a time. Actions move time on through frames(), which
 * sets m_ended or m_stopped when the host will not step; the loops read those flags, and recover()
 * starts an ended game again. The draws come from one generator, so adding or reordering a draw
 * changes the rest of a seed's run.
 */
#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "Script.h"
#include "TargetFinder.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"

namespace desktop {

namespace {

// The monkey's own clock: stepFrame() is not told this length, so the counted minutes hold only if
// the host steps by the same.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame is drawn once a simulated second, and right after the surface comes back, so that
// drawing after everything the monkey does is covered without drawing every frame.
constexpr long kDrawEveryFrames = 60;
// Android numbers its pointers from 0 and seldom past a hand's fingers.
constexpr std::uint32_t kFingerIds = 10;

loom::Director* director() { return loom::Director::getInstance(); }

std::string runningSceneName() {
    const loom::Scene* scene = director()->getRunningScene();
    return scene ? scene->getName() : std::string();
}

// What a finger may aim at: every button and picture that shows, in draw order.
void collectTargets(loom::Node* node, std::vector<loom::Node*>& out) {
    // A hidden node hides its whole subtree, so the walk stops there. A null root, as when no
    // scene runs, adds nothing.
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    if (dynamic_cast<loom::MenuItem*>(node) != nullptr || dynamic_cast<loom::Sprite*>(node) != nullptr) {
        out.push_back(node);
    }
    for (loom::Node* child : node->getChildrenInDrawOrder()) {
        collectTargets(child, out);
    }
}

}  // namespace

std::uint64_t MonkeyRandom::next() {
    // splitmix64: every seed, 0 included, gives a full-period stream.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint32_t MonkeyRandom::below(std::uint32_t n) {
    // Zero returns before next() is called and so uses up no draw. For the small n used here the
    // remainder's bias is negligible.
    return n == 0 ? 0 : static_cast<std::uint32_t>(next() % n);
}

// The top 53 bits, as many as a double holds exactly, scaled by 2^-53: the result runs from 0 up
// to but not including 1, so chance(0) never holds and chance(1) always does.
double MonkeyRandom::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

int lineStation(const std::vector<LineStation>& line, const std::string& scene) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].scene == scene) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The seed is read from m_options, since options has been moved from by then; this needs m_options
// declared ahead of m_random. The host and the hooks are held by reference and must outlive the
// monkey.
Monkey::Monkey(MonkeyHost& host, const GameHooks& game, MonkeyOptions options)
    : m_host(host), m_game(game), m_options(std::move(options)), m_random(m_options.seed) {}

// Keeps the first reason, as later failures may only follow from it, and stops the run. It answers
// false so that a caller can return it directly.
bool Monkey::fail(const std::string& why) {
    if (m_report.failure.empty()) {
        m_report.failure = why;
    }
    m_stopped = true;
    return false;
}

bool Monkey::frames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!m_host.stepFrame()) {
            (m_host.onlyTheGameEnded() ? m_ended : m_stopped) = true;
            // The next start has no finger down.
            m_fingersDown.clear();
            m_fingerAt.clear();
            return false;
        }
        m_seconds += kFrameSeconds;
        ++m_frames;
        // Transition time goes to no scene, so the scene times may add up to less than m_seconds.
        if (!director()->isInTransition()) {
            m_report.secondsInScene[runningSceneName()] += kFrameSeconds;
        }
        // A host in the background draws nothing.
        if (!m_inBackground && (m_drawNext || m_frames % kDrawEveryFrames == 0)) {
            m_drawNext = false;
            m_host.drawFrame();
        }
    }
    return true;
}

// A pinned scene's time is summed over the whole run, not since stayFor() began: with a target of
// 120 seconds and 5 already spent there, 115 remain. Scripts add nothing, as ScriptRunner steps
// the host without going through frames().
double Monkey::secondsCounted() const {
    if (m_pinned < 0) {
        return m_seconds;
    }
    const auto it = m_report.secondsInScene.find(m_game.line[static_cast<std::size_t>(m_pinned)].scene);
    return it == m_report.secondsInScene.end() ? 0.0 : it->second;
}

bool Monkey::inPinnedScene() const {
    return !director()->isInTransition() &&
           runningSceneName() == m_game.line[static_cast<std::size_t>(m_pinned)].scene;
}

bool Monkey::runScript(const std::string& text, const std::string& name, const std::string& expectScene) {
    ScriptParseResult parsed = parseScript(text, name);
    if (!parsed.ok) {
        return fail(parsed.message);
    }
    const ScriptOutcome outcome = ScriptRunner(m_host).run(parsed.script);
    if (outcome.kind == ScriptOutcome::Kind::Stopped) {
        // A script is meant to arrive in a scene, so the game ending under it is a failure. A stop
        // asked for from outside leaves the failure text empty and so does not turn the exit code
        // to 1.
        if (m_host.onlyTheGameEnded()) {
            return fail(name + ": the game ended on the way");
        }
        m_stopped = true;
        return false;
    }
    if (outcome.kind != ScriptOutcome::Kind::Done) {
        return fail(outcome.message);
    }
    // Finishing the script is not enough: the next one starts from this scene, so it must be
    // running with no transition still under way.
    if (runningSceneName() != expectScene || director()->isInTransition()) {
        return fail(name + ": ended in '" + runningSceneName() + "', not in " + expectScene);
    }
    return true;
}

// Plays the scripts of stations 0 up to and including the given one, so station 2 takes three
// scripts. Fingers are lifted and the game is brought to the foreground first, so that no leftover
// input disturbs them.
bool Monkey::walkInto(int station, const char* why) {
    liftAllFingers();
    if (m_inBackground) {
        m_host.foreground();
        m_inBackground = false;
    }
    if (m_ended) {
        std::string error;
        if (!m_host.relaunch(error)) {
            return fail("the game could not be started again: " + error);
        }
        m_ended = false;
        ++m_report.tally.relaunches;
        loom::log("monkey: the game ended; started again");
    } else if (m_game.goHome) {
        m_game.goHome();
    }
    loom::log("monkey: walks %s %s", why, m_game.line[static_cast<std::size_t>(station)].scene.c_str());
    for (int i = 0; i <= station; ++i) {
        const LineStation& step = m_game.line[static_cast<std::size_t>(i)];
        if (!runScript(step.script, "the way into " + step.scene, step.scene)) {
            return false;
        }
    }
    return true;
}

// Answers true when the caller's loop can go on, which includes the game ending again on the way
// back in: m_ended is then set and the loop comes back here.
bool Monkey::recover() {
    if (m_pinned >= 0) {
        ++m_report.tally.walksIn;
        const LineStation& station = m_game.line[static_cast<std::size_t>(m_pinned)];
        // Mostly straight back in on the choices already made; now and then the whole way from
        // the home screen, on the game state the monkey left.
        if (m_ended || !station.enterAgain || m_random.chance(0.1)) {
            return walkInto(m_pinned, "back into");
        }
        liftAllFingers();
        if (m_inBackground) {
            m_host.foreground();
            m_inBackground = false;
        }
        loom::log("monkey: back into %s", station.scene.c_str());
        station.enterAgain();
        if (!frames(1)) {
            return !m_stopped;
        }
        return inPinnedScene() || fail("a new " + station.scene + " did not run; '" + runningSceneName() + "' runs");
    }
    std::string error;
    if (!m_host.relaunch(error)) {
        return fail("the game could not be started again: " + error);
    }
    m_ended = false;
    m_inBackground = false;
    ++m_report.tally.relaunches;
    loom::log("monkey: the game ended; started again");
    return true;
}

bool Monkey::stayFor(int station) {
    m_pinned = station;
    if (!walkInto(station, "into")) {
        return false;
    }
    const double target = m_options.minutes * 60.0;
    while (secondsCounted() < target) {
        if (m_stopped) {
            return false;
        }
        // Through a transition it carries on: a callback may land in the middle of one.
        if (m_ended || (!inPinnedScene() && !director()->isInTransition())) {
            if (!recover()) {
                return false;
            }
            continue;
        }
        act();
    }
    // A stop can come in the same action that reaches the target, so it is tested once more. A
    // game that merely ended there is no failure: the next walkInto() starts it again.
    return !m_stopped;
}

bool Monkey::roam() {
    const double target = m_options.minutes * 60.0;
    while (m_seconds < target) {
        if (m_stopped) {
            return false;
        }
        if (m_ended) {
            if (!recover()) {
                return false;
            }
            continue;
        }
        act();
    }
    return !m_stopped;
}

bool Monkey::playToTheFinale() {
    if (m_game.line.empty()) {
        return fail("the game names no line to play to its finale");
    }
    m_pinned = -1;
    return walkInto(static_cast<int>(m_game.line.size()) - 1, "after the monkey to the finale,");
}

MonkeyReport Monkey::run() {
    loom::log("monkey: seed %llu, %g simulated minutes%s%s", static_cast<unsigned long long>(m_options.seed),
              m_options.minutes, m_options.scene.empty() ? "" : " in ", m_options.scene.c_str());
    bool ok = true;
    if (m_options.scene.empty()) {
        ok = roam();
    } else if (m_options.scene == "all") {
        for (std::size_t i = 0; ok && i < m_game.line.size(); ++i) {
            ok = stayFor(static_cast<int>(i));
        }
    } else {
        const int station = lineStation(m_game.line, m_options.scene);
        ok = station >= 0 ? stayFor(station) : fail("no scene '" + m_options.scene + "' on the line");
    }
    bool finale = false;
    if (ok) {
        finale = playToTheFinale();
    }
    MonkeyReport& r = m_report;
    // Message boxes count as a failure even when the time was served and the finale reached, but
    // they do not replace an earlier reason.
    if (m_host.messageBoxCount() > 0 && r.failure.empty()) {
        r.failure = std::to_string(m_host.messageBoxCount()) + " message box(es), the first: " + m_host.firstMessageBox();
    }
    // Asked to stop (a signal, a closed window): an ordinary end, said as such.
    const bool stoppedEarly = !ok && r.failure.empty();
    r.exitCode = r.failure.empty() ? 0 : 1;
    const MonkeyTally& t = r.tally;
    std::string scenes;
    // Goes by the line, not by the map: a station never reached shows as 0.00, and time in a scene
    // off the line is left out.
    for (const LineStation& station : m_game.line) {
        const auto it = r.secondsInScene.find(station.scene);
        const double minutes = it == r.secondsInScene.end() ? 0.0 : it->second / 60.0;
        scenes += loom::formatString("%s%s %.2f", scenes.empty() ? "" : ", ", station.scene.c_str(), minutes);
    }
    r.summary = loom::formatString(
        "monkey %llu: %.1f simulated minutes (minutes by scene: %s); %ld taps, %ld drags, %ld touches of "
        "several fingers, %ld keys, %ld trips to the background, %ld surface losses, %ld host callbacks (%ld "
        "from another thread, %ld during a transition); the game started again %ld times, walked back in %ld "
        "times; %s",
        static_cast<unsigned long long>(m_options.seed), m_seconds / 60.0, scenes.c_str(), t.taps, t.drags,
        t.manyFingers, t.keys, t.backgrounds, t.surfaceLosses, t.callbacks, t.callbacksOffThread,
        t.callbacksInTransition, t.relaunches, t.walksIn,
        finale         ? "then the game was played to its finale"
        : stoppedEarly ? "stopped before its time was up"
                       : "the finale was not reached");
    loom::log("%s", r.summary.c_str());
    return r;
}

// One draw picks the action by ranges: 44% taps (the first 0.38 and the last 0.06), 20% drags, 8%
// several fingers, 20% waiting, 0.5% keys, 2% background trips, 2% surface losses and 3.5%
// callbacks. A draw of 0.87 is past 0.865 and below 0.885, so the app goes to the background.
void Monkey::act() {
    // The transition test comes first, so outside a transition no draw is spent here. This
    // callback steps no frame of its own; an ordinary action follows, and its first frame may
    // still fall inside the transition.
    if (director()->isInTransition() && m_random.chance(0.25)) {
        hostCallback(true);
    }
    const double r = m_random.unit();
    if (r < 0.38) {
        tap();
    } else if (r < 0.58) {
        drag();
    } else if (r < 0.66) {
        manyFingers();
    } else if (r < 0.86) {
        frames(1 + m_random.below(90));
    } else if (r < 0.865) {
        key();
    } else if (r < 0.885) {
        backgroundAndBack();
    } else if (r < 0.905) {
        surfaceLoss();
    } else if (r < 0.94) {
        hostCallback(false);
        frames(1);
    } else {
        tap();
    }
}

loom::Point Monkey::randomPoint() {
    const loom::Size pixels = director()->getWinSizeInPixels();
    return loom::Point(static_cast<float>(m_random.unit() * pixels.width),
                       static_cast<float>(m_random.unit() * pixels.height));
}

// With by at 12, a draw of 0.75 moves an axis by +6 pixels and a draw of 0 by -12.
loom::Point Monkey::jitter(loom::Point p, float by) {
    const loom::Size pixels = director()->getWinSizeInPixels();
    p.x += static_cast<float>((m_random.unit() * 2.0 - 1.0) * by);
    p.y += static_cast<float>((m_random.unit() * 2.0 - 1.0) * by);
    // A finger may go a little past the edge; Android still reports it.
    p.x = std::clamp(p.x, -4.0f, pixels.width + 4.0f);
    p.y = std::clamp(p.y, -4.0f, pixels.height + 4.0f);
    return p;
}

loom::Point Monkey::aimedPoint() {
    std::vector<loom::Node*> targets;
    collectTargets(director()->getRunningScene(), targets);
    collectTargets(director()->getNotificationNode(), targets);
    if (targets.empty()) {
        return randomPoint();
    }
    // A target may lie off the screen; the clamp in jitter() then brings the touch to within 4
    // pixels of the edge.
    loom::Node* target = targets[m_random.below(static_cast<std::uint32_t>(targets.size()))];
    return jitter(nodeCentreInPixels(*target), 12.0f);
}

void Monkey::tap() {
    ++m_report.tally.taps;
    const loom::Point at = m_random.chance(0.6) ? aimedPoint() : randomPoint();
    const int id = static_cast<int>(m_random.below(kFingerIds));
    const long hold = 1 + m_random.below(6);
    const bool cancel = m_random.chance(0.05);
    loom::log("monkey: tap %d %.0f,%.0f %ld%s", id, at.x, at.y, hold, cancel ? " cancelled" : "");
    director()->handleTouchesBegin({id}, {at});
    m_fingersDown = {id};
    m_fingerAt[id] = at;
    // No end is sent when the frames fail: frames() has already forgotten the finger, and a game
    // started again knows nothing of it.
    if (!frames(hold)) {
        return;
    }
    m_fingersDown.clear();
    cancel ? director()->handleTouchesCancel({id}, {at}) : director()->handleTouchesEnd({id}, {at});
    frames(1);
}

void Monkey::drag() {
    ++m_report.tally.drags;
    const loom::Point from = m_random.chance(0.6) ? aimedPoint() : randomPoint();
    const loom::Point to = m_random.chance(0.3) ? aimedPoint() : randomPoint();
    const int id = static_cast<int>(m_random.below(kFingerIds));
    const long steps = 2 + m_random.below(90);
    const bool cancel = m_random.chance(0.1);
    loom::log("monkey: drag %d %.0f,%.0f %.0f,%.0f %ld%s", id, from.x, from.y, to.x, to.y, steps,
              cancel ? " cancelled" : "");
    director()->handleTouchesBegin({id}, {from});
    m_fingersDown = {id};
    m_fingerAt[id] = from;
    if (!frames(1)) {
        return;
    }
    loom::Point at = from;
    for (long i = 1; i <= steps; ++i) {
        // Each point is taken from the straight line, so the wobble of 3 pixels does not add up.
        // With 4 steps, f runs 0.25, 0.5, 0.75, 1 and the last move lands around the goal.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        at = jitter(from + (to - from) * f, 3.0f);
        m_fingerAt[id] = at;
        director()->handleTouchesMove({id}, {at});
        if (!frames(1)) {
            return;
        }
    }
    m_fingersDown.clear();
    cancel ? director()->handleTouchesCancel({id}, {at}) : director()->handleTouchesEnd({id}, {at});
    frames(1);
}

void Monkey::manyFingers() {
    ++m_report.tally.manyFingers;
    const std::uint32_t count = 2 + m_random.below(3);
    std::vector<int> ids;
    // Finger numbers must differ within one gesture, so a repeat is drawn again; with at most 4
    // fingers from 10 numbers this soon ends.
    while (ids.size() < count) {
        const int id = static_cast<int>(m_random.below(kFingerIds));
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    std::vector<loom::Point> at;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        at.push_back(m_random.chance(0.5) ? aimedPoint() : randomPoint());
    }
    const bool together = m_random.chance(0.5);
    const long steps = 1 + m_random.below(40);
    loom::log("monkey: %u fingers%s, %ld moves", count, together ? " together" : " one by one", steps);
    if (together) {
        director()->handleTouchesBegin(ids, at);
        m_fingersDown = ids;
    } else {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            director()->handleTouchesBegin({ids[i]}, {at[i]});
            m_fingersDown.push_back(ids[i]);
            m_fingerAt[ids[i]] = at[i];
            if (!frames(m_random.below(3))) {
                return;
            }
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        m_fingerAt[ids[i]] = at[i];
    }
    for (long s = 0; s < steps; ++s) {
        for (loom::Point& p : at) {
            // Unlike in drag(), each wobble starts from the last point, so the fingers wander off.
            p = jitter(p, 20.0f);
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            m_fingerAt[ids[i]] = at[i];
        }
        director()->handleTouchesMove(ids, at);
        if (!frames(1)) {
            return;
        }
    }
    // They leave in an order of their own; now and then the system cancels one.
    while (!ids.empty()) {
        const std::size_t i = m_random.below(static_cast<std::uint32_t>(ids.size()));
        const bool cancel = m_random.chance(0.15);
        cancel ? director()->handleTouchesCancel({ids[i]}, {at[i]}) : director()->handleTouchesEnd({ids[i]}, {at[i]});
        m_fingersDown.erase(std::find(m_fingersDown.begin(), m_fingersDown.end(), ids[i]));
        ids.erase(ids.begin() + static_cast<long>(i));
        at.erase(at.begin() + static_cast<long>(i));
        if (!frames(m_random.below(3))) {
            return;
        }
    }
    frames(1);
}

void Monkey::key() {
    ++m_report.tally.keys;
    const bool back = m_random.chance(0.5);
    loom::log("monkey: key %s", back ? "back" : "menu");
    director()->handleKey(back ? loom::KeyCode::Back : loom::KeyCode::Menu);
    frames(1);
}

void Monkey::backgroundAndBack() {
    ++m_report.tally.backgrounds;
    // Android runs no frame while the app is away; a desktop window that lost focus goes on.
    const long away = m_random.chance(0.5) ? 0 : static_cast<long>(m_random.below(300));
    loom::log("monkey: background for %ld frames", away);
    m_host.background();
    // From here frames() does not draw and surfaceLoss() steps no frame of its own, so with away
    // at 0 the monkey steps none until the game is back.
    m_inBackground = true;
    if (m_random.chance(0.3)) {
        surfaceLoss();
    }
    if (m_random.chance(0.2)) {
        hostCallback(false);
    }
    if (away > 0 && !frames(away)) {
        // The game or the run ended while away. Cleared so that walkInto() sends no foreground to
        // a game that has ended.
        m_inBackground = false;
        return;
    }
    // surfaceLoss() above can fail without a frame being stepped, so the flags are tested here
    // too.
    if (m_stopped || m_ended) {
        return;
    }
    loom::log("monkey: foreground");
    m_host.foreground();
    m_inBackground = false;
    m_drawNext = true;
    frames(1);
}

void Monkey::surfaceLoss() {
    ++m_report.tally.surfaceLosses;
    loom::log("monkey: surface lost");
    std::string error;
    if (!m_host.surfaceLost(error)) {
        fail("the surface could not be made again: " + error);
        return;
    }
    m_drawNext = true;
    if (!m_inBackground) {
        frames(1);
    }
}

// The kind picks the callback by ranges, but one that is not set passes its share on: a kind of 30
// without interstitialReady goes to interstitialFailedToLoad, and signInStatus takes what is left.
// If that is not set either, nothing is called or counted.
void Monkey::hostCallback(bool inTransition) {
    static constexpr int kNetworks[] = {8, 6, 17, -1, 5, 12, 99};
    static constexpr const char* kPlacements[] = {"game_start", "game_end", "game_mid", "game_incentive", "", "nope"};
    const HostCallbacks& calls = m_host.callbacks();
    // Network and placement are drawn even for calls that use neither, so each pass starts with
    // the same three draws.
    const int network = kNetworks[m_random.below(std::size(kNetworks))];
    const std::string placement = kPlacements[m_random.below(std::size(kPlacements))];
    const std::uint32_t kind = m_random.below(100);
    std::function<void()> call;
    std::string what;
    if (kind < 40 && calls.interstitialReady) {
        call = [&] { calls.interstitialReady(network, placement); };
        what = loom::formatString("ad-ready %d %s", network, placement.c_str());
    } else if (kind < 65 && calls.interstitialFailedToLoad) {
        call = [&] { calls.interstitialFailedToLoad(network, placement); };
        what = loom::formatString("ad-failed %d %s", network, placement.c_str());
    } else if (kind < 75 && calls.bannerLoaded) {
        call = [&] { calls.bannerLoaded(network); };
        what = loom::formatString("banner-loaded %d", network);
    } else if (kind < 85 && calls.bannerFailedToLoad) {
        call = [&] { calls.bannerFailedToLoad(network); };
        what = loom::formatString("banner-failed %d", network);
    } else if (calls.signInStatus) {
        const int status = static_cast<int>(m_random.below(4));
        // The status is copied, as its block ends before the call is made; network and placement
        // live to the end of the method.
        call = [&calls, status] { calls.signInStatus(status); };
        what = loom::formatString("signin %d", status);
    }
    if (!call) {
        return;
    }
    ++m_report.tally.callbacks;
    m_report.tally.callbacksInTransition += inTransition ? 1 : 0;
    // The host may call from any thread; the game takes such a call in its next frame.
    const bool offThread = m_random.chance(0.6);
    loom::log("monkey: %s%s%s", what.c_str(), offThread ? " from another thread" : "",
              inTransition ? " during a transition" : "");
    if (offThread) {
        ++m_report.tally.callbacksOffThread;
        // Joined at once, so the monkey waits for the call: the run keeps one order for a seed,
        // and what the call captured by reference outlives the thread.
        std::thread(call).join();
    } else {
        call();
    }
}

void Monkey::liftAllFingers() {
    if (m_fingersDown.empty()) {
        return;
    }
    // Points are gathered in the order of m_fingersDown, so each finger is cancelled where it was
    // last put.
    std::vector<loom::Point> at;
    for (int id : m_fingersDown) {
        at.push_back(m_fingerAt[id]);
    }
    director()->handleTouchesCancel(m_fingersDown, at);
    m_fingersDown.clear();
}

}  // namespace desktop
