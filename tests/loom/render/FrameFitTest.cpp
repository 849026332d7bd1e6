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
        int left, top, width, height;
    };
    const Case cases[] = {
        {{1366, 768}, {1366, 768}, 0, 0, 1366, 768},        // the frame's own size: nothing moves
        {{1366, 768}, {1000, 700}, 0, 69, 1000, 562},       // taller: bars above and below
        {{1366, 768}, {1280, 1024}, 0, 152, 1280, 720},
        {{1366, 768}, {1600, 900}, 0, 0, 1600, 900},        // 16:9 to a pixel
        {{1366, 768}, {1920, 1200}, 0, 60, 1920, 1079},     // larger than the frame: scaled up
        {{1366, 768}, {2732, 768}, 683, 0, 1366, 768},      // wider: bars left and right
        {{1024, 768}, {1366, 768}, 171, 0, 1024, 768},      // 4:3 on a 16:9 screen
        {{1366, 768}, {683, 384}, 0, 0, 683, 384},          // half
        {{1366, 768}, {1001, 701}, 0, 69, 1001, 563},       // odd sizes: the bars differ by a pixel at most
        {{1366, 768}, {1, 1}, 0, 0, 1, 1},                  // never narrower than a pixel
        {{1366, 768}, {0, 700}, 0, 0, 0, 0},                // a window of no size shows nothing
        {{0, 0}, {800, 600}, 0, 0, 0, 0},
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
        {{1366, 768}, {100, 200}, {100, 200}},
        {{1000, 700}, {500, 350}, {683, 384}},                // the centres match
        {{1000, 700}, {0, 69}, {0, 0}},                       // the picture's corners
        {{1000, 700}, {1000, 631}, {1366, 768}},
        {{1280, 1024}, {512, 152 + 360}, {546.4f, 384}},
        {{2732, 768}, {683 + 1366, 768}, {1366, 768}},
        {{2732, 768}, {683 + 10, 10}, {10, 10}},
        // From a bar: the nearest point of the frame's edge.
        {{1000, 700}, {500, 10}, {683, 0}},
        {{1000, 700}, {500, 690}, {683, 768}},
        {{2732, 768}, {5, 384}, {0, 384}},
        {{2732, 768}, {2730, 384}, {1366, 384}},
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
        {{1366, 768}, {1920, 1080}, {1366, 768}},   // never larger than the frame
        {{1366, 768}, {1366, 768}, {1366, 768}},
        {{1366, 768}, {1364, 743}, {1322, 743}},    // a laptop less its title bar and borders
        {{1366, 768}, {1280, 800}, {1280, 720}},
        {{1024, 768}, {1366, 700}, {933, 700}},
        {{640, 480}, {1366, 768}, {640, 480}},
        {{8192, 8192}, {1920, 1080}, {1080, 1080}},
        {{1366, 768}, {0, 0}, {1366, 768}},         // the screen could not say: the frame's size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstWindowSize(c.frame, c.area), c.window) << text(c.frame) << " in " << text(c.area);
    }
}

}  // namespace
}  // namespace loom
