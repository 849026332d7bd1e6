// The three children and the frame every worn picture is drawn in.
// Body frame: 300 x 640 pixels, y down; the dressed body is drawn at 1x in the dress-up scene.
// Worn pictures are centred on fixed fractions of this frame (eyes 0.5/0.68, shirt 0.5/0.37,
// trousers 0.5/0.17, shoes 0.5/0.03, costume top 0.42/0.565, costume bottom 0.45/0.55, measured
// from the bottom-left), so each is drawn here in body coordinates and cropped around its anchor.
#pragma once

#include "Canvas.h"

namespace assetgen {

constexpr double kBodyW = 300;
constexpr double kBodyH = 640;

enum class Kid { BlackBoy = 1, Girl = 2, WhiteBoy = 3 };

// Anchor of a worn picture given as fractions from the bottom-left, in body-frame pixels (y down).
inline double anchorX(double fx) { return fx * kBodyW; }
inline double anchorY(double fy) { return (1.0 - fy) * kBodyH; }

// Arm geometry shared by the body and every sleeve.
struct Arm {
  double sx, sy;  // shoulder joint
  double dx, dy;  // unit direction down the arm
  double length;
};
Arm arm(bool left);

Rgb skinOf(Kid kid);
void drawBody(const Canvas& c, Kid kid);
void drawEyes(const Canvas& c, Kid kid);
// The everyday outfit worn in character selection.
void drawSelectionOutfit(const Canvas& c, Kid kid);

}  // namespace assetgen
