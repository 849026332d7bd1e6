/*
 * Compiles and links one of two fragment shaders with a shared vertex shader, and keeps the
 * program's name and locations. build() drops the old program first and stores the new one only
 * once it has linked, so after a failure isValid() is false. release() and forget() both return to
 * that empty state, but only release() calls GL.
 */
#include "render/GlProgram.h"

#include <string>

#include "loom/base/Log.h"

namespace loom::render {

namespace {

// Positions arrive in window points; u_projection holds the scale and offset into clip space.
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Texels and vertex colours are both premultiplied, so their product is too.
constexpr const char* kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Texels as they are: what the tinted program gives for a colour of (1, 1, 1, 1).
constexpr const char* kTexelsOnlyFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminating zero, which stays in the string, so callers
    // print it through c_str(). With no log the buffer is still one byte, and the text reads as
    // empty.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

// Gives 0 on failure, after logging why, and leaves no shader object behind then.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        log("GlProgram: glCreateShader failed (0x%x)", glGetError());
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("GlProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            shaderLog(shader).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlProgram::build(Shading shading) {
    // Deletes through GL, so the context that owns the old program must be current. After a lost
    // context, call forget() before building again.
    release();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragment =
        compile(GL_FRAGMENT_SHADER, shading == Shading::Tinted ? kFragmentSource : kTexelsOnlyFragmentSource);
    // Both shaders are compiled before this test, so errors in either are logged in one go. GL
    // ignores deleting shader 0, so just the one that did compile is freed.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so they must come before glLinkProgram. Left to
    // itself, the linker could number the attributes differently in each program, and the two
    // could not share vertex pointers.
    glBindAttribLocation(program, kPositionLocation, "a_position");
    glBindAttribLocation(program, kTexCoordLocation, "a_texCoord");
    glBindAttribLocation(program, kColorLocation, "a_color");
    glLinkProgram(program);
    // The program keeps what it needs; the shaders can go now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // The shaders are already marked for deletion here, so deleting the failed program frees them
    // as well.
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        log("GlProgram: program does not link: %s", text.c_str());
        glDeleteProgram(program);
        return false;
    }
    // From here on isValid() holds, and release() has something to delete.
    m_program = program;
    m_position = glGetAttribLocation(program, "a_position");
    m_texCoord = glGetAttribLocation(program, "a_texCoord");
    // May be -1 for the texels-only program: its fragment shader never reads v_color, so the
    // linker is free to drop the attribute. Check it before enabling an array with it.
    m_color = glGetAttribLocation(program, "a_color");
    m_projection = glGetUniformLocation(program, "u_projection");
    m_texture = glGetUniformLocation(program, "u_texture");
    return true;
}

// Can be called repeatedly, as forget() zeroes the name after the first time.
void GlProgram::release() {
    if (m_program != 0) {
        glDeleteProgram(m_program);
    }
    forget();
}

void GlProgram::forget() {
    m_program = 0;
    // -1 is GL's own answer for a name it does not find, and setting a uniform at -1 is silently
    // ignored.
    m_position = m_texCoord = m_color = m_projection = m_texture = -1;
}

}  // namespace loom::render
