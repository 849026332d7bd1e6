#pragma once
// A contact sheet: the demo's pictures shrunk side by side in rows on one image.

#include <vector>

#include "loom/platform/Image.h"

namespace desktop {

struct ContactSheetLayout {
    int columns = 4;
    int thumbnailWidth = 341;  // about a quarter of the default frame width
    int margin = 8;
};

// Each picture is scaled (area average) to the thumbnail width keeping its aspect; rows are as
// tall as their tallest thumbnail. False when there is nothing to lay out.
bool makeContactSheet(const std::vector<loom::Image>& pictures, const ContactSheetLayout& layout,
                      loom::Image& out);

}  // namespace desktop
