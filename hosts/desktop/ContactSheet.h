#pragma once
// A contact sheet: the demo's pictures shrunk side by side in rows on one image. It is filled
// one picture at a time, as each is taken, so only the sheet and the picture at hand are ever
// in memory, however many pictures the demo takes.

#include <cstdint>
#include <string>
#include <vector>

namespace loom {
class Image;
}

namespace desktop {

struct ContactSheetLayout {
    int columns = 4;
    int thumbnailWidth = 341;  // about a quarter of the default frame width
    int margin = 8;
    // Rows that belong together (one character's round in the demo) are set apart from the
    // next group by a wider gap; 0 for one plain grid.
    int rowsPerGroup = 0;
    int groupGap = 32;
};

class ContactSheet {
public:
    // A sheet with room for `count` pictures of the frame's proportions (frameWidth x
    // frameHeight); a picture of other proportions is fitted into its cell.
    ContactSheet(const ContactSheetLayout& layout, int count, int frameWidth, int frameHeight);

    // False when the sizes or the layout leave no room for anything.
    bool isValid() const { return !m_rgba.empty(); }
    // Shrinks the picture (area average) into the next free cell. False, with the sheet
    // unchanged, when it is full or the picture is empty.
    bool add(const loom::Image& picture);
    int added() const { return m_added; }
    int capacity() const { return m_count; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The sheet as it stands (cells not filled yet show the backdrop).
    bool toImage(loom::Image& out) const;
    bool saveToPNG(const std::string& path) const;

private:
    ContactSheetLayout m_layout;
    int m_count = 0;
    int m_added = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

}  // namespace desktop
