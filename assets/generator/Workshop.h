// The workshop wall behind the cloth selection and the four stations: a calm backdrop of shelves
// with rolls of cloth, drawn so it can go on past the 1366-wide background at either side.
#pragma once

#include "Canvas.h"

namespace assetgen {

// The wall, its two shelves of cloth rolls and the floor, over the whole canvas. `originX` is
// where the canvas's left edge lies in the background's own frame (0 for the background, -W for
// a picture of width W that continues it to the left, 1366 for one to its right), so pictures
// drawn side by side join shelf to shelf and board to board.
void drawWorkshop(const Canvas& c, double originX = 0);

}  // namespace assetgen
