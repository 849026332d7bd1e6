// What the OpenGL ES renderer puts on screen: tint, opacity, orientation, order, blending, clips.

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "loom/nodes/Layer.h"
#include "loom/nodes/Sprite.h"
#include "loom/render/DrawContext.h"

namespace loom::test {
namespace {

using RendererTest = RenderFixture;

// White texels multiplied by a tint give the tint itself, so the pixels expected below can be read
// straight off setColor.
const Color4B kWhite{255, 255, 255, 255};

// The position is the sprite's centre: a 16 point picture at 32 covers 24 to 40. The caller still
// has to add the sprite to a parent.
Sprite* spriteAt(Texture2D* texture, float x, float y) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    return sprite;
}

// Clips its children to its own content box, as a scroll view does.
class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& box) {
        auto* node = createAutoreleased<ClipNode>();
        node->setPosition(box.origin);
        node->setContentSize(box.size);
        return node;
    }
    // The clip is pushed before the children are drawn and popped after them, so it must wrap the
    // whole of Node::visit. An invisible node returns before the push, which keeps pushes and pops
    // paired.
    void visit(DrawContext& context, const AffineTransform& parentTransform, float parentOpacity) override {
        if (!isVisible()) {
            return;
        }
        // The box is given in the node's own points, so the clip needs the node's full transform
        // to the window.
        const AffineTransform transform = parentTransform.concat(nodeToParentTransform());
        context.pushClip(Rect(Point(), getContentSize()), transform);
        // Passes on the parent's transform, not the one computed above: Node::visit applies this
        // node's own transform itself, and handing it the combined one would shift the children
        // twice.
        Node::visit(context, parentTransform, parentOpacity);
        context.popClip();
    }
};

TEST_F(RendererTest, ClearsToBlackAndTintsAWhiteSprite) {
    Sprite* sprite = spriteAt(solidTexture("white", 16, kWhite), 32, 32);
    sprite->setColor(Color3B{255, 128, 0});
    m_scene->addChild(sprite);
    frame();
    EXPECT_TRUE(near(at(32, 32), {255, 128, 0}, 1));
    // Pixels 24 to 39 are inside on both axes. Checking 24 and 23, then 40, would catch a sprite
    // placed one pixel off in either direction.
    EXPECT_TRUE(near(at(24, 24), {255, 128, 0}, 1));  // first pixel inside
    EXPECT_TRUE(near(at(23, 32), {0, 0, 0}, 0));      // first pixel outside
    EXPECT_TRUE(near(at(40, 32), {0, 0, 0}, 0));
    EXPECT_TRUE(near(at(0, 63), {0, 0, 0}, 0));
}

TEST_F(RendererTest, OpacityScalesTheSpriteAndZeroHidesIt) {
    Texture2D* white = solidTexture("white", 16, kWhite);
    Sprite* hidden = spriteAt(white, 16, 32);
    hidden->setOpacity(0);
    Sprite* half = spriteAt(white, 48, 32);
    half->setColor(Color3B{0, 255, 0});
    // Over black, 255 * 128 / 255 leaves 128 of the green.
    half->setOpacity(128);
    m_scene->addChild(hidden);
    m_scene->addChild(half);
    frame();
    EXPECT_TRUE(near(at(16, 32), {0, 0, 0}, 0));
    EXPECT_TRUE(near(at(48, 32), {0, 128, 0}, 2));
    // The sprite at zero opacity must not even reach the renderer as a quad; only the half-faded
    // one counts.
    EXPECT_EQ(m_screen->lastFrameStats().quads, 1u);
}

TEST_F(RendererTest, HalfTransparentTexturePixelsBlendOverWhatIsBelow) {
    // Straight (255, 0, 0, 128) is stored premultiplied; over blue it must give half red, half blue.
    m_scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
    m_scene->addChild(spriteAt(solidTexture("half-red", 16, Color4B{255, 0, 0, 128}), 32, 32));
    frame();
    // Premultiplied red is 255 * 128 / 255 = 128, and the blue below keeps 255 * (1 - 128 / 255) =
    // 127. Multiplying by alpha a second time would leave red near 64.
    EXPECT_TRUE(near(at(32, 32), {128, 0, 127}, 2));
    EXPECT_TRUE(near(at(4, 4), {0, 0, 255}, 0));
}

// A 16x16 texture, grey but for a red top-left 4x4 block, drawn twice as large at the centre.
struct OrientationCase {
    const char* name;
    bool flipX;
    bool flipY;
    // In degrees, clockwise when positive, and applied after the flips.
    float rotation;
    Point expectedRed;  // where the red block lands, in window points
};

TEST_F(RendererTest, FlipAndRotationPutTheMarkedCornerWhereItBelongs) {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Four bytes a texel, rows stored from the top down, whereas window points count
            // upward; the marked block therefore starts at the top of the sprite.
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 16 + x) * 4];
            const bool marked = x < 4 && y < 4;  // rows top to bottom: y < 4 is the top
            p[0] = marked ? 255 : 80;
            p[1] = marked ? 0 : 80;
            p[2] = marked ? 0 : 80;
            p[3] = 255;
        }
    }
    Image image;
    ASSERT_TRUE(image.initWithRawRGBA(16, 16, rgba));
    Texture2D* marked = TextureCache::getInstance().addImage("marked", image);
    ASSERT_NE(marked, nullptr);

    // The sprite covers 16..48 on both axes; the block is 8 points wide in a corner of it.
    const Point topLeft(20, 44), topRight(44, 44), bottomLeft(20, 20), bottomRight(44, 20);
    const OrientationCase cases[] = {
        {.name = "plain", .flipX = false, .flipY = false, .rotation = 0, .expectedRed = topLeft},
        {.name = "flipX", .flipX = true, .flipY = false, .rotation = 0, .expectedRed = topRight},
        {.name = "flipY", .flipX = false, .flipY = true, .rotation = 0, .expectedRed = bottomLeft},
        {.name = "flipX and flipY", .flipX = true, .flipY = true, .rotation = 0, .expectedRed = bottomRight},
        {.name = "rotated 90 clockwise", .flipX = false, .flipY = false, .rotation = 90, .expectedRed = topRight},
        {.name = "rotated 180", .flipX = false, .flipY = false, .rotation = 180, .expectedRed = bottomRight},
        {.name = "rotated -90", .flipX = false, .flipY = false, .rotation = -90, .expectedRed = bottomLeft},
        {.name = "flipX then rotated 90", .flipX = true, .flipY = false, .rotation = 90, .expectedRed = bottomRight},
    };
    Sprite* sprite = spriteAt(marked, 32, 32);
    sprite->setScale(2.0f);
    m_scene->addChild(sprite);
    // One sprite serves every case, so each pass sets both flips and the rotation; a value left
    // out would carry over from the case before. For the last case, the flip takes the block to
    // the top right and the clockwise quarter turn then takes it to the bottom right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setRotation(c.rotation);
        frame();
        // All four corners are looked at, so a block that is stretched or drawn twice fails as
        // well as one in the wrong place.
        for (const Point& corner : {topLeft, topRight, bottomLeft, bottomRight}) {
            const Rgb expected = corner == c.expectedRed ? Rgb{255, 0, 0} : Rgb{80, 80, 80};
            EXPECT_TRUE(near(at(static_cast<int>(corner.x), static_cast<int>(corner.y)), expected, 2))
                << "at (" << corner.x << ", " << corner.y << ")";
        }
    }
}

TEST_F(RendererTest, ZOrderThenArrivalDecideWhatIsOnTop) {
    Texture2D* white = solidTexture("white", 16, kWhite);
    // Makes a tinted sprite at height 32 but does not add it, so that each caller chooses the z
    // order and the moment of arrival.
    auto colored = [&](Color3B color, float x) {
        Sprite* s = spriteAt(white, x, 32);
        s->setColor(color);
        return s;
    };
    // Left pair: the red one has the higher z although it arrives first.
    m_scene->addChild(colored({255, 0, 0}, 20), 1);
    m_scene->addChild(colored({0, 255, 0}, 24), 0);
    // Right pair: same z, the later arrival is on top.
    m_scene->addChild(colored({0, 0, 255}, 40), 2);
    m_scene->addChild(colored({255, 255, 0}, 44), 2);
    // A child below zero draws under its parent.
    Sprite* parent = colored({255, 255, 255}, 32);
    parent->setPosition(32, 56);
    Sprite* under = colored({255, 0, 255}, 0);
    // A child's position counts from its parent's bottom left corner, here (24, 48), so its centre
    // lands at (36, 56) and it covers 28 to 44 across.
    under->setPosition(12, 8);  // overlaps the parent's right half
    parent->addChild(under, -1);
    m_scene->addChild(parent);
    frame();
    // The reds cover 12..28 and the greens 16..32, so x = 22 lies in both; likewise x = 42 lies in
    // both blue (32..48) and yellow (36..52).
    EXPECT_TRUE(near(at(22, 32), {255, 0, 0}));
    EXPECT_TRUE(near(at(42, 32), {255, 255, 0}));
    EXPECT_TRUE(near(at(37, 56), {255, 255, 255}));
    // Past the parent's edge at 40 only the child is there. This shows that it was drawn at all,
    // and not merely missing at (37, 56).
    EXPECT_TRUE(near(at(42, 56), {255, 0, 255}));
}

TEST_F(RendererTest, ColourLayerAtHalfOpacityBlendsOverTheLayerBelow) {
    m_scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
    LayerColor* half = LayerColor::create(Color4B{0, 0, 255, 255}, 32, 64);
    half->setOpacity(128);
    m_scene->addChild(half);
    frame();
    // Blue gives 255 * 128 / 255 = 128 and the red below keeps the other 127. The half layer is 32
    // wide, so x = 50 must stay pure red.
    EXPECT_TRUE(near(at(10, 10), {127, 0, 128}, 2));
    EXPECT_TRUE(near(at(50, 10), {255, 0, 0}, 0));
}

TEST_F(RendererTest, AdditiveSpritesAddUp) {
    Texture2D* white = solidTexture("white", 16, kWhite);
    // Both sprites are opaque and lie in the same place: ordinary blending would leave only the
    // green, while adding keeps both channels. The sum stays within 255, so clamping plays no
    // part.
    for (Color3B color : {Color3B{255, 0, 0}, Color3B{0, 200, 0}}) {
        Sprite* s = spriteAt(white, 32, 32);
        s->setColor(color);
        s->setBlendMode(BlendMode::Additive);
        m_scene->addChild(s);
    }
    frame();
    EXPECT_TRUE(near(at(32, 32), {255, 200, 0}, 1));
}

TEST_F(RendererTest, ClipHidesWhatLiesOutsideAndNestedClipsIntersect) {
    m_scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}));
    ClipNode* outer = ClipNode::create(Rect(8, 8, 32, 32));  // window 8..40
    ClipNode* inner = ClipNode::create(Rect(16, 16, 32, 32));  // window 24..56, cut to 24..40
    outer->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));  // would fill the window
    inner->addChild(LayerColor::create(Color4B{0, 255, 0, 255}));
    outer->addChild(inner);
    m_scene->addChild(outer);
    // Lies outside both clip boxes, so it shows only if the last popClip gave back the unclipped
    // window.
    Sprite* after = spriteAt(solidTexture("white", 4, kWhite), 60, 60);  // drawn after the clips end
    m_scene->addChild(after);
    frame();
    EXPECT_TRUE(near(at(8, 8), {255, 0, 0}, 0));
    EXPECT_TRUE(near(at(7, 20), {0, 0, 255}, 0));
    // Inside the outer clip but below the inner one, which starts at y = 24; the green must not
    // reach here.
    EXPECT_TRUE(near(at(39, 20), {255, 0, 0}, 0));
    EXPECT_TRUE(near(at(40, 20), {0, 0, 255}, 0));
    EXPECT_TRUE(near(at(30, 30), {0, 255, 0}, 0));
    EXPECT_TRUE(near(at(45, 45), {0, 0, 255}, 0));  // inside inner, outside outer
    EXPECT_TRUE(near(at(60, 60), {255, 255, 255}, 0));
}

TEST_F(RendererTest, RotatedClipUsesTheBoxAroundItsCorners) {
    ClipNode* clip = ClipNode::create(Rect(32, 32, 16, 16));
    // With the anchor in the middle, the position (32, 32) names the centre of the box and the
    // turn is made about it.
    clip->setAnchorPoint(Point(0.5f, 0.5f));
    clip->setRotation(45.0f);  // a diamond whose box spans 32 +- 11.3
    clip->addChild(LayerColor::create(Color4B{255, 255, 255, 255}, 200, 200));
    // Moves the 200 point layer so that it reaches far beyond the clip on every side, even when
    // turned with it. What is missing from the frame is then cut by the clip and not by the
    // layer's own edge.
    clip->getChildren()[0]->setPosition(-100, -100);
    m_scene->addChild(clip);
    frame();
    // The clip covers about 20.7 to 43.3 on both axes. (22, 22) is 10 points from the centre each
    // way, which is inside that box but beyond the diamond's slanted edge.
    EXPECT_TRUE(near(at(22, 22), {255, 255, 255}, 0));  // a box corner, outside the diamond
    EXPECT_TRUE(near(at(42, 42), {255, 255, 255}, 0));
    EXPECT_TRUE(near(at(19, 32), {0, 0, 0}, 0));
    EXPECT_TRUE(near(at(32, 44), {0, 0, 0}, 0));
}

TEST_F(RendererTest, NotificationNodeDrawsOverTheScene) {
    m_scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
    director()->setNotificationNode(LayerColor::create(Color4B{0, 255, 0, 255}, 16, 16));
    frame();
    // The notification layer is only 16 points a side, so the scene must still show at (32, 32).
    EXPECT_TRUE(near(at(8, 8), {0, 255, 0}, 0));
    EXPECT_TRUE(near(at(32, 32), {255, 0, 0}, 0));
}

TEST_F(RendererTest, SpritesSharingATextureAreOneDrawCall) {
    Texture2D* a = solidTexture("a", 4, kWhite);
    Texture2D* b = solidTexture("b", 4, Color4B{255, 0, 0, 255});
    for (int i = 0; i < 100; ++i) {
        // Many of these overlap or hang over the window's edge; they still count as quads and
        // still share one run.
        m_scene->addChild(spriteAt(a, static_cast<float>(i % 60), static_cast<float>(i / 2)));
    }
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().quads, 100u);
    EXPECT_EQ(m_screen->lastFrameStats().drawCalls, 1u);
    // A texture change, a blend change and a solid rectangle each start a new run.
    m_scene->addChild(spriteAt(b, 5, 5));
    Sprite* additive = spriteAt(b, 6, 6);
    additive->setBlendMode(BlendMode::Additive);
    m_scene->addChild(additive);
    m_scene->addChild(LayerColor::create(Color4B{0, 0, 0, 10}, 4, 4));
    // Uses the first texture again, yet cannot join the first run: the quads between them must be
    // drawn first to keep the order.
    m_scene->addChild(spriteAt(a, 7, 7));
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().quads, 104u);
    // The runs are the 100 sprites of a, b blended, b additive, the solid rectangle, and a again.
    // The rectangle adds no texture to the count below.
    EXPECT_EQ(m_screen->lastFrameStats().drawCalls, 5u);
    EXPECT_EQ(m_screen->lastFrameStats().texturesOnGpu, 2u);
}

TEST_F(RendererTest, ATextureIsUploadedOnceAndFreedWhenItDies) {
    Texture2D* white = solidTexture("white", 8, kWhite);
    Sprite* sprite = spriteAt(white, 32, 32);
    m_scene->addChild(sprite);
    EXPECT_EQ(white->getGpuName(), 0u);  // nothing is uploaded before it is drawn
    frame();
    frame();
    EXPECT_NE(white->getGpuName(), 0u);
    // The count runs on from frame to frame: it still reads 1 after a second frame that uploaded
    // nothing.
    EXPECT_EQ(m_screen->lastFrameStats().uploads, 1u);
    EXPECT_EQ(m_screen->lastFrameStats().texturesOnGpu, 1u);
    // Both the sprite and the cache have to let go before the texture can die. Neither plain
    // pointer may be used after this.
    sprite->removeFromParent();
    TextureCache::getInstance().removeAllTextures();
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().texturesOnGpu, 0u);
}

// A picture whose every texel differs from its neighbours, so that any mixing of texels shows;
// every texel has the given alpha.
TEST_F(RendererTest, ShortcutsTakenByOpaqueUntintedAndPixelForPixelQuadsGiveTheSamePixels) {
    struct Case {
        const char* what;
        std::uint8_t alpha;  // of every texel
        int width, height;
        std::function<void(Sprite*)> place;
        // The shortcuts expected for the sprite. Unblended needs opaque texels, full opacity and
        // ordinary blending; unfiltered needs each texel to fall on exactly one pixel; untinted
        // needs white at full opacity, so fading counts as a tint. For example, 10 by 6 at (20,
        // 30) covers 15..25 by 27..33, on whole pixels, but a width of 9 covers 15.5..24.5 and has
        // to be filtered.
        bool unblended, unfiltered, untinted;
    };
    const Case cases[] = {
        {"opaque at whole pixels", 255, 10, 6, [](Sprite*) {}, true, true, true},
        {"faded", 255, 10, 6, [](Sprite* s) { s->setOpacity(128); }, false, true, false},
        {"tinted", 255, 10, 6, [](Sprite* s) { s->setColor(Color3B{200, 90, 255}); }, true, true, false},
        {"translucent picture", 200, 10, 6, [](Sprite*) {}, false, true, true},
        {"additive", 255, 10, 6, [](Sprite* s) { s->setBlendMode(BlendMode::Additive); }, false, true, true},
        {"half a pixel off", 255, 10, 6, [](Sprite* s) { s->setPositionX(20.5f); }, true, false, true},
        {"odd size centred on a pixel", 255, 9, 5, [](Sprite*) {}, true, false, true},
        {"rotated", 255, 10, 6, [](Sprite* s) { s->setRotation(30.0f); }, true, false, true},
        {"upside down", 255, 10, 6, [](Sprite* s) { s->setRotation(180.0f); }, true, true, true},
        {"scaled", 255, 10, 6, [](Sprite* s) { s->setScaleX(2.0f); }, true, false, true},
        {"mirrored", 255, 10, 6, [](Sprite* s) { s->setFlipX(true); }, true, true, true},
        {"part of the picture", 255, 10, 6, [](Sprite* s) { s->setTextureRect(Rect(2, 1, 4, 2)); }, true, true, true},
    };
    // An opaque solid backdrop (itself unblended) so that blending would show.
    m_scene->addChild(LayerColor::create(Color4B{90, 160, 40, 255}, kSize, kSize));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The number gives each picture its own cache key, as the cases differ in size and alpha.
        Sprite* sprite = spriteAt(patternTexture("pattern" + std::to_string(n++), c.width, c.height, c.alpha), 20, 30);
        c.place(sprite);
        m_scene->addChild(sprite);
        frame();
        // Copied before samePixelsThePlainWay() draws another frame with the shortcuts off, which
        // replaces the screen's last stats.
        const RenderStats stats = m_screen->lastFrameStats();
        // The opaque backdrop always adds one here. It has no picture, so it is not among the
        // unfiltered quads.
        EXPECT_EQ(stats.unblendedQuads, 1u + (c.unblended ? 1u : 0u));
        EXPECT_EQ(stats.unfilteredQuads, c.unfiltered ? 1u : 0u);
        EXPECT_EQ(stats.untintedQuads, c.untinted ? 1u : 0u);  // the backdrop is tinted
        EXPECT_TRUE(samePixelsThePlainWay());
        // The next case expects counts for the backdrop and a single sprite.
        sprite->removeFromParent();
    }
}

TEST_F(RendererTest, ARunMixingShortcutsStaysOneDrawCallDrawnThePlainWay) {
    Texture2D* picture = patternTexture("pattern", 8, 8, 255);
    for (int i = 0; i < 3; ++i) {
        // At 8 by 8 and centred on whole points, the three sprites fall on whole pixels and take
        // every shortcut. There is no backdrop here, so the counts are theirs alone.
        m_scene->addChild(spriteAt(picture, 10.0f + 20.0f * static_cast<float>(i), 32));
    }
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(m_screen->lastFrameStats().unfilteredQuads, 3u);
    EXPECT_EQ(m_screen->lastFrameStats().unblendedQuads, 3u);

    Sprite* turned = spriteAt(picture, 30, 12);
    turned->setRotation(45.0f);
    m_scene->addChild(turned);
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().drawCalls, 1u);
    // A shortcut holds for a whole run: the one turned quad needs filtering, so the other three
    // lose that shortcut too rather than split the draw call. All four are still opaque and stay
    // unblended.
    EXPECT_EQ(m_screen->lastFrameStats().unfilteredQuads, 0u);
    EXPECT_EQ(m_screen->lastFrameStats().unblendedQuads, 4u);
    EXPECT_TRUE(samePixelsThePlainWay());

    Sprite* faded = spriteAt(picture, 30, 52);
    faded->setOpacity(100);
    m_scene->addChild(faded);
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().drawCalls, 1u);
    // One faded quad makes all five blend, by the same rule.
    EXPECT_EQ(m_screen->lastFrameStats().unblendedQuads, 0u);
    EXPECT_TRUE(samePixelsThePlainWay());

    // Once the mixed run is gone, the shortcuts come back.
    turned->removeFromParent();
    faded->removeFromParent();
    frame();
    EXPECT_EQ(m_screen->lastFrameStats().unfilteredQuads, 3u);
    EXPECT_EQ(m_screen->lastFrameStats().unblendedQuads, 3u);
}

}  // namespace
}  // namespace loom::test
