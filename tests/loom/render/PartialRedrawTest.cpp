// A frame redraws only where it differs from the last one, and still gives the pixels of a
// whole redraw: each change below is drawn both ways and compared to the byte.

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/ScrollView.h"
#include "loom/nodes/Sprite.h"
#include "loom/render/DamageMap.h"

namespace loom::test {
namespace {

class PartialRedrawTest : public SquareRenderFixture<256> {
protected:
    static constexpr std::int64_t kScreenPixels = static_cast<std::int64_t>(kSize) * kSize;

    // A backdrop, overlapping see-through and opaque pictures, a picker clipping its row of
    // thumbnails, and a label-like picture on top.
    void build() {
        m_scene->addChild(LayerColor::create(Color4B{40, 90, 160, 255}, kSize, kSize));
        m_board = place(patternTexture("board", 120, 90, 190), 100, 110);
        m_piece = place(patternTexture("piece", 40, 30, 255), 120.5f, 100.25f);
        m_piece->setRotation(12.0f);
        m_glow = place(patternTexture("glow", 24, 24, 120), 130, 115);
        m_glow->setBlendMode(BlendMode::Additive);
        m_picker = ScrollView::create(Size(90, 40));
        m_picker->setPosition(150, 10);
        m_picker->setClippingToBounds(true);
        Node* row = Node::create();
        row->setContentSize(Size(200, 40));
        for (int i = 0; i < 6; ++i) {
            Sprite* thumb = Sprite::createWithTexture(patternTexture("thumb" + std::to_string(i), 28, 28, 255));
            thumb->setPosition(20.0f + 32.0f * static_cast<float>(i), 20);
            row->addChild(thumb);
        }
        m_picker->setContainer(row);
        m_scene->addChild(m_picker);
        m_label = place(solidTexture("label", 30, Color4B{250, 250, 250, 230}), 40, 220);
        for (int i = 0; i < 12; ++i) {
            m_sparks.push_back(place(patternTexture("spark", 6, 6, 150), 10.0f + 19.0f * i, 10.0f + 17.0f * i));
        }
    }

    Sprite* place(Texture2D* texture, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        m_scene->addChild(sprite);
        return sprite;
    }

    // The frame drawn as shipped after the change, then drawn whole: the same pixels?
    ::testing::AssertionResult sameAsAWholeRedraw(RenderStats& partialStats) {
        frame();
        partialStats = m_screen->lastFrameStats();
        const Image partial = m_image;
        m_screen->setPartialRedraw(false);
        frame();
        m_screen->setPartialRedraw(true);
        if (m_screen->lastFrameStats().redrawnPixels != kScreenPixels) {
            return ::testing::AssertionFailure() << "the whole redraw did not draw the whole frame";
        }
        const auto difference = mendora::testing::PixelDifference::between(partial.getData(), m_image.getData());
        // Redraw boxes are scissors over the same vertices: exact on any rasteriser. Bottom
        // layers copied from their picture are within the rasteriser's rounding.
        const int allowed = partialStats.stillQuads > 0 ? mendora::testing::rasteriserRounding() : 0;
        if (!difference.within(allowed)) {
            return ::testing::AssertionFailure() << difference << " from a whole redraw (allowed: " << allowed << ")";
        }
        return ::testing::AssertionSuccess();
    }

    Sprite* m_board = nullptr;
    Sprite* m_piece = nullptr;
    Sprite* m_glow = nullptr;
    Sprite* m_label = nullptr;
    ScrollView* m_picker = nullptr;
    std::vector<Sprite*> m_sparks;
};

TEST_F(PartialRedrawTest, EachChangeRedrawsLittleAndGivesTheWholeFramesPixels) {
    struct Case {
        const char* what;
        std::function<void()> change;
        double mostOfTheScreen;  // the share of the screen it may redraw
    };
    const Case cases[] = {
        {"a piece moves by a fraction of a pixel under others",
         [this] { m_piece->setPosition(121.75f, 101.0f); }, 0.2},
        {"a piece turns", [this] { m_piece->setRotation(40.0f); }, 0.2},
        {"the board fades under the piece", [this] { m_board->setOpacity(120); }, 0.35},
        {"the glow changes its blending",
         [this] { m_glow->setBlendMode(BlendMode::Alpha); }, 0.1},
        {"two pictures swap their order",
         [this] { m_scene->reorderChild(m_glow, -1); }, 0.1},
        {"a picture is added below the others", [this] {
             Sprite* under = Sprite::createWithTexture(patternTexture("under", 20, 20, 255));
             under->setPosition(60, 60);
             m_scene->addChild(under, -5);
         }, 0.1},
        {"a spark goes and the others move", [this] {
             m_sparks.back()->removeFromParent();
             m_sparks.pop_back();
             for (Sprite* spark : m_sparks) {
                 spark->setPosition(spark->getPosition() + Point(2.5f, -1.0f));
             }
         }, 0.7},
        {"the picker scrolls under its clip",
         [this] { m_picker->setContentOffset(Point(-37.0f, 0.0f)); }, 0.15},
        {"the picker's window narrows", [this] { m_picker->setViewSize(Size(60, 40)); }, 0.15},
        // A label's text changes: its texture dies and a new one (some drivers hand out the freed GL
        // name again) shows other pixels at the same place.
        {"a picture is swapped for another of the same size in the same place", [this] {
             m_label->setTexture(nullptr);
             TextureCache::getInstance().removeTextureForKey("label");
             m_label->setTexture(solidTexture("label", 30, Color4B{250, 20, 20, 230}));
         }, 0.1},
        // One box over most of the screen is still redrawn alone.
        {"a big see-through sheet comes over most of the screen", [this] {
             Sprite* sheet = Sprite::createWithTexture(patternTexture("sheet", 190, 190, 120));
             sheet->setPosition(135.5f, 135.5f);
             m_scene->addChild(sheet);
         }, 0.8},
        {"a picture moves off the screen's edge",
         [this] { m_label->setPosition(-8.0f, 250.0f); }, 0.1},
    };
    build();
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().redrawnPixels, kScreenPixels);  // the first frame is drawn whole
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        RenderStats stats;
        EXPECT_TRUE(sameAsAWholeRedraw(stats));
        EXPECT_GT(stats.redrawnPixels, 0);
        EXPECT_LE(static_cast<double>(stats.redrawnPixels), c.mostOfTheScreen * kScreenPixels);
        EXPECT_LE(stats.redrawBoxes, 8u);
        EXPECT_LT(stats.redrawnPixels, kScreenPixels) << "drawn whole";
    }
}

TEST_F(PartialRedrawTest, AStillFrameDrawsNothingAndANewSurfaceIsDrawnWhole) {
    build();
    frame();
    const Image first = m_image;
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().redrawBoxes, 0u);
    EXPECT_EQ(m_screen->lastFrameStats().issuedDrawCalls, 0u);
    EXPECT_EQ(m_image.getData(), first.getData());

    ASSERT_TRUE(m_screen->recreateSurface());
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().redrawnPixels, kScreenPixels);
    EXPECT_EQ(m_image.getData(), first.getData());

    // Without the shortcuts every frame is drawn whole; with them again, only changes.
    m_screen->setRenderShortcuts(false);
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().redrawnPixels, kScreenPixels);
    m_screen->setRenderShortcuts(true);
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().redrawBoxes, 0u);
    EXPECT_EQ(m_image.getData(), first.getData());
}

// Sparks all over the screen make every frame redraw most of it; the layers under them stay, and
// are copied from a picture of them, drawn again only where one of them changed since. Each
// frame is checked against the same frame drawn whole.
TEST_F(PartialRedrawTest, StillLayersUnderWhatMovesAreCopiedAndGiveTheWholeFramesPixels) {
    build();
    Sprite* sheet = Sprite::createWithTexture(patternTexture("sheet", 240, 240, 120));
    sheet->setPosition(128.5f, 128.5f);
    m_scene->addChild(sheet, -1);
    std::vector<Sprite*> swarm;
    for (int i = 0; i < 64; ++i) {
        swarm.push_back(place(patternTexture("spark", 6, 6, 150), 16.0f + 32.0f * (i % 8), 16.0f + 32.0f * (i / 8)));
        swarm.back()->setVisible(false);
    }
    float dx = 0.0f;
    const auto swarmMoves = [&] {
        dx += 1.5f;
        for (std::size_t i = 0; i < swarm.size(); ++i) {
            swarm[i]->setPosition(16.0f + 32.0f * static_cast<float>(i % 8) + dx, 16.0f + 32.0f * (i / 8));
        }
    };
    frame();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool copied;  // whether the frame keeps its bottom layers in the picture (copied from it or into it)
    };
    const Case cases[] = {
        // Over a screen at rest: its last frame is the picture, copied rather than drawn again.
        {"the swarm comes out over the screen at rest", [&] {
             for (Sprite* spark : swarm) {
                 spark->setVisible(true);
             }
         }, true},
        {"the swarm moves", [] {}, true},
        {"a piece under the label turns a little", [this] { m_piece->setRotation(14.0f); }, true},
        {"the piece goes on turning", [this] { m_piece->setRotation(18.0f); }, true},
        // A quad fewer or more among the bottom layers shifts those above it: only where it
        // lies is drawn again.
        {"the piece under the label is hidden", [this] { m_piece->setVisible(false); }, true},
        {"and shown again", [this] { m_piece->setVisible(true); }, true},
        // Too much under the swarm changes: drawn the plain way, and a new picture next time,
        // taken from that frame's own drawing of the layers.
        {"the backdrop's sheet fades", [&] { sheet->setOpacity(90); }, false},
        {"the swarm moves over the faded sheet", [] {}, true},
        {"the swarm moves on", [] {}, true},
        {"a picture comes in under the sheet", [this] {
             m_scene->addChild(Sprite::createWithTexture(patternTexture("under", 30, 30, 255)), -2);
         }, true},
        {"and the swarm moves on over it", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        swarmMoves();
        RenderStats stats;
        EXPECT_TRUE(sameAsAWholeRedraw(stats));
        EXPECT_EQ(stats.stillQuads > 0, c.copied) << stats.stillQuads << " bottom quads copied";
    }
}

TEST(DamageMapTest, BoxesCoverEveryMarkWithoutOverlapAndNeverExceedTheirNumber) {
    struct Case {
        const char* what;
        std::vector<PixelBox> marks;
        std::size_t maxBoxes;
        std::size_t expectedBoxes;
    };
    const int w = 300;
    const int h = 200;
    const Case cases[] = {
        {"nothing", {}, 8, 0},
        {"one box inside a tile", {{40, 40, 50, 50}}, 8, 1},
        {"a box across tiles, and one touching its edge", {{10, 10, 70, 40}, {70, 10, 90, 40}}, 8, 1},
        {"outside the area", {{-50, -50, -1, -1}, {300, 0, 400, 10}}, 8, 0},
        {"past the edges", {{-10, 190, 400, 260}}, 8, 1},
        {"a diagonal of sparks, more than allowed: bands", {}, 4, 3},
        {"an L", {{0, 0, 100, 32}, {0, 32, 32, 100}}, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PixelBox> marks = c.marks;
        if (marks.empty() && c.expectedBoxes > 0) {
            for (int i = 0; i < 9; ++i) {
                marks.push_back(PixelBox{i * 33, i * 22, i * 33 + 5, i * 22 + 5});
            }
        }
        DamageMap map;
        map.reset(w, h);
        for (const PixelBox& m : marks) {
            map.add(m);
        }
        const std::vector<PixelBox> boxes = map.boxes(c.maxBoxes);
        EXPECT_EQ(boxes.size(), c.expectedBoxes);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FALSE(boxes[i].isEmpty());
            EXPECT_EQ(boxes[i].intersection(PixelBox{0, 0, w, h}), boxes[i]);
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
            }
        }
        // Every marked pixel inside the area lies in some box.
        for (const PixelBox& m : marks) {
            const PixelBox inside = m.intersection(PixelBox{0, 0, w, h});
            for (int y = inside.y0; y < inside.y1; ++y) {
                for (int x = inside.x0; x < inside.x1; ++x) {
                    const PixelBox pixel{x, y, x + 1, y + 1};
                    bool covered = false;
                    for (const PixelBox& b : boxes) {
                        covered = covered || b.intersects(pixel);
                    }
                    ASSERT_TRUE(covered) << "pixel " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace loom::test
