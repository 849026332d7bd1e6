#pragma once
// A framebuffer object with an RGBA8 colour buffer: where frames are drawn before they are
// read back (and, for a window, before they are shown).

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace loom::render {

class OffscreenTarget {
public:
    // `sampleable` backs the colour with a texture that can be drawn; otherwise a renderbuffer.
    bool create(int width, int height, bool sampleable);
    // Deletes the GL objects when the context lives, else only forgets them.
    void release(bool contextAlive);

    GLuint framebuffer() const { return m_framebuffer; }
    GLuint colorTexture() const { return m_colorTexture; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // RGBA rows top to bottom (GL reads bottom row first).
    bool read(std::vector<std::uint8_t>& rgba) const;

private:
    GLuint m_framebuffer = 0;
    GLuint m_colorBuffer = 0;
    GLuint m_colorTexture = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace loom::render
