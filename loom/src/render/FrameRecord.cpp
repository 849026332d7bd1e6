/*
 * Records a frame as parallel lists with one entry a quad, four for vertices, and finds where two
 * such frames differ. markChanges() strips the quads equal at both ends of the two stacks, has
 * pairInOrder() match what lies between, and marks the bounds of each quad left unpaired in either
 * frame. Quads are compared through sameQuad(), whose hashes add() works out as the quad is
 * recorded.
 */
#include "render/FrameRecord.h"

#include <algorithm>
#include <cstring>

namespace loom::render {

namespace {

// Changed runs of quads are matched quad by quad up to this many pairs (a table of that many
// cells); longer ones keep only the quads that stayed in their places.
constexpr std::size_t kMaxMatchCells = 64 * 1024;

// FNV-1a over the bytes.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

// ---- the record

void FrameRecord::clear() {
    m_vertices.clear();
    m_states.clear();
    m_bounds.clear();
    m_hashes.clear();
}

// All four lists are cut at the same quad, so indices keep agreeing. Asking for more quads than
// `other` has copies the whole of it.
void FrameRecord::assignFirst(const FrameRecord& other, std::size_t quads) {
    quads = std::min(quads, other.quadCount());
    const auto q = static_cast<std::ptrdiff_t>(quads);
    m_vertices.assign(other.m_vertices.begin(), other.m_vertices.begin() + 4 * q);
    m_states.assign(other.m_states.begin(), other.m_states.begin() + q);
    m_bounds.assign(other.m_bounds.begin(), other.m_bounds.begin() + q);
    m_hashes.assign(other.m_hashes.begin(), other.m_hashes.begin() + q);
}

void FrameRecord::add(const Vertex (&corners)[4], const QuadState& state, const PixelBox& bounds) {
    m_vertices.insert(m_vertices.end(), std::begin(corners), std::end(corners));
    m_states.push_back(state);
    m_bounds.push_back(bounds);
    const ClipBox& clip = state.clip;
    // Hashed as separate words rather than as the struct, whose padding bytes may hold anything
    // and would make equal states hash differently.
    const std::uint64_t stateWords[] = {state.texture,
                                        state.upload,
                                        static_cast<std::uint64_t>(state.blend),
                                        clip.enabled ? 1u : 0u,
                                        static_cast<std::uint64_t>(clip.x),
                                        static_cast<std::uint64_t>(clip.y),
                                        static_cast<std::uint64_t>(clip.width),
                                        static_cast<std::uint64_t>(clip.height)};
    const std::uint64_t stateHash = hashBytes(stateWords, sizeof(stateWords));
    // Seeded with the state's hash, so one number covers both state and vertices.
    m_hashes.push_back(hashBytes(corners, sizeof(corners), stateHash));
}

// The hash comes first because it settles most unequal pairs; the full comparison then keeps a
// hash collision from passing for equality. Vertices are compared as bytes, so 0.0 and -0.0 count
// as different, which costs a redraw but never a stale pixel.
bool FrameRecord::sameQuad(std::size_t i, const FrameRecord& other, std::size_t j) const {
    return m_hashes[i] == other.m_hashes[j] && m_states[i] == other.m_states[j] &&
           std::memcmp(&m_vertices[i * 4], &other.m_vertices[j * 4], 4 * sizeof(Vertex)) == 0;
}

// ---- the comparison

void FrameComparison::markChanges(const FrameRecord& before, const FrameRecord& now, DamageMap& damage) {
    const std::size_t n = before.quadCount();
    const std::size_t m = now.quadCount();
    // Quads kept at the bottom and at the top of the stack are not looked at again.
    std::size_t head = 0;
    while (head < n && head < m && before.sameQuad(head, now, head)) {
        ++head;
    }
    std::size_t tail = 0;
    // Bounded by what the head left over, so no quad is counted twice. From A A to A, the head
    // takes one quad, the tail none, and one old quad remains as removed.
    while (tail < n - head && tail < m - head && before.sameQuad(n - 1 - tail, now, m - 1 - tail)) {
        ++tail;
    }
    m_sharedAtTheBottom = head;
    const std::size_t oldCount = n - head - tail;
    const std::size_t newCount = m - head - tail;
    // From A B C D to A C E D, head and tail take A and D, C is paired in the middle, and only the
    // bounds of B and E are marked.
    pairInOrder(before, now, head, oldCount, newCount);
    for (std::size_t k = 0; k < oldCount; ++k) {
        if (!m_keptBefore[k]) {
            damage.add(before.boundsOf(head + k));
        }
    }
    for (std::size_t k = 0; k < newCount; ++k) {
        if (!m_keptNow[k]) {
            damage.add(now.boundsOf(head + k));
        }
    }
}

void FrameComparison::pairInOrder(const FrameRecord& before, const FrameRecord& now, std::size_t head,
                                  std::size_t oldCount, std::size_t newCount) {
    // Any order-keeping pairing of equal quads will do; the longest common run of them costs
    // least, as the fewest quads are left unpaired.
    m_keptBefore.assign(oldCount, 0);
    m_keptNow.assign(newCount, 0);
    // When the middle is too large and its counts differ, neither branch runs: every flag stays 0
    // and all of the middle is marked. The cell limit also keeps a common run to 256 quads at
    // most, well within 16 bits.
    if (oldCount > 0 && newCount > 0 && oldCount * newCount <= kMaxMatchCells) {
        const std::size_t w = newCount + 1;
        std::vector<std::uint16_t>& run = m_matchRuns;
        // The extra row and column stay zero and stand for an exhausted side, so the lookups at i
        // + 1 and j + 1 need no test.
        run.assign((oldCount + 1) * w, 0);
        // run[i * w + j] is the longest common run of the old quads from i on and the new ones
        // from j on. Each cell needs those after it, so the table is filled from the end, which
        // lets the walk below go forwards.
        for (std::size_t i = oldCount; i-- > 0;) {
            for (std::size_t j = newCount; j-- > 0;) {
                run[i * w + j] = before.sameQuad(head + i, now, head + j)
                                     ? static_cast<std::uint16_t>(run[(i + 1) * w + j + 1] + 1)
                                     : std::max(run[(i + 1) * w + j], run[i * w + j + 1]);
            }
        }
        for (std::size_t i = 0, j = 0; i < oldCount && j < newCount;) {
            if (before.sameQuad(head + i, now, head + j)) {
                m_keptBefore[i++] = 1;
                m_keptNow[j++] = 1;
            } else if (run[(i + 1) * w + j] >= run[i * w + j + 1]) {
                // Dropping this old quad leaves at least as long a run as dropping the new one, so
                // it stays unpaired.
                ++i;
            } else {
                ++j;
            }
        }
    } else if (oldCount == newCount) {
        // Too many to match every pair: quads that stayed in their places.
        for (std::size_t k = 0; k < oldCount; ++k) {
            m_keptBefore[k] = m_keptNow[k] = before.sameQuad(head + k, now, head + k);
        }
    }
}

void FrameComparison::release() {
    // Swapped with an empty vector because clear() would keep the memory. The next comparison
    // sizes them again.
    std::vector<std::uint8_t>().swap(m_keptBefore);
    std::vector<std::uint8_t>().swap(m_keptNow);
    std::vector<std::uint16_t>().swap(m_matchRuns);
}

}  // namespace loom::render
