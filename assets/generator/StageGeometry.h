// Where the home-made garment lies on the cloth of the chalk outline and cutting stations and how
// it is split into quarters. The chalk pattern, the pieces the scissors cut away and the stitch
// lines are drawn along the garment template's outline in this one frame, so that they meet the
// template exactly: the child chalks the garment that the scissors then cut out.
#pragma once

#include <vector>

#include "Canvas.h"
#include "Fabric.h"

namespace assetgen {

// The cloth holder of the cutting station (the cloth picture's size), y down.
constexpr double kClothW = kClothFrameW, kClothH = kClothFrameH;

struct GarmentOnCloth {
  bool pants = false;
  // The garment template's centre on the cloth (fractions from the bottom-left), its picture's
  // scale over the body frame and its anchor in the body frame.
  double cx = 0, cy = 0, scale = 1, ax = 0, ay = 0;
  // The scale the cutting station shows the template picture at, so that the garment lies
  // inside its cloth with a border of cloth all round.
  double fit = 1;
  // Quarters in the order top left, top right, bottom left, bottom right, as fractions of the
  // cloth from the bottom-left: where the cutting station centres each piece.
  double pieceAt[4][2] = {};
  // Where the sewing station centres each stitch line, as fractions of the garment template.
  double stitchAt[4][2] = {};
  // Where the quarters meet, in the garment template's body frame: the chalk pattern, the pieces
  // and the stitches are split here, at the armpits of the shirt and half way down the trousers'
  // thighs, so that each piece's centre lies in its own quarter of the cloth. The cutting
  // station's twin table holds this point as a fraction of the cloth.
  double splitX = 0, splitY = 0;
};

GarmentOnCloth shirtOnCloth();
GarmentOnCloth pantsOnCloth();

// The garment template's outline in body-frame pixels.
std::vector<double> garmentOutline(const GarmentOnCloth& g);
// The same outline in cloth pixels (y down).
std::vector<double> outlineOnCloth(const GarmentOnCloth& g);
// Bounding box (x0, y0, x1, y1) of an outline.
struct Extent {
  double x0, y0, x1, y1;
};
Extent extentOf(const std::vector<double>& xy);

// Clips to quarter q (0 top left, 1 top right, 2 bottom left, 3 bottom right) of the plane split
// at (x, y); the quarter reaches `overlap` past the split lines.
void quarterClip(const Canvas& c, int q, double x, double y, double overlap = 0);
// The split point of g in cloth pixels (y down).
void splitOnCloth(const GarmentOnCloth& g, double& x, double& y);

extern const char* const kQuarterFiles[4];

}  // namespace assetgen
