#include "ContactSheet.h"

#include <algorithm>
#include <cstdint>

namespace desktop {

namespace {

constexpr std::uint8_t kBackdrop[4] = {40, 40, 48, 255};

struct Thumbnail {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Averages the source pixels each destination pixel covers (whole source pixels).
Thumbnail shrink(const loom::Image& image, int width) {
    Thumbnail t;
    t.width = std::max(1, std::min(width, image.getWidth()));
    t.height = std::max(1, static_cast<int>(static_cast<long long>(image.getHeight()) * t.width / image.getWidth()));
    t.rgba.resize(static_cast<std::size_t>(t.width) * t.height * 4);
    const std::vector<std::uint8_t>& src = image.getData();
    for (int y = 0; y < t.height; ++y) {
        const int y0 = static_cast<int>(static_cast<long long>(y) * image.getHeight() / t.height);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * image.getHeight() / t.height));
        for (int x = 0; x < t.width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * image.getWidth() / t.width);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * image.getWidth() / t.width));
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t i = (static_cast<std::size_t>(sy) * image.getWidth() + sx) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += src[i + c];
                    }
                }
            }
            const unsigned long count = static_cast<unsigned long>(x1 - x0) * static_cast<unsigned long>(y1 - y0);
            const std::size_t o = (static_cast<std::size_t>(y) * t.width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                t.rgba[o + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return t;
}

}  // namespace

bool makeContactSheet(const std::vector<loom::Image>& pictures, const ContactSheetLayout& layout,
                      loom::Image& out) {
    std::vector<Thumbnail> thumbnails;
    for (const loom::Image& picture : pictures) {
        if (picture.isValid()) {
            thumbnails.push_back(shrink(picture, layout.thumbnailWidth));
        }
    }
    if (thumbnails.empty() || layout.columns <= 0) {
        return false;
    }
    const int columns = std::min<int>(layout.columns, static_cast<int>(thumbnails.size()));
    const int rows = (static_cast<int>(thumbnails.size()) + columns - 1) / columns;
    std::vector<int> rowHeights(rows, 0);
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        int& h = rowHeights[i / columns];
        h = std::max(h, thumbnails[i].height);
    }
    const int cell = layout.thumbnailWidth + layout.margin;
    const int width = layout.margin + columns * cell;
    int height = layout.margin;
    for (int h : rowHeights) {
        height += h + layout.margin;
    }
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < sheet.size(); i += 4) {
        std::copy(kBackdrop, kBackdrop + 4, sheet.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int top = layout.margin;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * columns + column;
            if (index >= thumbnails.size()) {
                break;
            }
            const Thumbnail& t = thumbnails[index];
            const int left = layout.margin + column * cell;
            for (int y = 0; y < t.height; ++y) {
                const auto from = t.rgba.begin() + static_cast<std::ptrdiff_t>(y) * t.width * 4;
                const auto to = sheet.begin() + (static_cast<std::ptrdiff_t>(top + y) * width + left) * 4;
                std::copy(from, from + t.width * 4, to);
            }
        }
        top += rowHeights[row] + layout.margin;
    }
    return out.initWithRawRGBA(width, height, sheet);
}

}  // namespace desktop
