#include "loom/render/DamageMap.h"

#include <algorithm>

namespace loom {

PixelBox PixelBox::intersection(const PixelBox& o) const {
    return PixelBox{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::unitedWith(const PixelBox& o) const {
    if (isEmpty()) {
        return o;
    }
    if (o.isEmpty()) {
        return *this;
    }
    return PixelBox{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DamageMap::reset(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_columns = (m_width + kTile - 1) / kTile;
    m_rows = (m_height + kTile - 1) / kTile;
    m_tiles.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0);
    m_marked = 0;
}

void DamageMap::add(const PixelBox& box) {
    const PixelBox inside = box.intersection(PixelBox{0, 0, m_width, m_height});
    if (inside.isEmpty()) {
        return;
    }
    const int c0 = inside.x0 / kTile;
    const int c1 = (inside.x1 - 1) / kTile;
    const int r0 = inside.y0 / kTile;
    const int r1 = (inside.y1 - 1) / kTile;
    for (int r = r0; r <= r1; ++r) {
        std::uint8_t* row = &m_tiles[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns)];
        for (int c = c0; c <= c1; ++c) {
            m_marked += row[c] == 0;
            row[c] = 1;
        }
    }
}

void DamageMap::addAll() {
    std::fill(m_tiles.begin(), m_tiles.end(), 1);
    m_marked = m_tiles.size();
}

std::vector<PixelBox> DamageMap::boxes(std::size_t maxBoxes) const {
    std::vector<PixelBox> tiles;  // in tile units until the end
    if (m_marked == 0) {
        return tiles;
    }
    maxBoxes = std::max<std::size_t>(1, maxBoxes);
    auto marked = [this](int c, int r) {
        return m_tiles[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(c)] != 0;
    };
    // Runs along each row; a run the row below ended with the same span grows down into it.
    std::vector<std::size_t> open;  // boxes whose last row is the previous one
    std::vector<std::size_t> nextOpen;
    for (int r = 0; r < m_rows; ++r) {
        nextOpen.clear();
        for (int c = 0; c < m_columns;) {
            if (!marked(c, r)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < m_columns && marked(c, r)) {
                ++c;
            }
            const auto same = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return tiles[i].x0 == start && tiles[i].x1 == c;
            });
            if (same != open.end()) {
                tiles[*same].y1 = r + 1;
                nextOpen.push_back(*same);
            } else {
                tiles.push_back(PixelBox{start, r, c, r + 1});
                nextOpen.push_back(tiles.size() - 1);
            }
        }
        open.swap(nextOpen);
    }
    if (tiles.size() > maxBoxes) {
        // Too many: bands of whole rows, each one box around what is marked in it.
        int firstRow = m_rows;
        int lastRow = -1;
        for (const PixelBox& t : tiles) {
            firstRow = std::min(firstRow, t.y0);
            lastRow = std::max(lastRow, t.y1 - 1);
        }
        const int span = lastRow - firstRow + 1;
        const int bandRows = (span + static_cast<int>(maxBoxes) - 1) / static_cast<int>(maxBoxes);
        std::vector<PixelBox> bands;
        for (int top = firstRow; top <= lastRow; top += bandRows) {
            const PixelBox band{0, top, m_columns, std::min(top + bandRows, lastRow + 1)};
            PixelBox around;
            for (const PixelBox& t : tiles) {
                around = around.unitedWith(t.intersection(band));
            }
            if (!around.isEmpty()) {
                bands.push_back(around);
            }
        }
        tiles.swap(bands);
    }
    for (PixelBox& t : tiles) {
        t = PixelBox{t.x0 * kTile, t.y0 * kTile, std::min(t.x1 * kTile, m_width), std::min(t.y1 * kTile, m_height)};
    }
    return tiles;
}

}  // namespace loom
