#include "render/GlTextures.h"

#include "loom/base/Log.h"
#include "loom/platform/Texture2D.h"

namespace loom::render {

namespace {

// Keeps a failing picture drawn every frame from filling the log.
bool firstReport(std::unordered_set<std::string>& reported, const std::string& key) {
    return reported.insert(key).second;
}

}  // namespace

GLuint GlTextures::nameFor(Texture2D* texture) {
    const std::uint32_t known = texture->getGpuName();
    if (known != 0) {
        // A name from another context (made before a surface loss nobody reported) is not ours.
        const auto it = m_owners.find(known);
        if (it != m_owners.end() && it->second.texture == texture) {
            return known;
        }
        texture->setGpuName(0);
    }
    if (!texture->hasPixels()) {
        // Uploaded before, to a surface since lost: the file gives the pixels again. One whose
        // file failed is not read again every frame.
        if (m_reported.count(texture->getKey()) != 0) {
            return 0;
        }
        texture->ensurePixels();
    }
    const int width = texture->getPixelWidth();
    const int height = texture->getPixelHeight();
    const auto& pixels = texture->getPixels();
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (firstReport(m_reported, texture->getKey())) {
            log("GlTextures: %s has no pixels to upload (%dx%d, %zu bytes)", texture->getKey().c_str(), width,
                height, pixels.size());
        }
        return 0;
    }
    return upload(texture, width, height, pixels);
}

GLuint GlTextures::upload(Texture2D* texture, int width, int height, const std::vector<std::uint8_t>& pixels) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        if (firstReport(m_reported, texture->getKey())) {
            log("GlTextures: %s is %dx%d, larger than the GPU's %d", texture->getKey().c_str(), width, height,
                maxSize);
        }
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        log("GlTextures: glGenTextures failed for %s (0x%x)", texture->getKey().c_str(), glGetError());
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // Clamp and no mipmaps: what ES 2.0 needs for pictures of any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        if (firstReport(m_reported, texture->getKey())) {
            log("GlTextures: upload of %s (%dx%d) failed (0x%x)", texture->getKey().c_str(), width, height, error);
        }
        glDeleteTextures(1, &name);
        return 0;
    }
    texture->setGpuName(name);
    ++m_uploads;
    m_owners[name] = Uploaded{texture, false, m_uploads};
    // The GPU's copy is the one that draws; a picture from a file keeps no second one.
    texture->releasePixelsAfterUpload();
    return name;
}

std::uint64_t GlTextures::uploadOf(GLuint name) const {
    const auto it = m_owners.find(name);
    return it == m_owners.end() ? 0 : it->second.upload;
}

void GlTextures::useNearestFilter(GLuint name, bool nearest) {
    const auto it = m_owners.find(name);
    if (it == m_owners.end() || it->second.nearest == nearest) {
        return;
    }
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    it->second.nearest = nearest;
}

void GlTextures::release(std::uint32_t name) {
    // Names this context never made (an older context's) must not delete a live object.
    if (m_owners.erase(name) == 0) {
        return;
    }
    const GLuint glName = name;
    glDeleteTextures(1, &glName);
}

void GlTextures::deleteAll() {
    for (const auto& [name, uploaded] : m_owners) {
        const GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
    forgetAll();
}

void GlTextures::forgetAll() {
    for (const auto& [name, uploaded] : m_owners) {
        if (uploaded.texture->getGpuName() == name) {
            uploaded.texture->setGpuName(0);
        }
    }
    m_owners.clear();
}

}  // namespace loom::render
