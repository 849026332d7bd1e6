// The cutting station as a child plays it: the scissors brought in, grabbed and dragged onto
// the pieces; each route, fall and fade; when touch comes back; the finish; the way on (the way
// back, with the other stations', is StationsBackTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Image.h"
#include "loom/platform/Texture2D.h"
#include "stages/CuttingTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtCuttingScene.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// The touch id for tests with a single finger. The two-finger test writes out 0 and 1.
constexpr int kFinger = 0;

// Adds to the making fixture the two openers, conversions between background fractions, background
// points and window points, and two ways of reading the audio record. Touches need window points,
// while sprite positions are compared in the space of their parent.
class CuttingStageTest : public MakingFixture {
protected:
    CuttingStage* openShirt() { return open<CuttingStage>(&ShirtCuttingScene::scene); }
    CuttingStage* openTrousers() { return open<CuttingStage>(&CuttingTrouser::scene); }

    // A background fraction of `stage` in its background's space.
    static Point at(const CuttingStage* stage, const Point& fraction) {
        return MakingStage::fractionOf(stage->getBackgroundSize(), fraction);
    }
    // A background fraction of `stage` in window points.
    static Point window(const CuttingStage* stage, const Point& fraction) {
        return stage->getBackground()->convertToWorldSpace(at(stage, fraction));
    }
    // The inverse of at(): turns a background point back into fractions, so that a failed route
    // check prints numbers comparable with the table.
    static Point bgFraction(const CuttingStage* stage, const Point& p) {
        const loom::Size bg = stage->getBackgroundSize();
        return Point(p.x / bg.width, p.y / bg.height);
    }
    // Reduces the audio record to the effects played and the moments effects were stopped, in
    // order; other operations are left out. Files starting with Sounds/sound_ become the single
    // word praise, so the order can be compared without knowing which of them was picked.
    std::vector<std::string> audioOps() const {
        std::vector<std::string> out;
        for (const auto& event : m_audio->calls()) {
            if (event.op == loom::AudioOp::StopEffects) {
                out.push_back("stop-effects");
            } else if (event.op == loom::AudioOp::Effect) {
                out.push_back(event.path.rfind("Sounds/sound_", 0) == 0 ? "praise" : event.path);
            }
        }
        return out;
    }
    // Frames until the next praise sound, the mark of enableTouch; -1 if none within `limit`.
    int framesUntilPraise(int limit = 400) {
        // The count is taken before the first step, so earlier praise does not matter. The result
        // counts from 1: a praise in the very next frame gives 1. The limit of 400 frames is about
        // 6.7 seconds, well beyond the longest route in kRoutes, 3.79 seconds or about 227 frames.
        const std::size_t before = praiseSounds();
        for (int i = 1; i <= limit; ++i) {
            step();
            if (praiseSounds() > before) {
                return i;
            }
        }
        return -1;
    }
};

// What one of the two cutting stations is expected to lay out. The table and the holder are given
// as fractions of the background, the body, pieces and chalk as fractions of the holder. Mixing up
// the two spaces would put the expected points elsewhere.
struct TwinCase {
    loom::Scene* (*make)();
    const char* name;
    const char* screen;
    Point table;
    const char* holder;  // with no shirt cloth chosen
    Point holderAt;
    const char* body;
    Point bodyAt;
    float bodyScale;
    ByQuarter<Point> piecesAt;
    ByQuarter<Point> chalkAt;
};

// Both stations are the same CuttingStage class with different data, so one test can walk both
// rows. The pieces and their chalk have separate positions: the shirt's top left piece is at
// 0.225, 0.755 but its chalk at 0.27, 0.71.
const TwinCase kTwins[] = {
    {.make = &ShirtCuttingScene::scene,
     .name = "ShirtCuttingScene",
     .screen = "Shirt Scissors Screen",
     .table = {0.537f, 0.5f},
     .holder = "Images/ClotheSelection/white.png",
     .holderAt = {0.55f, 0.5f},
     .body = "Images/ShirtCutting/shirt/white.png",
     .bodyAt = {0.5f, 0.395f},
     .bodyScale = 0.9f,
     .piecesAt = {{0.225f, 0.755f}, {0.72f, 0.756f}, {0.225f, 0.26f}, {0.722f, 0.26f}},
     // Where the outline stage lays them: the child's chalk stays where it was drawn.
     .chalkAt = {{0.27f, 0.71f}, {0.72f, 0.71f}, {0.27f, 0.26f}, {0.72f, 0.26f}}},
    {.make = &CuttingTrouser::scene,
     .name = "CuttingTrouser",
     .screen = "Pant Scissors Screen",
     .table = {0.54f, 0.505f},
     .holder = "Images/ClotheSelection/white.png",
     .holderAt = {0.55f, 0.54f},
     .body = "Images/Pants/2-Cutting/Pants/white.png",
     .bodyAt = {0.506f, 0.424f},
     .bodyScale = 0.87f,
     .piecesAt = {{0.29f, 0.67f}, {0.68f, 0.67f}, {0.29f, 0.28f}, {0.68f, 0.28f}},
     .chalkAt = {{0.31f, 0.76f}, {0.69f, 0.76f}, {0.31f, 0.35f}, {0.69f, 0.35f}}},
};

TEST_F(CuttingStageTest, EachTwinLaysOutItsGarmentInItsColourAndWaitsForTheScissors) {
    // Set before the stations are opened, since the trousers are expected in this colour from the
    // start. The shirt row must ignore it.
    player()->m_trouserColor = loom::Color3B(234, 255, 0);
    for (const TwinCase& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        director()->reset();
        // The host record is cleared for each station, so screens() holds just the one name
        // reported by the station under test.
        m_host->clearCalls();
        CuttingStage* stage = open<CuttingStage>(twin.make);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(runningName(), twin.name);
        EXPECT_EQ(screens(), std::vector<std::string>{twin.screen});
        EXPECT_TRUE(stage->isTouchEnabled());
        EXPECT_TRUE(stage->isKeypadEnabled());
        EXPECT_FALSE(stage->getNextButton()->isVisible());
        EXPECT_TRUE(stage->getPrevButton()->isVisible());
        EXPECT_EQ(stage->getScissors(), nullptr);

        const loom::Size bg = stage->getBackgroundSize();
        loom::Sprite* table = findPicture("Images/ClotheSelection/bg_cloth.png");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getPosition(), Point(twin.table.x * bg.width, twin.table.y * bg.height));

        loom::Sprite* holder = stage->getClothHolder();
        ASSERT_NE(holder, nullptr);
        // The holder itself is fully transparent, yet it is the parent of the pieces and its size
        // is the measure for their positions.
        EXPECT_EQ(holder->getOpacity(), 0);
        EXPECT_TRUE(drawsFile(holder, loom::FileUtils::getInstance().fullPathForFilename(twin.holder)));
        EXPECT_EQ(holder->getPosition(), at(stage, twin.holderAt));
        const loom::Size h = holder->getContentSize();
        auto inHolder = [&](const Point& f) { return Point(f.x * h.width, f.y * h.height); };
        // Without a chosen cloth the shirt stays white; the trousers take their colour.
        const loom::Color3B tint = twin.make == &CuttingTrouser::scene ? loom::Color3B(234, 255, 0)
                                                                       : loom::Color3B::white();
        EXPECT_EQ(stage->getGarmentBody(), findPicture(twin.body));
        EXPECT_EQ(stage->getGarmentBody()->getPosition(), inHolder(twin.bodyAt));
        EXPECT_FLOAT_EQ(stage->getGarmentBody()->getScale(), twin.bodyScale);
        EXPECT_EQ(stage->getGarmentBody()->getColor(), tint);
        for (Quarter q : kQuarters) {
            SCOPED_TRACE(quarterName(q));
            ASSERT_NE(stage->getPiece(q), nullptr);
            EXPECT_EQ(stage->getPiece(q)->getParent(), holder);
            EXPECT_EQ(stage->getPiece(q)->getPosition(), inHolder(twin.piecesAt[q]));
            EXPECT_EQ(stage->getPiece(q)->getColor(), tint);
            ASSERT_NE(stage->getChalkLine(q), nullptr);
            EXPECT_EQ(stage->getChalkLine(q)->getPosition(), inHolder(twin.chalkAt[q]));
            // Chalk stays white even where the garment below it is tinted.
            EXPECT_EQ(stage->getChalkLine(q)->getColor(), loom::Color3B::white());
            EXPECT_FALSE(stage->isPieceCut(q));
        }

        const loom::Size win = director()->getWinSize();
        // The button is placed by the window while the arrow is placed by the background. In a
        // 16:9 window the two agree; the next test looks at a window where they do not.
        EXPECT_EQ(stage->getScissorsButton()->getPosition(), Point(0.15f * win.width, 0.8f * win.height));
        loom::Sprite* arrow = stage->getPointingArrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getZOrder(), 200);
        EXPECT_EQ(arrow->getPosition(), at(stage, Point(0.18f, 0.5f)));  // 16:9: the window is the background
        stepSeconds(0.5);
        // After half a second the arrow has hovered 20 points up from its base. The tolerance
        // absorbs the frame rounding.
        EXPECT_NEAR(arrow->getPositionY(), at(stage, Point(0.18f, 0.5f)).y + 20, 0.5f);
    }
}

TEST_F(CuttingStageTest, OnAFourByThreeWindowTheFirstArrowStandsUnderTheScissorsButton) {
    // The frame is changed before the station is opened, because the layout is worked out from the
    // window when the scene is built.
    useFrame(1024, 768);
    CuttingStage* stage = openShirt();
    const Point arrow = worldCentre(stage->getPointingArrow());
    const Point button = worldCentre(stage->getScissorsButton());
    EXPECT_NEAR(arrow.x, 0.18f * 1024, 0.5f);
    // With the button at 0.15 of the width, 153.6, and the arrow at 0.18, 184.3, the gap is about
    // 31 points and stays below 40.
    EXPECT_LT(std::fabs(arrow.x - button.x), 40.0f);
    EXPECT_LT(arrow.y, button.y);
}

TEST_F(CuttingStageTest, TheShirtLiesOnItsIroningClothInTheClothColour) {
    // The cloth is chosen before the station opens. Its ironed picture then becomes the holder's,
    // and its colour must reach both the garment body and the pieces.
    player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(3));
    CuttingStage* stage = openShirt();
    const std::string ironed =
        loom::FileUtils::getInstance().fullPathForFilename(player()->m_shirtCloth->getIronedImageName());
    EXPECT_TRUE(drawsFile(stage->getClothHolder(), ironed));
    EXPECT_EQ(stage->getGarmentBody()->getColor(), loom::Color3B(0, 30, 255));
    EXPECT_EQ(stage->getPiece(Quarter::BottomRight)->getColor(), loom::Color3B(0, 30, 255));
}

// The pieces are the cloth the child ironed and chalked, cut along the garment: before a cut the
// pieces and the garment together cover that cloth's shape and reach nowhere past it.
TEST_F(CuttingStageTest, BeforeACutThePiecesAndTheGarmentAreTheChalkedCloth) {
    // A sprite together with the decoded pixels of its file. The sprite pointer is only borrowed
    // and is valid while its stage runs, so the list is built anew for each garment.
    struct Picture {
        const loom::Sprite* sprite;
        loom::Image image;
    };
    // Reads the pixels from the file behind the texture: its source path when there is one,
    // otherwise its key.
    auto load = [](const loom::Sprite* sprite) {
        Picture p{sprite, {}};
        const loom::Texture2D* texture = sprite->getTexture();
        EXPECT_TRUE(p.image.initWithImageFile(texture->getSourcePath().empty() ? texture->getKey()
                                                                               : texture->getSourcePath()));
        return p;
    };
    // The alpha of the picture under a window point (0 outside the picture).
    auto alphaAt = [](const Picture& p, const Point& world) {
        // Going through the sprite's own space takes its position, scale and parents into account,
        // so pictures with different scales can be compared at one window point.
        const Point local = p.sprite->convertToNodeSpace(world);
        const loom::Size size = p.sprite->getContentSize();
        const int x = static_cast<int>(local.x / size.width * p.image.getWidth());
        // Image rows count from the top while node coordinates grow upwards, hence the 1 minus. A
        // point at a quarter of the height from the bottom lies three quarters down the image.
        const int y = static_cast<int>((1 - local.y / size.height) * p.image.getHeight());
        if (x < 0 || y < 0 || x >= p.image.getWidth() || y >= p.image.getHeight()) {
            return 0;
        }
        // Each pixel has four bytes with alpha last. In an image 100 pixels wide, the pixel at x
        // 2, y 1 has its alpha at byte (100 + 2) * 4 + 3 = 411.
        return static_cast<int>(p.image.getData()[(static_cast<std::size_t>(y) * p.image.getWidth() + x) * 4 + 3]);
    };
    loom::Image cloth;
    ASSERT_TRUE(cloth.initWithImageFile(
        loom::FileUtils::getInstance().fullPathForFilename("Images/ClotheSelection/white.png")));
    for (const bool trousers : {false, true}) {
        SCOPED_TRACE(trousers ? "trousers" : "shirt");
        director()->reset();
        CuttingStage* stage = trousers ? openTrousers() : openShirt();
        ASSERT_STREQ(stage->twin().className, trousers ? "CuttingTrouser" : "ShirtCuttingScene");
        const loom::Sprite* holder = stage->getClothHolder();
        // The sampling below uses pixel positions of the cloth directly as points in the holder.
        // That only works when the holder is exactly as large as the image.
        ASSERT_EQ(holder->getContentSize(), loom::Size(cloth.getWidth(), cloth.getHeight()));
        std::vector<Picture> laid = {load(stage->getGarmentBody())};
        for (Quarter q : kQuarters) {
            laid.push_back(load(stage->getPiece(q)));
        }
        // The cloth's alpha at (x, y) when its square of 5 pixels there is all one alpha, else -1:
        // a pixel's rounding at the very edge is no fault.
        auto clothAlpha = [&](int x, int y) {
            // Negative means that no pixel has been read yet. The caller looks for 255 and 0 only,
            // so the -1 returned for a mixed square, like a partly transparent one, leaves the
            // sample out of all four counters.
            int first = -1;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int a = cloth.getData()[(static_cast<std::size_t>(y + dy) * cloth.getWidth() + x + dx) * 4 + 3];
                    if (first >= 0 && a != first) {
                        return -1;
                    }
                    first = a;
                }
            }
            return first;
        };
        int covered = 0, uncovered = 0, outside = 0, spilled = 0;
        // Starting at 2 and stopping 2 short of the edge keeps the square of 5 pixels inside the
        // image. Every fourth pixel in both directions is enough and saves reading the rest.
        for (int y = 2; y < cloth.getHeight() - 2; y += 4) {
            for (int x = 2; x < cloth.getWidth() - 2; x += 4) {
                const int alpha = clothAlpha(x, y);
                // The centre of the pixel, with the row turned over for the holder's upward axis.
                // In an image 100 pixels high, row 2 becomes 97.5.
                const Point world = holder->convertToWorldSpace(Point(x + 0.5f, cloth.getHeight() - y - 0.5f));
                // The strongest alpha of the five pictures counts, so where they overlap one
                // opaque picture is enough, and the order in the list does not matter.
                int most = 0;
                for (const Picture& p : laid) {
                    most = std::max(most, alphaAt(p, world));
                }
                if (alpha == 255) {
                    // The conditional picks which counter is incremented. The margins, 250 instead
                    // of 255 and 8 instead of 0, allow for slightly soft pixels.
                    ++(most >= 250 ? covered : uncovered);
                } else if (alpha == 0) {
                    ++(most <= 8 ? outside : spilled);
                }
            }
        }
        // The two lower bounds keep the zero checks from passing by default. If the sampling hit
        // nothing, uncovered and spilled would be 0 as well.
        EXPECT_GT(covered, 10000);
        EXPECT_EQ(uncovered, 0);
        EXPECT_GT(outside, 200);
        EXPECT_EQ(spilled, 0);
    }
}

TEST_F(CuttingStageTest, TheButtonBringsOnePairOfScissorsThatJumpToTheirRestPoint) {
    CuttingStage* stage = openShirt();
    tap(stage->getScissorsButton());
    loom::Sprite* scissors = stage->getScissors();
    ASSERT_NE(scissors, nullptr);
    // The scissors enter from beyond the right edge, starting past 1.2 times the background's
    // width.
    EXPECT_GT(scissors->getPositionX(), at(stage, Point(1.2f, 0)).x);
    // Meanwhile the arrow waits hidden, then points down at the scissors.
    EXPECT_FALSE(stage->getPointingArrow()->isVisible());
    // A second tap while the first pair is still jumping must not add another; exactly one
    // scissors picture may be found.
    tap(stage->getScissorsButton());
    EXPECT_EQ(allPictures(stage->getBackground(), "Images/ShirtCutting/scisor_animation_1.png").size(), 1u);
    stepSeconds(0.75);
    EXPECT_EQ(scissors->getPosition(), at(stage, CuttingStage::kRestPoint));
    // Together with the 0.75 seconds before, this passes one second, when the arrow shows again.
    stepSeconds(0.3);
    loom::Sprite* arrow = stage->getPointingArrow();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
    EXPECT_FLOAT_EQ(arrow->getPositionX(), at(stage, Point(0.2f, 0.52f)).x);
    // The arrow hovers upwards from its base, so its height can only be bounded from below, while
    // its horizontal position is exact.
    EXPECT_GE(arrow->getPositionY(), at(stage, Point(0.2f, 0.52f)).y);
}

TEST_F(CuttingStageTest, AGrabStopsTheJumpAndTheFirstOneSendsTheArrowAwayForGood) {
    CuttingStage* stage = openShirt();
    tap(stage->getScissorsButton());
    // 12 frames are 0.2 seconds, so the grab falls in the middle of the jump.
    step(12);
    loom::Sprite* scissors = stage->getScissors();
    const Point midJump = worldCentre(scissors);
    press(kFinger, midJump);
    EXPECT_TRUE(stage->isScissorsGrabbed());
    step(30);
    EXPECT_TRUE(worldCentre(scissors).fuzzyEquals(midJump, 0.01f));  // the jump stopped where it was
    loom::Sprite* arrow = stage->getPointingArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getPositionX(), at(stage, Point(0.6f, 0.6f)).x);
    // Its show-time at 1 s does not pull it back above the scissors.
    step(20);
    // The frames since the button was tapped, 12 and 30 and 20, now add up to more than one
    // second, so a show-time still pending would have moved the arrow by now.
    EXPECT_FLOAT_EQ(stage->getPointingArrow()->getPositionX(), at(stage, Point(0.6f, 0.6f)).x);
    // Dragged from there, released on the table: back to the rest point in 0.5 s.
    const Point free = window(stage, Point(0.2f, 0.2f));
    moveTo(kFinger, free);
    // The centre of the scissors goes to the finger itself; no distance from the point of the grab
    // is kept.
    EXPECT_TRUE(worldCentre(scissors).fuzzyEquals(free, 0.01f));
    lift(kFinger, free);
    stepSeconds(0.5);
    EXPECT_EQ(scissors->getPosition(), at(stage, CuttingStage::kRestPoint));
    EXPECT_FALSE(stage->isScissorsGrabbed());
    step(30);  // 1.5 s after the grab
    // Both are checked: the station has dropped its pointer, and the picture is gone from the
    // scene.
    EXPECT_EQ(stage->getPointingArrow(), nullptr);
    EXPECT_TRUE(allPictures(running(), "Images/IroningScene/pointing_arrow.png").empty());
    // A second grab must not start the arrow's goodbye again or bring it back, even after two more
    // seconds.
    press(kFinger, worldCentre(scissors));
    lift(kFinger, worldCentre(scissors));
    stepSeconds(2);
    EXPECT_TRUE(allPictures(running(), "Images/IroningScene/pointing_arrow.png").empty());
}

TEST_F(CuttingStageTest, TouchesThatMissTheScissorsAndOtherFingersNeverMoveThem) {
    CuttingStage* stage = openShirt();
    // Before the scissors exist, a touch is ignored for its whole length.
    drag(window(stage, Point(0.2f, 0.45f)), worldCentre(stage->getPiece(Quarter::TopLeft)));
    bringScissors(stage);
    loom::Sprite* scissors = stage->getScissors();
    const Point rest = worldCentre(scissors);
    // What counts is where the touch begins. This one starts beside the scissors, so reaching a
    // piece later neither moves them nor cuts.
    drag(window(stage, Point(0.2f, 0.2f)), worldCentre(stage->getPiece(Quarter::TopLeft)));
    EXPECT_TRUE(worldCentre(scissors).fuzzyEquals(rest, 0.01f));
    EXPECT_FALSE(stage->isPieceCut(Quarter::TopLeft));

    // One finger holds the scissors; a second one drags across a piece and lifts.
    press(0, rest);
    const Point piece = worldCentre(stage->getPiece(Quarter::BottomLeft));
    press(1, window(stage, Point(0.2f, 0.2f)));
    moveTo(1, piece);
    // Lifting the second finger must not release the scissors, which belong to the first.
    lift(1, piece);
    EXPECT_TRUE(worldCentre(scissors).fuzzyEquals(rest, 0.01f));
    EXPECT_TRUE(stage->isScissorsGrabbed());
    EXPECT_FALSE(stage->isPieceCut(Quarter::BottomLeft));
    // A cancelled grab lets go like a lifted finger.
    moveTo(0, window(stage, Point(0.2f, 0.2f)));
    // The cancel comes with the scissors away from their rest point, so the check after half a
    // second also shows that they travel back.
    cancel(0, window(stage, Point(0.2f, 0.2f)));
    EXPECT_FALSE(stage->isScissorsGrabbed());
    stepSeconds(0.5);
    EXPECT_TRUE(worldCentre(scissors).fuzzyEquals(rest, 0.01f));
}

// The expected outcome of one route: where the scissors end, as a background fraction, how they
// are left standing, and how long touch stays off.
struct RouteCase {
    loom::Scene* (*make)();
    Quarter piece;
    Point end;  // where the route leaves the scissors
    bool mirrored;
    float rotation;
    float secondsToTouch;  // from the touch on the piece to enableTouch
};

// One row for each of the eight routes. Only the shirt's bottom left route ends mirrored, and only
// its bottom right one ends turned.
const RouteCase kRoutes[] = {
    {.make = &ShirtCuttingScene::scene,
     .piece = Quarter::TopLeft,
     .end = {0.20f, 0.45f},
     .mirrored = false,
     .rotation = 0,
     .secondsToTouch = 3.78f},
    {.make = &ShirtCuttingScene::scene,
     .piece = Quarter::TopRight,
     .end = {0.28f, 0.53f},
     .mirrored = false,
     .rotation = 0,
     .secondsToTouch = 3.53f},
    {.make = &ShirtCuttingScene::scene,
     .piece = Quarter::BottomLeft,
     .end = {0.20f, 0.45f},
     .mirrored = true,
     .rotation = 0,
     .secondsToTouch = 3.27f},
    {.make = &ShirtCuttingScene::scene,
     .piece = Quarter::BottomRight,
     .end = {0.20f, 0.45f},
     .mirrored = false,
     .rotation = -90,
     .secondsToTouch = 2.77f},
    {.make = &CuttingTrouser::scene,
     .piece = Quarter::TopLeft,
     .end = {0.20f, 0.50f},
     .mirrored = false,
     .rotation = 0,
     .secondsToTouch = 2.77f},
    {.make = &CuttingTrouser::scene,
     .piece = Quarter::TopRight,
     .end = {0.20f, 0.40f},
     .mirrored = false,
     .rotation = 0,
     .secondsToTouch = 2.77f},
    {.make = &CuttingTrouser::scene,
     .piece = Quarter::BottomLeft,
     .end = {0.20f, 0.50f},
     .mirrored = false,
     .rotation = 0,
     .secondsToTouch = 2.77f},
    {.make = &CuttingTrouser::scene,
     .piece = Quarter::BottomRight,
     .end = {0.20f, 0.45f},
     .mirrored = false,
     .rotation = 0,
     .secondsToTouch = 3.79f},
};

TEST_F(CuttingStageTest, ATouchOnAPiecePlaysItsWholeRouteAndGivesTouchBackOnlyAtItsEnd) {
    for (const RouteCase& c : kRoutes) {
        director()->reset();
        CuttingStage* stage = open<CuttingStage>(c.make);
        SCOPED_TRACE(std::string(stage->twin().className) + " " + quarterName(c.piece));
        bringScissors(stage);
        // Bringing the scissors may have recorded sounds of its own; from here on the single
        // cutting sound belongs to the touch on the piece.
        m_audio->clearCalls();
        touchPiece(stage, c.piece);
        EXPECT_TRUE(stage->isPieceCut(c.piece));
        EXPECT_FALSE(stage->isTouchEnabled());
        EXPECT_FALSE(stage->isScissorsGrabbed());
        EXPECT_EQ(timesPlayed("Sounds/cutting.wav"), 1u);
        // The finger is gone, yet the route goes on; a touch on the moving scissors is ignored.
        step(20);
        const Point during = stage->getScissors()->getPosition();
        press(kFinger, worldCentre(stage->getScissors()));
        lift(kFinger, worldCentre(stage->getScissors()));
        EXPECT_FALSE(stage->isScissorsGrabbed());
        EXPECT_NE(stage->getScissors()->getPosition(), during);

        // Adds up the frames since the cut: 2 inside touchPiece, the 20 stepped, 2 for the press
        // and lift, and the rest until the praise. The shirt's top left route takes 3.78 seconds,
        // or 226.8 frames, so with the tolerance of 2.5 a total of 225 to 229 passes. If no praise
        // comes, the -1 gives 23 frames, which fails for each row.
        const int frames = 2 + 20 + 2 + framesUntilPraise();
        EXPECT_NEAR(frames / 60.0, c.secondsToTouch, 2.5 / 60.0);
        EXPECT_TRUE(stage->isTouchEnabled());
        step(3);  // the steps after enableTouch
        loom::Sprite* scissors = stage->getScissors();
        // Within a hundredth of a point. On failure the actual place is printed as fractions, in
        // the same form as the table.
        EXPECT_TRUE(scissors->getPosition().fuzzyEquals(at(stage, c.end), 0.01f))
            << bgFraction(stage, scissors->getPosition()).x << "," << bgFraction(stage, scissors->getPosition()).y;
        EXPECT_EQ(scissors->isFlipX(), c.mirrored);
        EXPECT_FLOAT_EQ(scissors->getRotation(), c.rotation);
        // The playing snips are silenced when touch comes back, in both twins.
        for (const std::string& name : m_audio->soundingEffectNames()) {
            EXPECT_NE(name, "Sounds/cutting.wav");
        }
        // The next touch is taken.
        press(kFinger, worldCentre(scissors));
        EXPECT_TRUE(stage->isScissorsGrabbed());
    }
}

TEST_F(CuttingStageTest, AGrabRightAfterTouchComesBackStillLeavesTheRoutesPose) {
    CuttingStage* stage = openShirt();
    bringScissors(stage);
    touchPiece(stage, Quarter::TopLeft);
    // The wait returns in the frame in which touch comes back, and no further frames are stepped
    // here, unlike in the route test above.
    ASSERT_GT(framesUntilPraise(), 0);
    // The frame touch came back in, the flip-off and turn to 0 were still to come.
    press(kFinger, worldCentre(stage->getScissors()));
    ASSERT_TRUE(stage->isScissorsGrabbed());
    EXPECT_FALSE(stage->getScissors()->isFlipX());
    EXPECT_FLOAT_EQ(stage->getScissors()->getRotation(), 0);
}

// How a cut piece falls: the distance in design points, scaled to the window before it is
// compared, and the final turn in degrees.
struct FallCase {
    loom::Scene* (*make)();
    Quarter piece;
    Point by;  // design points
    float turn;
};

// Upper pieces fly outwards and up, lower ones outwards and down. Only the lower trouser pieces
// turn, in opposite directions.
const FallCase kFalls[] = {
    {.make = &ShirtCuttingScene::scene, .piece = Quarter::TopLeft, .by = {-100, 50}, .turn = 0},
    {.make = &ShirtCuttingScene::scene, .piece = Quarter::TopRight, .by = {100, 50}, .turn = 0},
    {.make = &ShirtCuttingScene::scene, .piece = Quarter::BottomLeft, .by = {-30, -30}, .turn = 0},
    {.make = &ShirtCuttingScene::scene, .piece = Quarter::BottomRight, .by = {30, -30}, .turn = 0},
    {.make = &CuttingTrouser::scene, .piece = Quarter::TopLeft, .by = {-100, 50}, .turn = 0},
    {.make = &CuttingTrouser::scene, .piece = Quarter::TopRight, .by = {100, 50}, .turn = 0},
    {.make = &CuttingTrouser::scene, .piece = Quarter::BottomLeft, .by = {-150, -30}, .turn = 45},
    {.make = &CuttingTrouser::scene, .piece = Quarter::BottomRight, .by = {150, -30}, .turn = -45},
};

TEST_F(CuttingStageTest, ACutPieceWaitsThreeSecondsThenFallsAsItsTwinSaysWhileItsChalkFades) {
    // Two window shapes are run because the horizontal part of the fall is scaled by the width and
    // the vertical part by the height.
    for (const loom::Size frame : {loom::Size(1366, 768), loom::Size(1024, 768)}) {
        useFrame(frame.width, frame.height);
        for (const FallCase& c : kFalls) {
            director()->reset();
            CuttingStage* stage = open<CuttingStage>(c.make);
            SCOPED_TRACE(std::string(stage->twin().className) + " " + quarterName(c.piece) + " at " +
                         std::to_string(static_cast<int>(frame.width)));
            bringScissors(stage);
            loom::Sprite* piece = stage->getPiece(c.piece);
            const Point home = piece->getPosition();
            touchPiece(stage, c.piece);  // the cut started two frames ago
            step(88);                    // 1.5 s
            // Two frames and 88 make 90, half of the three-second fade, so 255 has dropped to
            // about 127.
            EXPECT_NEAR(stage->getChalkLine(c.piece)->getOpacity(), 127, 3);
            step(84);  // 2.9 s
            // At 174 frames the piece must still lie where it was; its wait ends at 180, together
            // with the chalk's fade.
            EXPECT_EQ(piece->getPosition(), home);
            step(6);  // 3 s
            EXPECT_EQ(stage->getChalkLine(c.piece)->getOpacity(), 0);
            step(89);  // 4.48 s
            // The fall lasts from 3 to 4.5 seconds. Here, at frame 269, the piece is on its way,
            // and one frame later it must have arrived.
            EXPECT_NE(piece->getPosition(), home);
            step(1);  // 4.5 s
            const Point by(GameManager::getWidthAdjustedPoint(c.by.x), GameManager::getHeightAdjustedPoint(c.by.y));
            EXPECT_TRUE(piece->getPosition().fuzzyEquals(home + by, 0.01f));
            EXPECT_FLOAT_EQ(piece->getRotation(), c.turn);
            // Cutting one piece must leave the chalk of the other three untouched.
            for (Quarter other : kQuarters) {
                if (other != c.piece) {
                    EXPECT_EQ(stage->getChalkLine(other)->getOpacity(), 255) << quarterName(other);
                }
            }
        }
    }
}

TEST_F(CuttingStageTest, WhereThePiecesOverlapTheyAreCutTopLeftTopRightBottomLeftBottomRight) {
    CuttingStage* stage = openTrousers();
    bringScissors(stage);
    // Where the four pieces meet, a little into the top left one: the scissors touch all four
    // pieces at once, and once the top left is cut the finger is on none of the others.
    const loom::Size h = stage->getClothHolder()->getContentSize();
    // The split is a fraction of the holder, turned into a window point here. The shift by -3 and
    // 3 goes left and up, into the top left piece.
    const Point middle = stage->getClothHolder()->convertToWorldSpace(
                             Point(stage->twin().split.x * h.width, stage->twin().split.y * h.height)) +
                         Point(-3, 3);
    std::vector<Quarter> cut;
    // The same point is touched four times. Each round must cut one more piece, since those
    // already cut are passed over.
    for (int round = 0; round < 4; ++round) {
        press(kFinger, worldCentre(stage->getScissors()));
        moveTo(kFinger, middle);
        lift(kFinger, middle);
        for (Quarter q : kQuarters) {
            // Only a piece not yet in the list is added, so the list grows in cutting order. Two
            // pieces cut by one touch would make it longer than round + 1 and stop the test.
            if (stage->isPieceCut(q) && std::find(cut.begin(), cut.end(), q) == cut.end()) {
                cut.push_back(q);
            }
        }
        ASSERT_EQ(cut.size(), static_cast<std::size_t>(round + 1)) << "one piece a touch";
        // Touch is off while the route plays; without this wait the next press would be ignored.
        ASSERT_GT(framesUntilPraise(), 0);
        step(3);
    }
    EXPECT_EQ(cut, (std::vector<Quarter>{Quarter::TopLeft, Quarter::TopRight, Quarter::BottomLeft,
                                         Quarter::BottomRight}));
    // A cut piece, wherever it lies, takes no second cut.
    m_audio->clearCalls();
    press(kFinger, worldCentre(stage->getScissors()));
    moveTo(kFinger, worldCentre(stage->getPiece(Quarter::BottomLeft)));
    // A cut makes the scissors leave the finger. Still being held shows, together with the missing
    // sound, that the touch went over the piece without effect.
    EXPECT_TRUE(stage->isScissorsGrabbed());
    EXPECT_EQ(timesPlayed("Sounds/cutting.wav"), 0u);
}

// A piece's box reaches well past its own cloth, over its neighbours'. A finger on one piece cuts
// that piece, also where the scissors held there meet the box of a piece tested before it.
TEST_F(CuttingStageTest, ATouchCutsThePieceUnderTheFingerWhereAnEarlierPiecesBoxReaches) {
    for (loom::Scene* (*make)() : {&ShirtCuttingScene::scene, &CuttingTrouser::scene}) {
        // The top left piece is left out because it is tested first, so there is no earlier piece
        // whose box could get in the way.
        for (Quarter aimed : {Quarter::TopRight, Quarter::BottomLeft, Quarter::BottomRight}) {
            SCOPED_TRACE(quarterName(aimed));
            director()->reset();
            CuttingStage* stage = open<CuttingStage>(make);
            ASSERT_NE(stage, nullptr);
            SCOPED_TRACE(stage->twin().className);
            bringScissors(stage);
            loom::Sprite* holder = stage->getClothHolder();
            const loom::Size h = holder->getContentSize();
            // Brings the split from the holder's space into the background's, the space in which
            // the boxes and the scissors are measured.
            const Point split = stage->getBackground()->convertToNodeSpace(holder->convertToWorldSpace(
                Point(stage->twin().split.x * h.width, stage->twin().split.y * h.height)));
            // The two flags name the aimed quarter's side of the split. Top right is top and not
            // left, bottom left is left and not top, and bottom right is neither.
            const bool left = aimed == Quarter::BottomLeft;
            const bool top = aimed == Quarter::TopRight;
            const loom::Size scissors = stage->getScissors()->boundingBox().size;
            // A point on the aimed piece's quarter of the cloth, inside its box, where the
            // scissors also meet the box of a piece the station tests before it.
            const loom::Rect box = pieceBox(stage, aimed);
            Point finger;
            bool found = false;
            // Tries points in steps of 5 percent across the box and stops at the first that fits,
            // so the test keeps working when the pictures or positions change a little.
            for (float fy = 0.05f; fy < 1 && !found; fy += 0.05f) {
                for (float fx = 0.05f; fx < 1 && !found; fx += 0.05f) {
                    const Point p(box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height);
                    // Skips points that lie inside the box but on another quarter's side of the
                    // split.
                    if ((p.x < split.x) != left || (p.y > split.y) != top) {
                        continue;
                    }
                    // The space the scissors take up when held at this point, centred on the
                    // finger as a grab leaves them.
                    const loom::Rect held(p.x - scissors.width / 2, p.y - scissors.height / 2, scissors.width,
                                          scissors.height);
                    // Only pieces ahead of the aimed one in kQuarters matter, so the walk ends at
                    // the aimed piece itself.
                    for (Quarter earlier : kQuarters) {
                        if (earlier == aimed) {
                            break;
                        }
                        found = found || pieceBox(stage, earlier).intersectsRect(held);
                    }
                    // Both loops end once found is set, so the last point stored is the one that
                    // fitted.
                    finger = p;
                }
            }
            ASSERT_TRUE(found) << "the boxes no longer overlap there";
            const Point at = stage->getBackground()->convertToWorldSpace(finger);
            press(kFinger, worldCentre(stage->getScissors()));
            moveTo(kFinger, at);
            lift(kFinger, at);
            // All four pieces are compared, so the test fails both when the aimed piece is missed
            // and when another is cut.
            for (Quarter q : kQuarters) {
                EXPECT_EQ(stage->isPieceCut(q), q == aimed) << quarterName(q);
            }
        }
    }
}

TEST_F(CuttingStageTest, TheNextButtonShowsOnceAtTheEndOfTheFourthRoute) {
    for (auto make : {&ShirtCuttingScene::scene, &CuttingTrouser::scene}) {
        director()->reset();
        CuttingStage* stage = open<CuttingStage>(make);
        SCOPED_TRACE(stage->twin().className);
        bringScissors(stage);
        // Three pieces in an order other than the one used for overlaps: the finish depends on the
        // number of cuts, not on their order.
        for (Quarter q : {Quarter::BottomRight, Quarter::TopLeft, Quarter::BottomLeft}) {
            touchPiece(stage, q);
            ASSERT_GT(framesUntilPraise(), 0);
            step(3);
        }
        EXPECT_FALSE(stage->getNextButton()->isVisible());
        // Cleared before the fourth cut, so the sound order below covers that route and the finish
        // alone.
        m_audio->clearCalls();
        touchPiece(stage, Quarter::TopRight);
        EXPECT_FALSE(stage->getNextButton()->isVisible());
        ASSERT_GT(framesUntilPraise(), 0);
        // No frame is stepped after the praise, so the button must appear in the same frame in
        // which touch comes back.
        EXPECT_TRUE(stage->getNextButton()->isVisible());
        int bursts = 0;
        for (loom::Node* child : stage->getNextButton()->getChildren()) {
            // Counts the particle systems on the button; each comparison adds 1 or 0.
            bursts += dynamic_cast<loom::ParticleSystem*>(child) != nullptr;
        }
        EXPECT_EQ(bursts, 1);
        // The praise just begun is silenced by the sparkle, which stops all effects first.
        EXPECT_EQ(audioOps(), (std::vector<std::string>{"stop-effects", "Sounds/cutting.wav", "stop-effects", "praise",
                                                        "stop-effects", "Sounds/sprinkle.wav"}));
        stepSeconds(3);
        // Three seconds later there is still a single sparkle sound, so the finish did not run
        // again.
        EXPECT_EQ(timesPlayed("Sounds/sprinkle.wav"), 1u);
        // More dragging does nothing more.
        drag(worldCentre(stage->getScissors()), worldCentre(stage->getGarmentBody()));
        stepSeconds(1);
        EXPECT_EQ(timesPlayed("Sounds/cutting.wav"), 1u);
    }
}

TEST_F(CuttingStageTest, TheSnipsPlayFromTheFrameAfterTheCutAndStopAfterThreeSeconds) {
    CuttingStage* stage = openShirt();
    bringScissors(stage);
    loom::Sprite* scissors = stage->getScissors();
    const std::string first =
        loom::FileUtils::getInstance().fullPathForFilename("Images/ShirtCutting/scisor_animation_1.png");
    auto shows = [&](int frame) {
        return drawsFile(scissors, loom::FileUtils::getInstance().fullPathForFilename(
                                       "Images/ShirtCutting/scisor_animation_" + std::to_string(frame) + ".png"));
    };
    press(kFinger, worldCentre(scissors));
    // The move goes straight to the director without a step(), so the next check sees the scissors
    // at the moment of the cut, still on the first picture.
    director()->handleTouchesMove({kFinger}, {toPixels(aimAt(stage, Quarter::TopRight))});
    EXPECT_TRUE(shows(1));
    // 14 frames are 0.23 seconds, just past the first change at 0.2. The 12 after that reach 0.43,
    // past the second change at 0.4.
    step(14);  // 0.2 s a picture
    EXPECT_TRUE(shows(2));
    step(12);
    EXPECT_TRUE(shows(3));
    // Brings the total to about 3.13 seconds. The snipping has ended by then and the first picture
    // is back.
    stepSeconds(2.7);
    EXPECT_TRUE(shows(1));
    lift(kFinger, worldCentre(scissors));
}

TEST_F(CuttingStageTest, NextGoesToTheSewingFromTheBottomAndEachVisitStartsUncut) {
    // A station and the name of the scene its next button leads to.
    struct Way {
        loom::Scene* (*make)();
        const char* next;
    };
    for (const Way way : {Way{&ShirtCuttingScene::scene, "ShirtSewingScene"}, Way{&CuttingTrouser::scene, "SewingTrouser"}}) {
        director()->reset();
        CuttingStage* stage = open<CuttingStage>(way.make);
        bringScissors(stage);
        for (Quarter q : kQuarters) {
            touchPiece(stage, q);
            ASSERT_GT(framesUntilPraise(), 0);
            step(3);
        }
        m_audio->clearCalls();
        tap(stage->getNextButton());
        // During the transition the new scene is not yet the running one, so it is looked at
        // through incoming(); runningName() gives it only after finishTransition().
        ASSERT_NE(incoming(), nullptr);
        EXPECT_EQ(incoming()->getName(), way.next);
        EXPECT_EQ(incomingDirection(), Point(0, -1));
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
        finishTransition();
        EXPECT_EQ(runningName(), way.next);

        // Built anew, the station has its garment whole again.
        director()->replaceScene(way.make());
        step(2);
        CuttingStage* again = layer<CuttingStage>();
        ASSERT_NE(again, nullptr);
        for (Quarter q : kQuarters) {
            EXPECT_FALSE(again->isPieceCut(q));
            // Full opacity shows that the fade of the last visit was not carried over into the new
            // station.
            EXPECT_EQ(again->getChalkLine(q)->getOpacity(), 255);
        }
        EXPECT_EQ(again->getScissors(), nullptr);
        EXPECT_FALSE(again->getNextButton()->isVisible());
    }
}

TEST_F(CuttingStageTest, BothKeysEndTheGameInEveryMakingStation) {
    for (auto make : {&ShirtCuttingScene::scene, &CuttingTrouser::scene, &ShirtSewingScene::scene, &SewingTrouser::scene}) {
        for (loom::KeyCode code : {loom::KeyCode::Back, loom::KeyCode::Menu}) {
            // The key ends the game, so each pairing of station and key starts from a reset
            // director and a scene of its own.
            director()->reset();
            m_audio->clearCalls();
            run(make());
            SCOPED_TRACE(runningName());
            key(code);
            EXPECT_TRUE(director()->isEnded());
            // An empty record would make front() below undefined, so the test stops here in that
            // case.
            ASSERT_FALSE(m_audio->calls().empty());
            // The record was cleared before the scene was run, so pausing must be the very first
            // audio call: opening the station makes no sound.
            EXPECT_EQ(m_audio->calls().front().op, loom::AudioOp::Pause);
        }
    }
}

}  // namespace
