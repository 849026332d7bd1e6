#pragma once
// The ironing and outline stations as a child meets them: the scene fixture plus fingers that
// stay down, the chalk taken up, the engine's log lines, and the praise sounds counted by kind.

#include <string>
#include <string_view>
#include <vector>

#include "loom/base/Log.h"
#include "loom/nodes/Sprite.h"
#include "stages/OutlineStage.h"
#include "support/SceneFixture.h"

namespace game::test {

class PrepStageFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_previousSink = loom::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    void TearDown() override {
        loom::setLogSink(m_previousSink);
        SceneFixture::TearDown();
    }

    // One finger, by id, at window points; each call lets one frame pass.
    void press(int finger, const loom::Point& at) {
        director()->handleTouchesBegin({finger}, {toPixels(at)});
        step();
    }
    void moveTo(int finger, const loom::Point& at) {
        director()->handleTouchesMove({finger}, {toPixels(at)});
        step();
    }
    void lift(int finger, const loom::Point& at) {
        director()->handleTouchesEnd({finger}, {toPixels(at)});
        step();
    }
    void cancel(int finger, const loom::Point& at) {
        director()->handleTouchesCancel({finger}, {toPixels(at)});
        step();
    }
    // `moves` move events of a held finger, to and fro between two points.
    void wiggle(int finger, const loom::Point& a, const loom::Point& b, int moves) {
        for (int i = 0; i < moves; ++i) {
            moveTo(finger, i % 2 == 0 ? b : a);
        }
    }

    // Taps the button and lets the chalk land.
    void bringChalk(OutlineStage* stage) {
        tap(stage->getChalkButton());
        stepSeconds(1.2);
        ASSERT_NE(stage->getChalk(), nullptr);
    }
    // Picks the resting chalk up and moves it, in one move, so that its centre lies at `at`
    // (background space). Answers whether that move started a quarter.
    bool dragChalkTo(OutlineStage* stage, const loom::Point& at) {
        press(0, worldCentre(stage->getChalk()));
        moveTo(0, stage->getBackground()->convertToWorldSpace(at));
        const bool drawing = !stage->isTouchEnabled();
        lift(0, stage->getBackground()->convertToWorldSpace(at));
        return drawing;
    }
    static loom::Point centreOf(const loom::Rect& r) { return loom::Point(r.getMidX(), r.getMidY()); }

    // The praise sounds of the catalogue that have played.
    std::size_t praiseSounds() const {
        std::size_t n = 0;
        for (const std::string& path : effectsPlayed()) {
            n += path.rfind("Sounds/sound_", 0) == 0;
        }
        return n;
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : m_log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Where a point of `node`'s own space shows in the window.
    static loom::Point onScreen(const loom::Node* node, const loom::Point& local) {
        return node->convertToWorldSpace(local);
    }

    std::vector<std::string> m_log;

private:
    loom::LogSink m_previousSink;
};

}  // namespace game::test
