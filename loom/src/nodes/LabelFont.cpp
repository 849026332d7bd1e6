/*
 * Turns a string into an 8-bit coverage bitmap with FreeType. A font name is resolved to a file,
 * the file's face is loaded once and kept for the process, the text is split into lines, and the
 * glyphs are drawn line by line into one buffer. Advances and widths are in 26.6 fixed point, 64
 * units to a pixel, until they are turned into pixel positions. The faces are shared, so the pixel
 * size has to be set on the face before its glyphs are loaded.
 */
#include "LabelFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Image.h"

namespace loom {

namespace {

const char* const kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLiberation = "/usr/share/fonts/truetype/liberation2/";

// std::tolower requires a value that fits unsigned char, so the lambda takes its argument as one;
// a negative char would be undefined behaviour.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A slash anywhere or a known extension in any letter case makes the name a file; anything else is
// looked up as a system font name.
bool isFontFileName(const std::string& name) {
    const std::string l = lower(name);
    return name.find('/') != std::string::npos || endsWith(l, ".ttf") || endsWith(l, ".otf") || endsWith(l, ".ttc");
}

// Matches without regard to case and returns an empty string for a name not in the table. The path
// returned has not been checked for existence.
std::string systemFontFile(const std::string& name) {
    static const std::map<std::string, std::string> kFaces = {
        {"arial", "LiberationSans-Regular.ttf"},
        {"helvetica", "LiberationSans-Regular.ttf"},
        {"arial bold", "LiberationSans-Bold.ttf"},
        {"arial-boldmt", "LiberationSans-Bold.ttf"},
        {"helvetica-bold", "LiberationSans-Bold.ttf"},
        {"times new roman", "LiberationSerif-Regular.ttf"},
        {"courier new", "LiberationMono-Regular.ttf"},
    };
    const auto it = kFaces.find(lower(name));
    return it == kFaces.end() ? std::string() : std::string(kLiberation) + it->second;
}

// Each unusable name is reported once, not on every rasterisation.
void logFallbackOnce(const std::string& name, const char* why) {
    static std::set<std::string> reported;
    // insert() reports whether the name was new, so one call both tests and records it. The key is
    // the name alone, so a second reason for the same name is not logged.
    if (reported.insert(name).second) {
        log("Label: font \"%s\" %s; using \"%s\"", name.c_str(), why, kFallbackFont);
    }
}

// Owns the FreeType library and every face opened through it. Callers borrow the FT_Face and must
// not free it.
class FontLibrary {
public:
    static FontLibrary& instance() {
        static FontLibrary library;
        return library;
    }

    // A face for the file, loaded once and kept; null when FreeType cannot open it.
    FT_Face faceFor(const std::string& path) {
        if (m_library == nullptr) {
            return nullptr;
        }
        const auto it = m_faces.find(path);
        if (it != m_faces.end()) {
            return it->second->face;
        }
        // The entry lives on the heap, so the bytes that FreeType reads stay in place when its
        // owner moves into the map.
        auto entry = std::make_unique<Entry>();
        std::optional<std::vector<std::uint8_t>> bytes = FileUtils::readPathQuietly(path);
        FT_Face face = nullptr;
        if (bytes && !bytes->empty()) {
            entry->bytes = std::move(*bytes);
            if (FT_New_Memory_Face(m_library, entry->bytes.data(), static_cast<FT_Long>(entry->bytes.size()), 0,
                                   &face) != 0) {
                face = nullptr;
            }
        }
        entry->face = face;
        if (face == nullptr) {
            log("Label: FreeType cannot open \"%s\"", path.c_str());
        }
        // Failures are kept too, so a broken file is not read again for every label.
        FT_Face answer = entry->face;
        m_faces.emplace(path, std::move(entry));
        return answer;
    }

private:
    struct Entry {
        std::vector<std::uint8_t> bytes;  // FreeType reads the face from here
        FT_Face face = nullptr;
        // The destructor body runs before the members are destroyed, so the bytes are still there
        // while FreeType closes the face.
        ~Entry() {
            if (face != nullptr) {
                FT_Done_Face(face);
            }
        }
    };

    FontLibrary() {
        if (FT_Init_FreeType(&m_library) != 0) {
            m_library = nullptr;
            log("Label: FreeType does not start; labels draw nothing");
        }
    }
    ~FontLibrary() {
        // Faces must go before the library: FT_Done_FreeType destroys the faces still open, and
        // the entries would then free them a second time.
        m_faces.clear();
        if (m_library != nullptr) {
            FT_Done_FreeType(m_library);
        }
    }

    FT_Library m_library = nullptr;
    std::map<std::string, std::unique_ptr<Entry>> m_faces;
};

// One rendered character. left and top place the bitmap relative to the pen and the baseline, with
// top counted upwards. A glyph without a bitmap, such as a space, still moves the pen by its
// advance.
struct Glyph {
    FT_UInt index = 0;
    FT_Pos advance = 0;  // 26.6
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> bitmap;
};

// Caches glyphs at the pixel size the face has when they are first asked for. It must therefore be
// created after the size is set and dropped before the size changes.
class GlyphSet {
public:
    explicit GlyphSet(FT_Face face) : m_face(face) {}

    // The reference stays valid while more glyphs are added, because rehashing an unordered_map
    // does not move its elements. A glyph that fails to load is cached as well, with no advance
    // and no bitmap.
    const Glyph& get(char32_t c) {
        const auto it = m_glyphs.find(c);
        if (it != m_glyphs.end()) {
            return it->second;
        }
        Glyph glyph;
        glyph.index = FT_Get_Char_Index(m_face, c);
        if (FT_Load_Glyph(m_face, glyph.index, FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot slot = m_face->glyph;
            glyph.advance = slot->advance.x;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            // The slot belongs to the face and is overwritten by the next load, so the pixels are
            // copied out. Bitmaps that are not 8-bit grey are left out, though their advance is
            // kept.
            const FT_Bitmap& bitmap = slot->bitmap;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
                glyph.width = static_cast<int>(bitmap.width);
                glyph.rows = static_cast<int>(bitmap.rows);
                glyph.bitmap.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
                for (int y = 0; y < glyph.rows; ++y) {
                    // Rows are pitch bytes apart, which may be more than the width, so they are
                    // copied one by one into a tight buffer.
                    const std::uint8_t* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                    std::copy(row, row + glyph.width, glyph.bitmap.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
                }
            }
        }
        return m_glyphs.emplace(c, std::move(glyph)).first->second;
    }

    FT_Pos kerning(FT_UInt left, FT_UInt right) const {
        // Index 0 stands for the start of a line or a character the font lacks; neither is kerned.
        if (left == 0 || right == 0 || !FT_HAS_KERNING(m_face)) {
            return 0;
        }
        FT_Vector delta{};
        return FT_Get_Kerning(m_face, left, right, FT_KERNING_DEFAULT, &delta) == 0 ? delta.x : 0;
    }

private:
    FT_Face m_face;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

struct Line {
    std::u32string text;
    FT_Pos width = 0;  // 26.6, without trailing spaces
};

FT_Pos measure(GlyphSet& glyphs, const std::u32string& text) {
    FT_Pos pen = 0;
    // Pen position after the last character that is not a space. Trailing spaces therefore do not
    // shift centred or right-aligned lines.
    FT_Pos inked = 0;
    FT_UInt previous = 0;
    for (const char32_t c : text) {
        const Glyph& g = glyphs.get(c);
        pen += glyphs.kerning(previous, g.index) + g.advance;
        previous = g.index;
        if (c != U' ') {
            inked = pen;
        }
    }
    return inked;
}

// Greedy: a line breaks after its last space that keeps it within the width, or inside a
// word too long for a line of its own.
std::vector<Line> wrap(GlyphSet& glyphs, const std::u32string& text, int wrapWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (;;) {
        // Without a further newline, find() gives npos and min() turns it into the end of the
        // text. Text that ends in a newline gets an empty last line.
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string paragraph = text.substr(start, end - start);
        if (wrapWidth <= 0) {
            lines.push_back({paragraph, measure(glyphs, paragraph)});
        } else {
            // The limit is brought to 26.6 units: 100 pixels become 6400.
            const FT_Pos limit = static_cast<FT_Pos>(wrapWidth) * 64;
            while (true) {
                std::size_t fit = 0;
                std::size_t lastBreak = std::u32string::npos;
                FT_Pos pen = 0;
                FT_UInt previous = 0;
                for (; fit < paragraph.size(); ++fit) {
                    const Glyph& g = glyphs.get(paragraph[fit]);
                    const FT_Pos next = pen + glyphs.kerning(previous, g.index) + g.advance;
                    // A space never overflows the line, so spaces may hang past the limit. The
                    // test for fit > 0 puts at least one character on a line even if it is wider
                    // than the limit, which keeps the loop moving forward.
                    if (paragraph[fit] == U' ') {
                        lastBreak = fit;
                    } else if (next > limit && fit > 0) {
                        break;
                    }
                    pen = next;
                    previous = g.index;
                }
                if (fit >= paragraph.size()) {
                    lines.push_back({paragraph, measure(glyphs, paragraph)});
                    break;
                }
                // With 10 pixels per character and a width of 45, "aa bbb" overflows at its fifth
                // character and is cut at the space, giving "aa" and "bbb". "abcdef" has no space
                // and is cut where it overflows, into "abcd" and "ef".
                const std::size_t cut = lastBreak != std::u32string::npos ? lastBreak : fit;
                std::u32string head = paragraph.substr(0, cut);
                lines.push_back({head, measure(glyphs, head)});
                std::size_t rest = cut;
                // The spaces at the break are dropped, so the next line does not start indented.
                while (rest < paragraph.size() && paragraph[rest] == U' ') {
                    ++rest;
                }
                paragraph.erase(0, rest);
                if (paragraph.empty()) {
                    break;
                }
            }
        }
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Font files are looked up through FileUtils, known system names through the table and an
// existence check. Whatever fails falls back to kFallbackFont, and an empty result means that not
// even that file exists.
std::string resolveFontPath(const std::string& fontName) {
    FileUtils& files = FileUtils::getInstance();
    if (isFontFileName(fontName)) {
        const std::string path = files.fullPathForFilename(fontName);
        if (!path.empty()) {
            return path;
        }
        logFallbackOnce(fontName, "is not a file under the resources");
    } else {
        const std::string path = systemFontFile(fontName);
        if (!path.empty() && files.isFileExist(path)) {
            return path;
        }
        logFallbackOnce(fontName, path.empty() ? "is not a known system font" : "is not installed");
    }
    return files.isFileExist(kFallbackFont) ? kFallbackFont : std::string();
}

RasterisedText rasteriseText(const std::string& fontName, const std::u32string& text, int pixelSize,
                             int wrapWidth, TextHAlignment alignment) {
    RasterisedText out;
    // Every early return yields an empty bitmap, which the label treats as nothing to draw.
    if (text.empty() || pixelSize <= 0) {
        return out;
    }
    const std::string path = resolveFontPath(fontName);
    FT_Face face = path.empty() ? nullptr : FontLibrary::instance().faceFor(path);
    if (face == nullptr || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return out;
    }
    GlyphSet glyphs(face);
    const std::vector<Line> lines = wrap(glyphs, text, wrapWidth);
    // Metrics are rounded up to whole pixels: 6432 units, or 100.5 pixels, give 101.
    const int lineHeight = static_cast<int>((face->size->metrics.height + 63) / 64);
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) / 64);
    FT_Pos widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    // Both sides are capped at the largest image side; pixels that fall outside are skipped while
    // drawing.
    out.width = std::min(static_cast<int>((widest + 63) / 64), Image::kMaxSide);
    out.height = std::min(lineHeight * static_cast<int>(lines.size()), Image::kMaxSide);
    if (out.width <= 0 || out.height <= 0) {
        // Text made only of spaces has width 0. A fresh result is returned so that the height
        // already set does not leak out.
        return RasterisedText{};
    }
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        FT_Pos pen = 0;
        // Lines are aligned against the widest line, not the wrap width; the label places the
        // whole block in its box. With a widest line of 6400 units, a centred line of 3200 starts
        // at 1600, or 25 pixels.
        switch (alignment) {
            case TextHAlignment::Left: break;
            case TextHAlignment::Center: pen = (widest - line.width) / 2; break;
            case TextHAlignment::Right: pen = widest - line.width; break;
        }
        // Row 0 is the top of the bitmap. With a line height of 14 and an ascender of 11, the
        // third line has its baseline at row 39.
        const int baseline = static_cast<int>(n) * lineHeight + ascender;
        FT_UInt previous = 0;
        for (const char32_t c : line.text) {
            const Glyph& g = glyphs.get(c);
            // Must add kerning and advance just as measure() does, or the drawn lines would not
            // match their measured widths.
            pen += glyphs.kerning(previous, g.index);
            previous = g.index;
            const int x0 = static_cast<int>(pen / 64) + g.left;
            const int y0 = baseline - g.top;
            for (int y = 0; y < g.rows; ++y) {
                const int ty = y0 + y;
                if (ty < 0 || ty >= out.height) {
                    continue;
                }
                for (int x = 0; x < g.width; ++x) {
                    const int tx = x0 + x;
                    if (tx < 0 || tx >= out.width) {
                        continue;
                    }
                    std::uint8_t& dst = out.coverage[static_cast<std::size_t>(ty) * out.width + tx];
                    // Taking the maximum keeps the transparent margin of one glyph from erasing
                    // its neighbour where their bitmaps overlap.
                    dst = std::max(dst, g.bitmap[static_cast<std::size_t>(y) * g.width + x]);
                }
            }
            pen += g.advance;
        }
    }
    return out;
}

}  // namespace loom
