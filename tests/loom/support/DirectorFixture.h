#pragma once
// Resets the director and the autorelease pool around each test, and steps simulated time.

#include <gtest/gtest.h>

#include "loom/base/AutoreleasePool.h"
#include "loom/director/Director.h"
#include "loom/director/View.h"

namespace loom::test {

constexpr float kFrame = 1.0f / 60.0f;

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        View::getInstance()->setFrameSize(Size(1024, 768));
        director()->setView(View::getInstance());
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    // Advances `frames` frames of 1/60 s.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(kFrame);
        }
    }
    static void stepSeconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A touch in window points (origin bottom left) as the host would send it in pixels.
    static Point toPixels(const Point& p) {
        const Size frame = director()->getWinSizeInPixels();
        return Point(p.x, frame.height - p.y);
    }
    static void touchDown(const Point& p, int id = 0) { director()->handleTouchesBegin({id}, {toPixels(p)}); }
    static void touchMove(const Point& p, int id = 0) { director()->handleTouchesMove({id}, {toPixels(p)}); }
    static void touchUp(const Point& p, int id = 0) { director()->handleTouchesEnd({id}, {toPixels(p)}); }
    static void tap(const Point& p, int id = 0) {
        touchDown(p, id);
        step();
        touchUp(p, id);
        step();
    }
};

}  // namespace loom::test
