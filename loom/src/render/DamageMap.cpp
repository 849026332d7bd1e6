/*
 * Tracks which tiles of a target need drawing again and turns them into few boxes. reset() sizes
 * the grid and clears it, add() and addAll() mark tiles, and boxes() reads the marks back without
 * clearing them. addBoxesOfMarkedCells() does the merging for any grid given by its edges, and
 * boxes() falls back to coarser bands when that gives more boxes than the caller wants. Boxes are
 * half-open: x1 and y1 lie one past the last pixel.
 */
#include "loom/render/DamageMap.h"

#include <algorithm>

namespace loom {

// Boxes that do not overlap give x1 <= x0 or y1 <= y0 here, so a caller has to test the result
// with isEmpty() before using its edges.
PixelBox PixelBox::intersection(const PixelBox& o) const {
    return PixelBox{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::unitedWith(const PixelBox& o) const {
    // An empty box must not take part in the min and max below, or its corners would stretch the
    // result. This also lets boxes() start from a default box and grow it.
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
    // Rounded up, so a partly covered last tile counts: with tiles of 64, a width of 130 gives
    // (130 + 63) / 64 = 3 columns.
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
    // The last pixel inside is x1 - 1. With tiles of 64, a box ending at x1 = 64 touches column 0
    // alone, where 64 / 64 would also mark column 1.
    const int c1 = (inside.x1 - 1) / kTile;
    const int r0 = inside.y0 / kTile;
    const int r1 = (inside.y1 - 1) / kTile;
    for (int r = r0; r <= r1; ++r) {
        std::uint8_t* row = &m_tiles[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns)];
        for (int c = c0; c <= c1; ++c) {
            // Counts a tile only when it goes from 0 to 1, so overlapping boxes do not inflate
            // m_marked.
            m_marked += row[c] == 0;
            row[c] = 1;
        }
    }
}

void DamageMap::addAll() {
    std::fill(m_tiles.begin(), m_tiles.end(), 1);
    m_marked = m_tiles.size();
}

bool addBoxesOfMarkedCells(const std::vector<int>& columnEdges, const std::vector<int>& rowEdges,
                           const std::function<bool(int column, int row)>& marked, std::size_t limit,
                           std::vector<PixelBox>& boxes) {
    const std::size_t first = boxes.size();
    const int columns = static_cast<int>(columnEdges.size()) - 1;
    const int rows = static_cast<int>(rowEdges.size()) - 1;
    bool anyUnmarked = false;
    std::vector<std::size_t> open;  // boxes whose last row is the previous one
    std::vector<std::size_t> nextOpen;
    // The limit is tested between rows, so a row once begun is finished and the count can end
    // above it. Boxes already in the vector on entry are not counted.
    for (int r = 0; r < rows && boxes.size() - first <= limit; ++r) {
        nextOpen.clear();
        const int y0 = std::min(rowEdges[r], rowEdges[r + 1]);
        const int y1 = std::max(rowEdges[r], rowEdges[r + 1]);
        for (int c = 0; c < columns;) {
            if (!marked(c, r)) {
                anyUnmarked = true;
                ++c;
                continue;
            }
            // Edges may run downwards as well as upwards, hence the min and max for each cell.
            int x0 = std::min(columnEdges[c], columnEdges[c + 1]);
            int x1 = std::max(columnEdges[c], columnEdges[c + 1]);
            for (++c; c < columns && marked(c, r); ++c) {
                x0 = std::min(x0, std::min(columnEdges[c], columnEdges[c + 1]));
                x1 = std::max(x1, std::max(columnEdges[c], columnEdges[c + 1]));
            }
            // Cells squeezed to no width or height, where two edges coincide, give no box.
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            // A run extends a box of the previous row only if it spans exactly the same columns
            // and touches it. Runs of 0..128 in rows 0..64 and 64..128 become one box
            // 0,0..128,128; a run of 0..64 in the second row would start its own.
            const auto grows = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
                const PixelBox& o = boxes[k];
                return o.x0 == x0 && o.x1 == x1 && (o.y1 == y0 || o.y0 == y1);
            });
            if (grows != open.end()) {
                PixelBox& o = boxes[*grows];
                o.y0 = std::min(o.y0, y0);
                o.y1 = std::max(o.y1, y1);
                nextOpen.push_back(*grows);
            } else {
                boxes.push_back(PixelBox{x0, y0, x1, y1});
                nextOpen.push_back(boxes.size() - 1);
            }
        }
        open.swap(nextOpen);
    }
    return anyUnmarked;
}

std::vector<PixelBox> DamageMap::boxes(std::size_t maxBoxes) const {
    std::vector<PixelBox> boxes;
    if (m_marked == 0) {
        return boxes;
    }
    // At least one box, as the band height below divides by this.
    maxBoxes = std::max<std::size_t>(1, maxBoxes);
    std::vector<int> columnEdges;
    for (int c = 0; c <= m_columns; ++c) {
        // The last edge is cut to the target's size, so no box reaches past it.
        columnEdges.push_back(std::min(c * kTile, m_width));
    }
    std::vector<int> rowEdges;
    for (int r = 0; r <= m_rows; ++r) {
        rowEdges.push_back(std::min(r * kTile, m_height));
    }
    // There cannot be more boxes than tiles, so this limit never stops the search early.
    addBoxesOfMarkedCells(
        columnEdges, rowEdges,
        [this](int c, int r) {
            return m_tiles[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) +
                           static_cast<std::size_t>(c)] != 0;
        },
        m_tiles.size(), boxes);
    if (boxes.size() > maxBoxes) {
        // Too many: bands of whole rows of tiles, each one box around what is marked in it.
        int top = m_height;
        int bottom = 0;
        for (const PixelBox& b : boxes) {
            top = std::min(top, b.y0);
            bottom = std::max(bottom, b.y1);
        }
        const int spanRows = (bottom - top + kTile - 1) / kTile;
        // Rows per band, rounded up, then turned into pixels. Ten rows for at most 4 boxes give
        // (10 + 3) / 4 = 3 rows a band, so bands of 3, 3, 3 and 1.
        const int bandHeight = (spanRows + static_cast<int>(maxBoxes) - 1) / static_cast<int>(maxBoxes) * kTile;
        std::vector<PixelBox> bands;
        for (int y = top; y < bottom; y += bandHeight) {
            const PixelBox band{0, y, m_width, std::min(y + bandHeight, bottom)};
            PixelBox around;
            for (const PixelBox& b : boxes) {
                around = around.unitedWith(b.intersection(band));
            }
            if (!around.isEmpty()) {
                bands.push_back(around);
            }
        }
        boxes.swap(bands);
    }
    return boxes;
}

}  // namespace loom
