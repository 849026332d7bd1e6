#include "render/PresentHistory.h"

namespace loom::render {

namespace {

// Surfaces come in at most three buffers or so; older ages are copied whole.
constexpr std::size_t kAgesKept = 4;
constexpr std::size_t kMaxCopyBoxes = 8;

}  // namespace

void PresentHistory::frameDrawn(bool whole, const std::vector<PixelBox>& boxes) {
    if (whole) {
        m_sinceLastPresent.whole = true;
        m_sinceLastPresent.boxes.clear();
    } else if (!m_sinceLastPresent.whole) {
        m_sinceLastPresent.boxes.insert(m_sinceLastPresent.boxes.end(), boxes.begin(), boxes.end());
    }
}

std::vector<PixelBox> PresentHistory::boxesToPresent(const SurfaceMemory& memory, int width, int height) {
    // Presents whose drawing the surface lacks: this one's, and with an age of N the N - 1 before.
    std::size_t lacking = 0;  // 0: all of it
    if (memory.keeps == SurfaceMemory::Keeps::Everything) {
        lacking = 1;
    } else if (memory.keeps == SurfaceMemory::Keeps::Age && memory.age > 0 &&
               static_cast<std::size_t>(memory.age) <= m_presented.size() + 1) {
        lacking = static_cast<std::size_t>(memory.age);
    }
    m_union.reset(width, height);
    bool whole = lacking == 0 || m_sinceLastPresent.whole;
    for (std::size_t i = 0; !whole && i + 1 < lacking; ++i) {
        whole = m_presented[i].whole;
    }
    if (whole) {
        m_union.addAll();
    } else {
        for (const PixelBox& box : m_sinceLastPresent.boxes) {
            m_union.add(box);
        }
        for (std::size_t i = 0; i + 1 < lacking; ++i) {
            for (const PixelBox& box : m_presented[i].boxes) {
                m_union.add(box);
            }
        }
    }
    m_presented.push_front(std::move(m_sinceLastPresent));
    if (m_presented.size() > kAgesKept) {
        m_presented.pop_back();
    }
    m_sinceLastPresent = Drawn{};
    if (whole) {
        return {PixelBox{0, 0, width, height}};
    }
    return m_union.boxes(kMaxCopyBoxes);
}

void PresentHistory::forget() {
    m_sinceLastPresent = Drawn{true, {}};
    m_presented.clear();
}

}  // namespace loom::render
