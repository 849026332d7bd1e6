#pragma once
// The GPU side of textures: uploads a texture's pixels the first time it is drawn (after which
// a picture from a file lets its own copy go) and frees the GPU copy when the texture dies or
// the context goes away.
//
// Every name handed out is remembered with its texture, so that a lost context can make each
// living texture forget a name that no longer means anything (also textures outside the cache).

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace loom {
class Texture2D;
}

namespace loom::render {

class GlTextures {
public:
    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture's GL name, uploading its pixels first when it has none; 0 (logged once per
    // texture) when it has no pixels or the upload fails.
    GLuint nameFor(Texture2D* texture);
    // A texture died holding `name`; the context that made it is current.
    void release(std::uint32_t name);
    // Deletes every GL texture (context current) and makes each texture forget its name.
    void deleteAll();
    // The context is gone: nothing is deleted, every texture forgets its name.
    void forgetAll();

    // Makes `name`, which must be bound, sample its nearest texel (else a linear mix of four);
    // changes the GL state only when it differs. Names not made here are left alone.
    void useNearestFilter(GLuint name, bool nearest);

    // Which upload `name` holds now: a name freed and made again for other pixels gets a new
    // one, so a frame can tell the two apart. 0 for names not made here.
    std::uint64_t uploadOf(GLuint name) const;

    std::size_t uploadedCount() const { return m_owners.size(); }
    std::uint64_t uploadsSoFar() const { return m_uploads; }

private:
    // Makes a GL texture of the pixels and hands it to `texture`; 0 (logged once) on failure.
    GLuint upload(Texture2D* texture, int width, int height, const std::vector<std::uint8_t>& pixels);
    struct Uploaded {
        Texture2D* texture;
        bool nearest;
        std::uint64_t upload;
    };
    std::unordered_map<std::uint32_t, Uploaded> m_owners;
    std::uint64_t m_uploads = 0;
    // Keys whose upload failed, so a picture drawn every frame is reported once.
    std::unordered_set<std::string> m_reported;
};

}  // namespace loom::render
