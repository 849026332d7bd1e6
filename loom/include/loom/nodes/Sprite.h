#pragma once
// A picture on screen: a texture (or a rectangle of one), tinted by the node's colour and
// faded by its opacity, optionally mirrored. Its content size is the texture's pixel size
// divided by the content scale factor.

#include <string>

#include "loom/actions/ActionTargets.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Node.h"
#include "loom/render/DrawContext.h"

namespace loom {

class Texture2D;

class Sprite : public Node, public FlipXTarget, public FrameDisplay {
public:
    // Null (logged) when the picture cannot be found or decoded.
    static Sprite* create(const std::string& path);
    static Sprite* createWithTexture(Texture2D* texture);
    // A sprite with no picture yet; it draws nothing until it gets a texture.
    static Sprite* create();
    bool init() override;
    bool init(const std::string& path);
    bool init(Texture2D* texture);

    // Swaps the picture; the content size follows the new texture. A path that cannot be
    // loaded leaves the sprite as it was and answers false.
    void setTexture(Texture2D* texture);
    bool setTexture(const std::string& path);
    Texture2D* getTexture() const { return m_texture.get(); }
    // The part of the texture shown, in points from its bottom-left corner; the whole
    // texture unless set.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setFlipX(bool flip) override { m_flipX = flip; }
    bool isFlipX() const override { return m_flipX; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(DrawContext& context, const AffineTransform& transform, float opacity) override;

    // Frame animation: a frame is a picture path.
    void showFrame(const std::string& path) override { setTexture(path); }
    std::string currentFrame() const override { return m_texturePath; }

    Sprite();

protected:
    RefPtr<Texture2D> m_texture;
    std::string m_texturePath;  // the path the picture was named by; empty for one made in memory
    Rect m_textureRect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace loom
