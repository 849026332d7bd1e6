/*
 * Checks a contact sheet, a grid of shrunken pictures on a plain backdrop, by filling one with
 * synthetic pictures and probing single pixels of the result. The tests share one path: fill in a
 * layout, build the sheet for a picture count and frame size, add pictures, then read the sheet
 * out with toImage. Expected positions are worked out by hand from margins, cell sizes and group
 * gaps, so a change to the layout arithmetic shows up as a probe landing on the wrong colour.
 */
#include "ContactSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "loom/platform/Image.h"
#include "common/SolidPicture.h"

namespace desktop {
namespace {

using Rgb = std::array<int, 3>;

// Compared exactly, with no tolerance, so it must equal the colour the sheet fills its empty space
// with.
constexpr Rgb kBackdrop = {40, 40, 48};

loom::Image solid(int width, int height, Rgb colour) {
    return testcommon::solidPicture(width, height,
                                    loom::Color4B(static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
                                                  static_cast<std::uint8_t>(colour[2]), 255));
}

// Reads four bytes a pixel and drops alpha. The index is not checked, so x and y must lie inside
// the image.
Rgb pixel(const loom::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    return {image.getData()[i], image.getData()[i + 1], image.getData()[i + 2]};
}

TEST(ContactSheetTest, PicturesFillTheCellsInOrderWithEachGroupOfRowsSetApart) {
    // Two columns, one group per row: four 40x20 pictures shrunk to 10x5 thumbnails.
    ContactSheetLayout layout;
    layout.columns = 2;
    layout.thumbnailWidth = 10;
    layout.margin = 2;
    layout.rowsPerGroup = 1;
    layout.groupGap = 6;
    ContactSheet sheet(layout, 4, 40, 20);
    ASSERT_TRUE(sheet.isValid());
    // 26 wide and 22 high: a margin comes before the first cell and after each one, and the gap
    // counts once, between the two groups.
    EXPECT_EQ(sheet.width(), 2 + 2 * (10 + 2));
    EXPECT_EQ(sheet.height(), 2 + 2 * (5 + 2) + 6);
    const std::vector<Rgb> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (const Rgb& colour : colours) {
        EXPECT_TRUE(sheet.add(solid(40, 20, colour)));
    }
    // Full: a fifth picture changes nothing.
    EXPECT_FALSE(sheet.add(solid(40, 20, {9, 9, 9})));
    EXPECT_EQ(sheet.added(), 4);

    loom::Image out;
    ASSERT_TRUE(sheet.toImage(out));
    // Columns start at 2 and 2 + 10 + 2 = 14. The second row starts at 2 + 5 + 2 + 6 = 15.
    const std::vector<std::array<int, 2>> corners = {{2, 2}, {14, 2}, {2, 15}, {14, 15}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [left, top] = corners[i];
        EXPECT_EQ(pixel(out, left, top), colours[i]) << "cell " << i;
        EXPECT_EQ(pixel(out, left + 9, top + 4), colours[i]) << "cell " << i;
        EXPECT_EQ(pixel(out, left + 10, top), kBackdrop) << "right of cell " << i;
        EXPECT_EQ(pixel(out, left, top + 5), kBackdrop) << "below cell " << i;
    }
    // The gap between the groups is backdrop all along.
    for (int y = 9; y < 15; ++y) {
        EXPECT_EQ(pixel(out, 5, y), kBackdrop) << y;
    }
}

TEST(ContactSheetTest, AThumbnailPixelIsTheAverageOfThePixelsItCovers) {
    // Each 2x2 block of the picture is one black and three white pixels.
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 255);
    // Blackens the top left pixel of each block. Halving 8x4 to 4x2 makes each thumbnail pixel
    // cover exactly one block, three whites of 255 and a zero.
    for (int y = 0; y < 4; y += 2) {
        for (int x = 0; x < 8; x += 2) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 8 + x) * 4];
            p[0] = p[1] = p[2] = 0;
        }
    }
    loom::Image picture;
    ASSERT_TRUE(picture.initWithRawRGBA(8, 4, rgba));
    ContactSheetLayout layout;
    layout.columns = 1;
    layout.thumbnailWidth = 4;
    layout.margin = 0;
    ContactSheet sheet(layout, 1, 8, 4);
    ASSERT_TRUE(sheet.add(picture));
    loom::Image out;
    ASSERT_TRUE(sheet.toImage(out));
    ASSERT_EQ(out.getWidth(), 4);
    ASSERT_EQ(out.getHeight(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The parentheses keep the macro from splitting the braced list at its commas.
            EXPECT_EQ(pixel(out, x, y), (Rgb{191, 191, 191})) << x << "," << y;  // 765 / 4, rounded
        }
    }
}

TEST(ContactSheetTest, APictureOfOtherProportionsFitsInsideItsCellAndNothingIsEnlarged) {
    ContactSheetLayout layout;
    layout.columns = 2;
    layout.thumbnailWidth = 20;
    layout.margin = 1;
    ContactSheet sheet(layout, 2, 40, 20);  // cells of 20x10
    ASSERT_TRUE(sheet.add(solid(10, 40, {255, 0, 0})));  // tall: 2x10 at most
    ASSERT_TRUE(sheet.add(solid(6, 3, {0, 0, 255})));    // small: kept at 6x3
    loom::Image out;
    ASSERT_TRUE(sheet.toImage(out));
    EXPECT_EQ(pixel(out, 1, 1), (Rgb{255, 0, 0}));
    // A scale of 10 / 40 gives a width of 2.5, which must come out as 2, so the third column is
    // already backdrop.
    EXPECT_EQ(pixel(out, 1 + 2, 1), kBackdrop);
    EXPECT_EQ(pixel(out, 1, 1 + 9), (Rgb{255, 0, 0}));
    // The second cell starts at 1 + 20 + 1 = 22, and the picture sits in its top left corner.
    EXPECT_EQ(pixel(out, 22 + 5, 1 + 2), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(out, 22 + 6, 1), kBackdrop);
    EXPECT_EQ(pixel(out, 22, 1 + 3), kBackdrop);
}

TEST(ContactSheetTest, NoRoomAndNoPictureAreRefused) {
    struct Case {
        const char* what;
        int count, frameWidth, frameHeight, columns;
    };
    const Case cases[] = {
        {"no pictures", 0, 40, 20, 2},
        {"an empty frame", 3, 0, 20, 2},
        {"no columns", 3, 40, 20, 0},
        {"wider than any image", 100000, 40, 20, 100000},
    };
    for (const Case& c : cases) {
        ContactSheetLayout layout;
        layout.columns = c.columns;
        ContactSheet sheet(layout, c.count, c.frameWidth, c.frameHeight);
        EXPECT_FALSE(sheet.isValid()) << c.what;
        EXPECT_FALSE(sheet.add(solid(4, 4, {1, 2, 3}))) << c.what;
        loom::Image out;
        EXPECT_FALSE(sheet.toImage(out)) << c.what;
    }
    // This sheet has room, so the refusal comes from the empty picture alone, and it must not use
    // up a cell.
    ContactSheet sheet(ContactSheetLayout{}, 2, 40, 20);
    EXPECT_FALSE(sheet.add(loom::Image{}));
    EXPECT_EQ(sheet.added(), 0);
}

}  // namespace
}  // namespace desktop
