/*
 * Lays out a grid of equal cells in one RGBA buffer and shrinks pictures into it in the order they
 * come. The constructor fixes cell size, sheet size and capacity; add() works out each cell's
 * place again from the running index, so the two sets of formulas must change together. A refused
 * layout leaves the buffer empty and the capacity zero, so isValid() and add() both answer false.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "loom/platform/Image.h"

namespace desktop {

namespace {

constexpr std::uint8_t kBackdrop[4] = {40, 40, 48, 255};

// Largest side of a sheet: what an image may hold.
constexpr long long kMaxSheetSide = loom::Image::kMaxSide;

}  // namespace

ContactSheet::ContactSheet(const ContactSheetLayout& layout, int count, int frameWidth, int frameHeight)
    : m_layout(layout), m_count(count) {
    if (count <= 0 || frameWidth <= 0 || frameHeight <= 0 || layout.columns <= 0 || layout.thumbnailWidth <= 0 ||
        layout.margin < 0 || layout.rowsPerGroup < 0 || layout.groupGap < 0) {
        m_count = 0;
        return;
    }
    m_cellWidth = layout.thumbnailWidth;
    // Multiplied in 64 bits before dividing: a 1024x768 frame at width 341 gives 255, rounded
    // down.
    m_cellHeight = std::max(1, static_cast<int>(static_cast<long long>(frameHeight) * m_cellWidth / frameWidth));
    // Three pictures in a four-column layout make a sheet three columns wide, with no empty
    // column.
    const long long columns = std::min(layout.columns, count);
    const long long rows = (count + columns - 1) / columns;
    // Rounds up: five rows in groups of two make three groups, hence two gaps in the height.
    const long long groups = layout.rowsPerGroup > 0 ? (rows + layout.rowsPerGroup - 1) / layout.rowsPerGroup : 1;
    const long long width = layout.margin + columns * (m_cellWidth + layout.margin);
    const long long height = layout.margin + rows * (m_cellHeight + layout.margin) + (groups - 1) * layout.groupGap;
    // Checked while still 64-bit, so the narrowing to int below cannot overflow.
    if (width > kMaxSheetSide || height > kMaxSheetSide) {
        m_count = 0;
        return;
    }
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    for (std::size_t i = 0; i < m_rgba.size(); i += 4) {
        std::copy(kBackdrop, kBackdrop + 4, m_rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool ContactSheet::add(const loom::Image& picture) {
    if (m_added >= m_count || !picture.isValid()) {
        return false;
    }
    // Taken only after the checks above, so a refused picture uses up no cell.
    const int index = m_added++;
    const int columns = std::min(m_layout.columns, m_count);
    const int row = index / columns;
    const int column = index % columns;
    const int group = m_layout.rowsPerGroup > 0 ? row / m_layout.rowsPerGroup : 0;
    const int left = m_layout.margin + column * (m_cellWidth + m_layout.margin);
    // With two rows per group, row 2 opens group 1 and sits one extra groupGap lower.
    const int top = m_layout.margin + row * (m_cellHeight + m_layout.margin) + group * m_layout.groupGap;

    // Fits the picture into the cell keeping its proportions, never enlarging it.
    const int sourceWidth = picture.getWidth();
    const int sourceHeight = picture.getHeight();
    // A picture smaller than its cell keeps its size at the cell's top left, with backdrop around
    // it.
    int width = std::min(m_cellWidth, sourceWidth);
    int height = std::max(1, static_cast<int>(static_cast<long long>(sourceHeight) * width / sourceWidth));
    if (height > m_cellHeight) {
        height = m_cellHeight;
        width = std::max(1, static_cast<int>(static_cast<long long>(sourceWidth) * height / sourceHeight));
    }
    // Each sheet pixel is the average of the whole source pixels it covers.
    const std::vector<std::uint8_t>& src = picture.getData();
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(static_cast<long long>(y) * sourceHeight / height);
        // Neighbouring bands meet without overlap: ten source rows onto four give 0-2, 2-5, 5-7
        // and 7-10, ends excluded. At least one row each keeps the divisor below above zero.
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * sourceHeight / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * sourceWidth / width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * sourceWidth / width));
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::size_t rowStart = static_cast<std::size_t>(sy) * sourceWidth;
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t i = (rowStart + sx) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += src[i + c];
                    }
                }
            }
            const unsigned long count = static_cast<unsigned long>(x1 - x0) * static_cast<unsigned long>(y1 - y0);
            const std::size_t o = (static_cast<std::size_t>(top + y) * m_width + left + x) * 4;
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not
                // 1.
                m_rgba[o + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return true;
}

bool ContactSheet::toImage(loom::Image& out) const {
    // An invalid sheet stops here and leaves `out` untouched.
    return isValid() && out.initWithRawRGBA(m_width, m_height, m_rgba);
}

bool ContactSheet::saveToPNG(const std::string& path) const {
    loom::Image image;
    return toImage(image) && image.saveToPNG(path);
}

}  // namespace desktop
