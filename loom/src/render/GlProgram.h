#pragma once
// The renderer's shader programs: textured quads times a premultiplied colour, or the texels
// alone (the same pixels when that colour is opaque white, for less work a pixel). Both take
// their attributes at the same locations, so one set of vertex pointers serves either.

#include <GLES2/gl2.h>

namespace loom::render {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram() = default;  // GL objects go with release() or with their context

    enum class Shading { Tinted, TexelsOnly };
    static constexpr GLuint kPositionLocation = 0;
    static constexpr GLuint kTexCoordLocation = 1;
    static constexpr GLuint kColorLocation = 2;

    // Compiles and links against the current context; false (logged) on failure.
    bool build(Shading shading = Shading::Tinted);
    void release();
    // The context is gone and took the program with it.
    void forget();
    bool isValid() const { return m_program != 0; }

    GLuint program() const { return m_program; }
    GLint positionAttribute() const { return m_position; }
    GLint texCoordAttribute() const { return m_texCoord; }
    GLint colorAttribute() const { return m_color; }
    GLint projectionUniform() const { return m_projection; }
    GLint textureUniform() const { return m_texture; }

private:
    GLuint m_program = 0;
    GLint m_position = -1;
    GLint m_texCoord = -1;
    GLint m_color = -1;
    GLint m_projection = -1;
    GLint m_texture = -1;
};

}  // namespace loom::render
