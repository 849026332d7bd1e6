/*
 * Makes, reads back and frees one framebuffer with a single colour attachment, either a texture or
 * a renderbuffer. A failed create() leaves every name and size at zero, and read() takes a zero
 * framebuffer name to mean there is nothing to read. Everything but release(false) makes GL calls
 * and needs the context current. A successful create() or read() leaves this framebuffer bound, so
 * code drawing elsewhere afterwards has to bind its own.
 */
#include "render/OffscreenTarget.h"

#include <GLES2/gl2ext.h>

#include <cstring>
#include <vector>

#include "loom/base/Log.h"
#include "render/ExtensionList.h"

namespace loom::render {

namespace {

bool hasExtension(const char* name) {
    return extensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

}  // namespace

bool OffscreenTarget::create(int width, int height, bool sampleable) {
    release(true);
    if (width <= 0 || height <= 0) {
        log("OffscreenTarget: bad size %dx%d", width, height);
        return false;
    }
    // This limit is the renderbuffer's; a texture past its own limit makes glTexImage2D raise an
    // error, caught by the check at the end.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        log("OffscreenTarget: %dx%d is larger than the GPU's %d", width, height, maxSize);
        return false;
    }
    // GL holds error flags until they are read: old ones left here would make a good target look
    // failed.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // A texture of GL_RGBA bytes is 8 bits a channel everywhere; a renderbuffer needs the extension.
    if (sampleable || !hasExtension("GL_OES_rgb8_rgba8")) {
        glGenTextures(1, &m_colorTexture);
        glBindTexture(GL_TEXTURE_2D, m_colorTexture);
        // ES 2 samples a texture whose sides are not powers of two only with clamped edges and a
        // filter without mipmaps; the default minifying filter uses them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
    } else {
        glGenRenderbuffers(1, &m_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum error = glGetError();
    if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
        log("OffscreenTarget: framebuffer %dx%d incomplete (status 0x%x, GL error 0x%x)", width, height, status,
            error);
        release(true);
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void OffscreenTarget::release(bool contextAlive) {
    if (contextAlive) {
        if (m_framebuffer != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_framebuffer);
        }
        if (m_colorBuffer != 0) {
            glDeleteRenderbuffers(1, &m_colorBuffer);
        }
        if (m_colorTexture != 0) {
            glDeleteTextures(1, &m_colorTexture);
        }
    }
    // Zeroed names make a second release harmless.
    m_framebuffer = m_colorBuffer = m_colorTexture = 0;
    m_width = m_height = 0;
}

bool OffscreenTarget::read(std::vector<std::uint8_t>& rgba) const {
    if (m_framebuffer == 0) {
        return false;
    }
    // Widened before multiplying, so large sizes do not overflow int: 1920x1080 gives 7680 bytes a
    // row, 8294400 in all.
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    // One buffer, turned the right way up in place: a frame is megabytes, and each fresh
    // buffer costs its page faults as well as its copy.
    rgba.resize(rowBytes * static_cast<std::size_t>(m_height));
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // An alignment of 8 set elsewhere would pad a 3 pixel row from 12 bytes to 16 and write past
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("OffscreenTarget: glReadPixels of %dx%d failed (0x%x)", m_width, m_height, error);
        return false;
    }
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from both ends inwards: of 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = rgba.data() + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* lower = rgba.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    return true;
}

}  // namespace loom::render
