#pragma once
// Textures by key, so a picture used by many sprites is decoded once. A file's key is its
// full path as FileUtils finds it; a picture made in memory is kept under the key it is given.
//
// The cache holds a reference to each texture. Whoever draws a picture holds it too (a sprite,
// a label, a particle system), so a texture the cache alone holds is one nothing uses: the
// director lets those go after each scene change. A pointer the cache answers therefore stays
// valid only until the texture is removed or, unless someone retains it, the next scene
// change. Game thread only.
//
// A PNG file is decoded on the picture loader's threads: addImage answers at once with a
// texture of the size the file's header gives, whose pixels follow (taken when first needed,
// waiting for the decode if it is not done by then). A scene can so be built while its pictures
// are decoded, and the director starts its hand-over once they are (see Director).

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

    // Some picture added is still being decoded. Takes the pictures whose decode is done.
    bool isLoading() const;
    // Returns once every picture added is decoded (and taken).
    void finishLoading() const;
    // While held, the loader begins no decode of its own: pictures stay in the making until
    // they are needed or finished. For tests.
    static void holdDecodingForTests(bool hold);

    // By key, or by a resource name that resolves to a cached file; null when absent.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Lets go of every texture nobody but the cache holds; answers how many went. A picture
    // that is needed again later is decoded again.
    std::size_t removeUnusedTextures();
    std::size_t getTextureCount() const { return m_textures.size(); }

    // After the drawing surface was lost: every GPU name is void, so each texture forgets
    // its name, and a picture from a file its pixels too (its next upload decodes the file
    // again, one picture at a time); then the listener (the renderer) is told.
    void reloadAllTextures();
    void setReloadListener(std::function<void()> listener);

private:
    TextureCache();

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    std::function<void()> m_reloadListener;
};

}  // namespace loom
