// The app initials, drawn as strokes of a chosen weight so small icons can use
// a heavier, pixel-aligned letter than large ones.
#pragma once
#include "shapes.h"

struct GlyphBox {
  double left, top, width, height;
};

// `letter` is 'T' or 'S'. With `snap`, straight edges land on whole pixels.
Shape letterShape(char letter, const GlyphBox& box, double weight, bool snap);
