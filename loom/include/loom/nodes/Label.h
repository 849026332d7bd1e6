#pragma once
// Text drawn from a TrueType font: a font file by resource name ("fonts/Roboto-Bold.ttf") or
// a system font by name ("Arial"). An unknown name or a missing file falls back to a plain
// sans-serif face (logged once per name).
//
// The glyphs are rasterised white at the font size times the content scale factor, so text
// is sharp on dense screens, and tinted by the node's colour when drawn. The text is
// rasterised again only when the text or its style changes. With a box (dimensions), lines
// wrap at spaces to the box width and the text is placed in the box by the alignments; the
// content size is then the box, otherwise the text's own extent. A box of width w and
// height 0 wraps at w and is as tall as the text.

#include <cstdint>
#include <string>

#include "loom/base/RefPtr.h"
#include "loom/nodes/Node.h"

namespace loom {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Center,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* create();
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    // UTF-8; invalid bytes show as the replacement character.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    // Points.
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // The white glyphs (null for empty text), and how often they were rasterised.
    Texture2D* getTexture() const { return m_texture.get(); }
    std::uint64_t getRenderCount() const { return m_renderCount; }
    // Where the text block sits in the node's space (inside the box when there is one).
    const Rect& getTextRect() const { return m_textRect; }

    void draw(DrawContext& context, const AffineTransform& transform, float opacity) override;

    Label() = default;

protected:
    ~Label() override;
    void render();
    void releaseTexture();

    std::string m_text;
    std::string m_fontName = "Arial";
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Center;
    TextVAlignment m_vAlignment = TextVAlignment::Top;

    RefPtr<Texture2D> m_texture;
    std::string m_textureKey;
    Rect m_textRect;     // the block's placement, before cutting to the box
    Rect m_shownRect;    // the part of it inside the box
    Rect m_shownUv;      // that part in texture units, v downward
    std::uint64_t m_renderCount = 0;
    bool m_initialised = false;
};

}  // namespace loom
