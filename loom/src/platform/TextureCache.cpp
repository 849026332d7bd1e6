#include "loom/platform/TextureCache.h"

#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "PictureLoader.h"
#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Image.h"

namespace loom {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
#if defined(__GLIBC__)
    // Pictures are large blocks that come and go with scenes. glibc's own threshold for giving a
    // block its own mapping rises to the size of any such block once freed, after which pictures
    // land in the heap and their pages stay behind in its gaps; a fixed threshold keeps each in a
    // mapping of its own, returned whole when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: no path given");
        return nullptr;
    }
    if (Texture2D* cached = textureForKey(path)) {
        return cached;
    }
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    // Reading through FileUtils logs a missing file (and notifies while that is on).
    auto data = FileUtils::getInstance().getFileData(fullPath.empty() ? path : fullPath);
    if (!data) {
        log("TextureCache: no texture for %s", path.c_str());
        return nullptr;
    }
    RefPtr<Texture2D> texture;
    int width = 0;
    int height = 0;
    if (Image::pngSize(*data, width, height)) {
        // Decoded on the loader; the texture's size is the header's until the pixels follow.
        texture = Texture2D::createLoading(fullPath, fullPath, width, height,
                                           PictureLoader::shared().decode(std::move(*data)));
    } else {
        Image image;
        if (!image.initWithImageData(*data)) {
            log("TextureCache: %s is not a picture that can be decoded", fullPath.c_str());
            return nullptr;
        }
        texture = Texture2D::create(image, fullPath, fullPath);
    }
    if (!texture) {
        return nullptr;
    }
    m_textures[fullPath] = texture;
    return texture.get();
}

bool TextureCache::isLoading() const {
    for (const auto& [key, texture] : m_textures) {
        if (!texture->isLoading()) {
            continue;
        }
        if (!texture->isLoaded()) {
            return true;
        }
        texture->finishLoading();  // done: only taken, no wait
    }
    return false;
}

void TextureCache::holdDecodingForTests(bool hold) { PictureLoader::shared().holdWorkers(hold); }

void TextureCache::finishLoading() const {
    for (const auto& [key, texture] : m_textures) {
        texture->finishLoading();
    }
}

Texture2D* TextureCache::addImage(const std::string& key, const Image& image) {
    if (Texture2D* cached = textureForKey(key)) {
        return cached;
    }
    RefPtr<Texture2D> texture = Texture2D::create(image, key);
    if (!texture) {
        log("TextureCache: cannot make a texture for %s", key.c_str());
        return nullptr;
    }
    m_textures[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (const auto it = m_textures.find(key); it != m_textures.end()) {
        return it->second.get();
    }
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(key);
    if (!fullPath.empty() && fullPath != key) {
        if (const auto it = m_textures.find(fullPath); it != m_textures.end()) {
            return it->second.get();
        }
    }
    return nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second.get() == texture) {
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture2D* texture = textureForKey(key)) {
        removeTexture(texture);
    }
}

void TextureCache::removeAllTextures() {
    // Released outside the map, in case a texture's release reaches back into the cache.
    std::map<std::string, RefPtr<Texture2D>> doomed;
    doomed.swap(m_textures);
}

std::size_t TextureCache::removeUnusedTextures() {
    // Released outside the map, in case a texture's release reaches back into the cache.
    std::vector<RefPtr<Texture2D>> doomed;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            doomed.push_back(std::move(it->second));
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    const std::size_t released = doomed.size();
    doomed.clear();
#if defined(__GLIBC__)
    if (released > 0) {
        // Hands back the free pages inside glibc's heaps too (what a scene's smaller blocks left).
        malloc_trim(0);
    }
#endif
    return released;
}

void TextureCache::reloadAllTextures() {
    for (const auto& [key, texture] : m_textures) {
        texture->setGpuName(0);
        texture->forgetPixelsOfFile();
    }
    if (m_reloadListener) {
        m_reloadListener();
    }
}

void TextureCache::setReloadListener(std::function<void()> listener) { m_reloadListener = std::move(listener); }

}  // namespace loom
