#pragma once
// Textures by key, so a picture used by many sprites is decoded once. A file's key is its
// full path as FileUtils finds it; a picture made in memory is kept under the key it is given.
//
// The cache holds a reference to each texture; pointers it answers stay valid until the
// texture is removed, and longer for whoever retains them. Game thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "loom/base/RefPtr.h"
#include "loom/platform/Texture2D.h"

namespace loom {

class Image;

class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture for the path, or a new one decoded from the file; null (logged)
    // when the file is missing or not a picture.
    Texture2D* addImage(const std::string& path);
    // The texture already under `key` if there is one (remove it first to replace it),
    // otherwise a new one made from the image.
    Texture2D* addImage(const std::string& key, const Image& image);

    // By key, or by a resource name that resolves to a cached file; null when absent.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

    // After the drawing surface was lost: every GPU name is void, so each texture forgets
    // its name and decodes its source again, then the listener (the renderer) re-uploads.
    void reloadAllTextures();
    void setReloadListener(std::function<void()> listener);

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    std::function<void()> m_reloadListener;
};

}  // namespace loom
