#pragma once
// Which parts of a frame changed since the last one, as a few boxes to redraw.
//
// Boxes are marked on a grid of square tiles; the marked tiles come back as at most a given
// number of boxes that together cover every marked tile (and so every marked pixel). Few boxes
// keep the draw calls few; tiles keep the merging cheap whatever the number of marks.

#include <cstdint>
#include <functional>
#include <vector>

namespace loom {

// Target pixels, x0 and y0 inside, x1 and y1 just outside; empty when either side is <= 0.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const {
        return isEmpty() ? 0 : static_cast<std::int64_t>(x1 - x0) * static_cast<std::int64_t>(y1 - y0);
    }
    PixelBox intersection(const PixelBox& o) const;
    bool intersects(const PixelBox& o) const { return !intersection(o).isEmpty(); }
    // The smallest box holding both (an empty one adds nothing).
    PixelBox unitedWith(const PixelBox& o) const;
    bool operator==(const PixelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

// Boxes over the marked cells of a grid: one per run of marked cells along a row, grown into the
// next row while a run there spans the same pixels. Cell (c, r) covers the pixels between
// columnEdges[c] and columnEdges[c + 1] across and between rowEdges[r] and rowEdges[r + 1] up
// (edges in either order, so a mirrored grid will do). The boxes never overlap. Appends to
// `boxes`, and stops once it has appended more than `limit`. Answers whether a cell it looked at
// was unmarked.
bool addBoxesOfMarkedCells(const std::vector<int>& columnEdges, const std::vector<int>& rowEdges,
                           const std::function<bool(int column, int row)>& marked, std::size_t limit,
                           std::vector<PixelBox>& boxes);

class DamageMap {
public:
    static constexpr int kTile = 32;

    // Forgets every mark; the area is width x height pixels.
    void reset(int width, int height);
    // Marks the tiles the box touches (the part inside the area).
    void add(const PixelBox& box);
    // Marks the whole area.
    void addAll();
    bool isEmpty() const { return m_marked == 0; }
    bool isAll() const { return m_marked == m_tiles.size(); }

    // At most `maxBoxes` (>= 1) boxes, clipped to the area, covering every marked tile; none
    // overlaps another. Empty when nothing is marked.
    std::vector<PixelBox> boxes(std::size_t maxBoxes) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_tiles;
    std::size_t m_marked = 0;
};

}  // namespace loom
