/*
 * Exercises text labels end to end: when text is rasterised anew, how the drawn quad is tinted and
 * placed, how box and wrapping settle the size, how a font is found, and how the label's texture
 * lives in TextureCache. A typical case creates a label, changes it through setters, then visits
 * it with a RecordingContext and compares the captured quad with the label's own getters. The
 * render count and the cache's texture count show work that the picture alone would not reveal.
 * Labels come from create() without an owning reference, so a test that steps the director while
 * using one must retain it first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "loom/nodes/Label.h"
#include "nodes/NodeTestSupport.h"
#include "platform/PlatformTestSupport.h"
#include "support/DirectorFixture.h"

namespace loom {
namespace {

using test::DirectorFixture;

const char* const kSentence = "As a designer of kids games we understand how important privacy is";

class LabelTest : public DirectorFixture {
protected:
    // Visits the label with an identity parent and full opacity, so colour and alpha in the result
    // come from the label alone. The corners are in the label's own space, measured from its
    // bottom-left, and are not moved by its position or anchor.
    static test::DrawnQuad drawnQuad(Label* label) {
        test::RecordingContext context;
        label->visit(context, AffineTransform::identity(), 1.0f);
        EXPECT_EQ(context.quads.size(), 1u);
        // The count check above does not stop the test, so an empty recording gets a default quad,
        // whose texture is null, instead of an index past the end.
        return context.quads.empty() ? test::DrawnQuad{} : context.quads[0];
    }
};

// The first group of setters must leave the one rasterisation from create() standing: they repeat
// the value already held, or change colour and opacity, which are applied when drawing. Center
// belongs there because it is the alignment a label starts with.
TEST_F(LabelTest, RasterisesOnlyWhenTextOrStyleChanges) {
    Label* label = Label::create("Cancel", "Arial", 18);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getRenderCount(), 1u);
    label->setString("Cancel");
    label->setColor(Color3B{0, 0, 255});
    label->setOpacity(100);
    label->setFontSize(18);
    label->setHorizontalAlignment(TextHAlignment::Center);
    for (int i = 0; i < 3; ++i) {
        drawnQuad(label);
    }
    EXPECT_EQ(label->getRenderCount(), 1u);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {.what = "text", .change = [&] { label->setString("Done"); }},
        {.what = "size", .change = [&] { label->setFontSize(25); }},
        {.what = "font", .change = [&] { label->setFontName("fonts/Roboto-Bold.ttf"); }},
        {.what = "box", .change = [&] { label->setDimensions(Size(200, 50)); }},
        {.what = "h-align", .change = [&] { label->setHorizontalAlignment(TextHAlignment::Left); }},
        {.what = "v-align", .change = [&] { label->setVerticalAlignment(TextVAlignment::Bottom); }},
    };
    // Starts at 1 for create(). The changes pile up on one label and each adds exactly one, so
    // "text" must reach 2 and "v-align" 7.
    std::uint64_t expected = 1;
    for (const auto& c : changes) {
        c.change();
        EXPECT_EQ(label->getRenderCount(), ++expected) << c.what;
    }
}

TEST_F(LabelTest, TintsWhiteGlyphsWithTheNodeColour) {
    Label* label = Label::create("Verification Failed!", "Arial", 35);
    label->setColor(Color3B{255, 0, 0});
    // 51 of 255 is the 0.2 alpha expected in the drawn colour.
    label->setOpacity(51);
    const test::DrawnQuad q = drawnQuad(label);
    ASSERT_NE(q.texture, nullptr);
    EXPECT_EQ(q.texture, label->getTexture());
    EXPECT_FLOAT_EQ(q.color.r, 1.0f);
    EXPECT_FLOAT_EQ(q.color.g, 0.0f);
    EXPECT_NEAR(q.color.a, 0.2f, 1e-5f);
    // Premultiplied white: every pixel's colour equals its coverage, and some pixels are inked.
    const auto& pixels = label->getTexture()->getPixels();
    // Without this flag a fully transparent texture would pass the loop, since 0 equals 0 for each
    // of its pixels.
    bool inked = false;
    // Four bytes per pixel, red first and alpha last, so i + 3 is the coverage of the pixel whose
    // red is at i.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(pixels[i], pixels[i + 3]);
        inked = inked || pixels[i + 3] == 255;
    }
    EXPECT_TRUE(inked);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(LabelTest, ContentSizeIsTheBoxOrTheTextExtent) {
    Label* line = Label::create(kSentence, "Arial", 20);
    const Size extent = line->getContentSize();
    EXPECT_GT(extent.width, 300.0f);
    EXPECT_GT(extent.height, 20.0f);
    EXPECT_LT(extent.height, 30.0f);  // one line of 20-point text

    Label* boxed = Label::create(kSentence, "Arial", 20, Size(150, 300), TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(boxed->getContentSize(), Size(150, 300));
    // Wrapped into several lines no wider than the box.
    EXPECT_LE(boxed->getTextRect().size.width, 150.0f);
    // At least three lines: the sentence is over 300 units wide on one line and the box allows
    // 150, and breaking between words wastes some of that.
    EXPECT_GE(boxed->getTextRect().size.height, 3.0f * extent.height);

    // Width only: wraps and is as tall as the text.
    Label* open = Label::create(kSentence, "Arial", 20, Size(150, 0));
    EXPECT_EQ(open->getContentSize().width, 150.0f);
    EXPECT_EQ(open->getContentSize().height, boxed->getTextRect().size.height);

    // Hard line breaks count as lines; empty text has no size and draws nothing.
    Label* two = Label::create("PRIVACY POLICY:\n\nADVERTISEMENT:", "Arial", 20);
    // Two breaks in a row leave an empty line between the headings, which still takes its height:
    // three lines in all.
    EXPECT_NEAR(two->getContentSize().height, 3.0f * extent.height, 1.0f);
    Label* empty = Label::create("", "Arial", 20);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    // Uses a context of its own because drawnQuad() expects exactly one quad and here there must
    // be none.
    test::RecordingContext context;
    empty->visit(context, AffineTransform::identity(), 1.0f);
    EXPECT_TRUE(context.quads.empty());
}

TEST_F(LabelTest, AlignmentPlacesTheTextInTheBox) {
    const Size box(300, 100);
    Label* label = Label::create("Mendora", "Arial", 28, box);
    // Measured once, before the loop, because alignment moves the text inside the box without
    // changing its extent.
    const float w = label->getTextRect().size.width;
    const float h = label->getTextRect().size.height;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float minX;
        float minY;
    };
    // y grows upward, so Top puts the lower edge of the text at 100 - h and Bottom puts it at 0.
    // The three cases change both axes together, so each axis sees all three of its alignments.
    const Case cases[] = {
        {.h = TextHAlignment::Left, .v = TextVAlignment::Top, .minX = 0, .minY = box.height - h},
        {.h = TextHAlignment::Center,
         .v = TextVAlignment::Center,
         .minX = (box.width - w) / 2,
         .minY = (box.height - h) / 2},
        {.h = TextHAlignment::Right, .v = TextVAlignment::Bottom, .minX = box.width - w, .minY = 0},
    };
    for (const Case& c : cases) {
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        const test::DrawnQuad q = drawnQuad(label);
        EXPECT_NEAR(q.minX(), c.minX, 1e-3f);
        EXPECT_NEAR(q.minY(), c.minY, 1e-3f);
        EXPECT_NEAR(q.maxX() - q.minX(), w, 1e-3f);
        EXPECT_EQ(label->getContentSize(), box);
    }
    // Text taller than its box is cut to it, with the texture cut to match.
    Label* tall = Label::create(kSentence, "Arial", 20, Size(100, 30), TextHAlignment::Left, TextVAlignment::Top);
    const test::DrawnQuad q = drawnQuad(tall);
    EXPECT_NEAR(q.maxY(), 30.0f, 1e-3f);
    EXPECT_NEAR(q.minY(), 0.0f, 1e-3f);
    EXPECT_NEAR(q.quad.uv[2].y, 0.0f, 1e-5f);  // top row of the text
    // The lower edge samples above the end of the texture: the lines that do not fit in 30 units
    // are left out, not squeezed in.
    EXPECT_LT(q.quad.uv[0].y, 1.0f);
}

TEST_F(LabelTest, RasterisesAtTheContentScaleForSharpText) {
    Label* normal = Label::create("Privacy Policy", "Arial", 20);
    // Set between the two labels, so only the second is created at scale 2. The first must keep
    // its scale 1 texture, or the doubled width below would not match.
    director()->setContentScaleFactor(2.0f);
    Label* dense = Label::create("Privacy Policy", "Arial", 20);
    EXPECT_NEAR(dense->getTexture()->getPixelWidth(), 2 * normal->getTexture()->getPixelWidth(), 3);
    // Twice the pixels must not mean twice the size: layout stays in points. The tolerances leave
    // room for rounding to whole pixels and for glyph spacing that differs slightly between
    // scales.
    EXPECT_NEAR(dense->getContentSize().width, normal->getContentSize().width, 1.5f);
}

TEST_F(LabelTest, FontsByFileOrSystemNameWithALoggedFallback) {
    testing::ScratchDirectory scratch;
    FileUtils::getInstance().resetForTests();
    FileUtils::getInstance().setResourceRoot(scratch.file("resources"));
    std::filesystem::create_directories(scratch.file("resources/fonts"));
    // Copied under a name of its own, so the label can find this face only through the resource
    // root set above.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                               scratch.file("resources/fonts/Wide-Bold.ttf"));
    testing::LogCapture logs;
    Label* file = Label::create("Mendora", "fonts/Wide-Bold.ttf", 28);
    Label* system = Label::create("Mendora", "Arial", 28);
    EXPECT_EQ(logs.countContaining("Label:"), 0u);
    EXPECT_NE(file->getContentSize().width, system->getContentSize().width);  // two different faces

    Label* unknown = Label::create("Mendora", "No Such Face 1", 28);
    // Asks for the same unknown face again; the count of 1 below shows that the fallback is logged
    // once per name, not once per label.
    Label::create("again", "No Such Face 1", 28);
    Label* missing = Label::create("Mendora", "fonts/Missing.ttf", 28);
    EXPECT_EQ(logs.countContaining("\"No Such Face 1\""), 1u);
    EXPECT_EQ(logs.countContaining("\"fonts/Missing.ttf\""), 1u);
    EXPECT_NE(unknown->getTexture(), nullptr);
    // Equal sizes show that an unknown system name and a missing file end up with the same
    // fallback face.
    EXPECT_EQ(missing->getContentSize(), unknown->getContentSize());
    // The resource root points into the scratch directory, which is deleted with this test, so the
    // shared FileUtils must not keep it.
    FileUtils::getInstance().resetForTests();
}

TEST_F(LabelTest, Utf8AndBrokenBytesRender) {
    Label* accents = Label::create("Café ✓", "Arial", 20);
    // C3 opens a two-byte sequence but 28 is no continuation byte, and FF never occurs in UTF-8.
    // The label must still give the text a width.
    Label* broken = Label::create(std::string("ab\xC3\x28\xFF", 5), "Arial", 20);
    EXPECT_GT(accents->getContentSize().width, 0.0f);
    EXPECT_GT(broken->getContentSize().width, 0.0f);
}

TEST_F(LabelTest, TextureComesBackAfterASurfaceLossAndLeavesWithTheLabel) {
    TextureCache& cache = TextureCache::getInstance();
    const std::size_t before = cache.getTextureCount();
    Label* label = Label::create("0", "fonts/Roboto-Bold.ttf", 35);
    // Keeps the label alive on its own until the release() below, whatever the autorelease pool
    // does meanwhile.
    label->retain();
    Texture2D* texture = label->getTexture();
    // A copy, not a reference, so the comparison after the reload is against the earlier bytes.
    const std::vector<std::uint8_t> pixels = texture->getPixels();
    // Makes the texture look uploaded; without a non-zero name here, the 0 expected after the
    // reload would prove nothing.
    texture->setGpuName(7);
    cache.reloadAllTextures();
    EXPECT_EQ(label->getTexture(), texture);
    EXPECT_EQ(texture->getGpuName(), 0u);  // told to upload again
    EXPECT_EQ(texture->getPixels(), pixels);
    EXPECT_EQ(cache.getTextureCount(), before + 1);
    label->setString("12");
    EXPECT_EQ(cache.getTextureCount(), before + 1);  // the old text's texture went
    label->release();
    // The count is read after a frame, when the autorelease pool has let go of the label too and
    // its texture can leave the cache.
    step();
    EXPECT_EQ(cache.getTextureCount(), before);
}

}  // namespace
}  // namespace loom
