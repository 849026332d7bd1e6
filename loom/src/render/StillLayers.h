#pragma once
// The bottom layers of a frame, while they stay the same frame after frame, drawn once into a
// picture of the target's size. A frame that redraws much of the screen then copies that picture
// texel for pixel (unblended, nearest: the very bytes those layers gave) where it redraws, draws
// those layers again only where one of them has changed since the picture was made, and draws
// what lies above them. A backdrop and a dressed character under stars that fill the screen cost
// one plain copy a frame, and a blink of the eyes only the few pixels around them, instead of
// every layer blended and filtered again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "loom/render/DamageMap.h"
#include "render/FrameRecord.h"
#include "render/OffscreenTarget.h"

namespace loom::render {

class StillLayers {
public:
    // Called for a frame compared with the one before, with the frame's context current. Answers
    // how many bottom quads to draw into the picture now (0: keep it as it is; call built()
    // once they are drawn). A picture unused for long is let go here.
    // A frame that does not redraw much makes a picture only when the last frame was exactly its
    // still bottom quads and `canCopyLastFrame` says the target's pixels can be copied into it.
    std::size_t plan(const FrameRecord& frame, const FrameRecord& previous, bool redrawsMuch, bool canCopyLastFrame,
                     int width, int height);
    void built(const FrameRecord& frame, std::size_t quads);
    // The quads plan() answered are exactly the last frame, whose pixels the target holds: the
    // picture can be copied from it.
    bool takesLastFrame() const { return m_takesLastFrame; }
    // The mapping from points to pixels changed: nothing in the picture holds.
    void forget();

    // This frame's bottom quads that the picture stands for; 0 when it holds nothing this frame
    // can use. A quad shown or hidden among them since the picture was made (eyes that blink)
    // makes them one more or fewer than the picture's own.
    std::size_t quads() const { return m_split; }
    // Where this frame's bottom quads differ from the picture's: there they are drawn again.
    const std::vector<PixelBox>& stale() const { return m_stale; }
    // Made on first use, of the given size.
    bool ensureTarget(int width, int height);
    const OffscreenTarget& target() const { return m_target; }
    // Gives its memory back (with the context alive, or only forgetting the GL objects).
    void release(bool contextAlive);

private:
    // Sets m_split and marks m_stale; false when too much changed for the picture to be worth
    // copying.
    bool markStale(const FrameRecord& frame, int width, int height);
    // How many quads up from the top of the picture's and the frame's first `split` quads are
    // the same, down to `bottom`.
    std::size_t sameFromTheTop(const FrameRecord& frame, std::size_t split, std::size_t bottom) const;
    // The bottom quads of `frame` that have stayed nearly still since `previous`.
    struct StillRun {
        std::size_t quads = 0;
        bool unchanged = true;  // none of them moved at all
    };
    static StillRun stillBottom(const FrameRecord& frame, const FrameRecord& previous, std::int64_t screen);

    OffscreenTarget m_target;
    FrameRecord m_record;  // the quads the picture was drawn from
    std::size_t m_quads = 0;
    std::size_t m_split = 0;
    bool m_takesLastFrame = false;
    DamageMap m_staleMap;
    std::vector<PixelBox> m_stale;
    int m_framesUnused = 0;
};

}  // namespace loom::render
