// How a frame of fixed size sits in windows of every shape, and how pointer positions go back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "loom/render/FrameFit.h"

namespace loom {
namespace {

std::string text(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

TEST(FrameFitTest, TheFrameFillsTheWindowAsFarAsItsProportionsAllowAndIsCentred) {
    struct Case {
        PixelSize frame;
        PixelSize window;
        int left;
        int top;
        int width;
        int height;
    };
    const Case cases[] = {
        // The frame's own size: nothing moves.
        {.frame = {1366, 768}, .window = {1366, 768}, .left = 0, .top = 0, .width = 1366, .height = 768},
        // Taller: bars above and below.
        {.frame = {1366, 768}, .window = {1000, 700}, .left = 0, .top = 69, .width = 1000, .height = 562},
        {.frame = {1366, 768}, .window = {1280, 1024}, .left = 0, .top = 152, .width = 1280, .height = 720},
        // 16:9 to a pixel.
        {.frame = {1366, 768}, .window = {1600, 900}, .left = 0, .top = 0, .width = 1600, .height = 900},
        // Larger than the frame: scaled up.
        {.frame = {1366, 768}, .window = {1920, 1200}, .left = 0, .top = 60, .width = 1920, .height = 1079},
        // Wider: bars left and right.
        {.frame = {1366, 768}, .window = {2732, 768}, .left = 683, .top = 0, .width = 1366, .height = 768},
        {.frame = {1024, 768}, .window = {1366, 768}, .left = 171, .top = 0, .width = 1024, .height = 768},
        {.frame = {1366, 768}, .window = {683, 384}, .left = 0, .top = 0, .width = 683, .height = 384},
        // Odd sizes: the bars differ by a pixel at most.
        {.frame = {1366, 768}, .window = {1001, 701}, .left = 0, .top = 69, .width = 1001, .height = 563},
        // Never narrower than a pixel; a window of no size shows nothing.
        {.frame = {1366, 768}, .window = {1, 1}, .left = 0, .top = 0, .width = 1, .height = 1},
        {.frame = {1366, 768}, .window = {0, 700}, .left = 0, .top = 0, .width = 0, .height = 0},
        {.frame = {0, 0}, .window = {800, 600}, .left = 0, .top = 0, .width = 0, .height = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.frame) + " in " + text(c.window));
        const FrameFit fit(c.frame, c.window);
        EXPECT_EQ(fit.left(), c.left);
        EXPECT_EQ(fit.top(), c.top);
        EXPECT_EQ(fit.width(), c.width);
        EXPECT_EQ(fit.height(), c.height);
        EXPECT_EQ(fit.isEmpty(), c.width == 0);
        if (fit.isEmpty()) {
            EXPECT_FALSE(fit.covers(Point(0, 0)));
            continue;
        }
        // The bars on either side differ by one pixel at most.
        EXPECT_LE(std::abs((c.window.width - fit.width() - fit.left()) - fit.left()), 1);
        EXPECT_LE(std::abs((c.window.height - fit.height() - fit.top()) - fit.top()), 1);
    }
}

TEST(FrameFitTest, APointerPositionReachesTheFramePointDrawnUnderIt) {
    const PixelSize frame{1366, 768};
    struct Case {
        PixelSize window;
        Point windowPixel;
        Point framePixel;
    };
    const Case cases[] = {
        {.window = {1366, 768}, .windowPixel = {100, 200}, .framePixel = {100, 200}},
        // The centres match, and the picture's corners.
        {.window = {1000, 700}, .windowPixel = {500, 350}, .framePixel = {683, 384}},
        {.window = {1000, 700}, .windowPixel = {0, 69}, .framePixel = {0, 0}},
        {.window = {1000, 700}, .windowPixel = {1000, 631}, .framePixel = {1366, 768}},
        {.window = {1280, 1024}, .windowPixel = {512, 152 + 360}, .framePixel = {546.4f, 384}},
        {.window = {2732, 768}, .windowPixel = {683 + 1366, 768}, .framePixel = {1366, 768}},
        {.window = {2732, 768}, .windowPixel = {683 + 10, 10}, .framePixel = {10, 10}},
        // From a bar: the nearest point of the frame's edge.
        {.window = {1000, 700}, .windowPixel = {500, 10}, .framePixel = {683, 0}},
        {.window = {1000, 700}, .windowPixel = {500, 690}, .framePixel = {683, 768}},
        {.window = {2732, 768}, .windowPixel = {5, 384}, .framePixel = {0, 384}},
        {.window = {2732, 768}, .windowPixel = {2730, 384}, .framePixel = {1366, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.window) + " at " + std::to_string(c.windowPixel.x) + "," + std::to_string(c.windowPixel.y));
        const FrameFit fit(frame, c.window);
        const Point got = fit.toFrame(c.windowPixel);
        EXPECT_NEAR(got.x, c.framePixel.x, 0.01f);
        EXPECT_NEAR(got.y, c.framePixel.y, 0.01f);
    }
    // Drawn there and pointed at there: the two directions agree everywhere on the picture.
    for (const PixelSize window : {PixelSize{1000, 700}, PixelSize{1280, 1024}, PixelSize{1600, 900}, PixelSize{2732, 768}}) {
        const FrameFit fit(frame, window);
        for (const Point p : {Point(0, 0), Point(545, 500), Point(1365, 767), Point(1000.5f, 3.25f)}) {
            const Point back = fit.toFrame(fit.toWindow(p));
            EXPECT_NEAR(back.x, p.x, 0.01f) << text(window);
            EXPECT_NEAR(back.y, p.y, 0.01f) << text(window);
        }
    }
}

TEST(FrameFitTest, OnlyThePictureCoversTheWindowNotTheBars) {
    const FrameFit tall(PixelSize{1366, 768}, PixelSize{1000, 700});
    EXPECT_TRUE(tall.covers(Point(0, 69)));
    EXPECT_TRUE(tall.covers(Point(999.5f, 630.5f)));
    EXPECT_FALSE(tall.covers(Point(500, 68.5f)));
    EXPECT_FALSE(tall.covers(Point(500, 631)));
    EXPECT_FALSE(tall.covers(Point(1000, 300)));
    const FrameFit wide(PixelSize{1024, 768}, PixelSize{1366, 768});
    EXPECT_FALSE(wide.covers(Point(170, 384)));
    EXPECT_TRUE(wide.covers(Point(171, 384)));
    EXPECT_FALSE(wide.covers(Point(1195, 384)));
}

TEST(FrameFitTest, TheFirstWindowIsTheFrameWhenItFitsElseTheLargestOfItsProportionsThatDoes) {
    struct Case {
        PixelSize frame;
        PixelSize area;
        PixelSize window;
    };
    const Case cases[] = {
        // Never larger than the frame.
        {.frame = {1366, 768}, .area = {1920, 1080}, .window = {1366, 768}},
        {.frame = {1366, 768}, .area = {1366, 768}, .window = {1366, 768}},
        // A laptop's screen less a title bar and borders.
        {.frame = {1366, 768}, .area = {1364, 743}, .window = {1322, 743}},
        {.frame = {1366, 768}, .area = {1280, 800}, .window = {1280, 720}},
        {.frame = {1024, 768}, .area = {1366, 700}, .window = {933, 700}},
        {.frame = {640, 480}, .area = {1366, 768}, .window = {640, 480}},
        {.frame = {8192, 8192}, .area = {1920, 1080}, .window = {1080, 1080}},
        // The screen could not say: the frame's size.
        {.frame = {1366, 768}, .area = {0, 0}, .window = {1366, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstWindowSize(c.frame, c.area), c.window) << text(c.frame) << " in " << text(c.area);
    }
}

}  // namespace
}  // namespace loom
