#pragma once
// A frame as the renderer records it (each quad's four vertices, what else decides its pixels,
// and the target pixels it may touch), and how two such frames differ: the pixels that must be
// drawn again so that a target holding the first comes to hold the second.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "loom/render/DrawContext.h"
#include "loom/render/DamageMap.h"

namespace loom::render {

struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

// A scissor box in target pixels; `enabled` false means the whole target.
struct ClipBox {
    bool enabled = false;
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
    bool operator==(const ClipBox& o) const {
        return enabled == o.enabled && (!enabled || (x == o.x && y == o.y && width == o.width && height == o.height));
    }
};

// What decides a quad's pixels besides its four vertices.
struct QuadState {
    GLuint texture;
    std::uint64_t upload;  // which upload of the texture: new texels under the same name differ
    BlendMode blend;
    ClipBox clip;
    bool operator==(const QuadState& o) const {
        return texture == o.texture && upload == o.upload && blend == o.blend && clip == o.clip;
    }
};

class FrameRecord {
public:
    void clear();
    // Becomes a copy of the first `quads` quads of `other`.
    void assignFirst(const FrameRecord& other, std::size_t quads);
    // Appends a quad drawn over every quad before it.
    void add(const Vertex (&corners)[4], const QuadState& state, const PixelBox& bounds);

    std::size_t quadCount() const { return m_states.size(); }
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const PixelBox& boundsOf(std::size_t quad) const { return m_bounds[quad]; }
    // Whether quad i of this frame gives the same pixels as quad j of `other` would in its place.
    bool sameQuad(std::size_t i, const FrameRecord& other, std::size_t j) const;

private:
    std::vector<Vertex> m_vertices;  // four a quad
    std::vector<QuadState> m_states;
    std::vector<PixelBox> m_bounds;
    std::vector<std::uint64_t> m_hashes;  // of state and vertices, to rule most pairs out cheaply
};

// Compares a frame with the one before. Quads the two share in the same order lie over a pixel
// in the same order wherever both reach, so such a pixel already holds what a whole redraw
// would give; every pixel under a quad that was added, removed, changed or moved, before or
// after, does not.
class FrameComparison {
public:
    // Marks in `damage` where `now` differs from `before`.
    void markChanges(const FrameRecord& before, const FrameRecord& now, DamageMap& damage);
    // How many quads at the bottom of the last two frames compared were the same.
    std::size_t sharedAtTheBottom() const { return m_sharedAtTheBottom; }
    // Gives its working space back.
    void release();

private:
    // Pairs the `oldCount` quads of `before` and `newCount` of `now` from `head` on, in order,
    // setting m_keptBefore and m_keptNow for those paired.
    void pairInOrder(const FrameRecord& before, const FrameRecord& now, std::size_t head, std::size_t oldCount,
                     std::size_t newCount);

    // Kept from frame to frame, so a frame allocates nothing here once they have grown.
    std::vector<std::uint8_t> m_keptBefore;
    std::vector<std::uint8_t> m_keptNow;
    std::vector<std::uint16_t> m_matchRuns;
    std::size_t m_sharedAtTheBottom = 0;
};

}  // namespace loom::render
