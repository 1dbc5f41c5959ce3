// Anti-aliased raster target: shapes are covered by a grid of samples per pixel
// and composited with the "over" operator.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "image.h"
#include "shapes.h"

struct Color {
  double r, g, b, a;  // 0..1, straight alpha
};

// 0xRRGGBB
Color rgb(uint32_t hex, double alpha = 1.0);
Color mix(Color from, Color to, double t);

// Colour at a pixel centre.
using Paint = std::function<Color(double x, double y)>;

Paint verticalGradient(double y0, Color top, double y1, Color bottom);
Paint radialGradient(double cx, double cy, double radius, Color inner, Color outer);

class Canvas {
 public:
  explicit Canvas(int size);

  int size() const { return size_; }
  void fill(const Shape& shape, Color color);
  void fill(const Shape& shape, const Paint& paint);
  Rgba8Image image() const;

 private:
  std::vector<float> coverage(const Shape& shape) const;

  int size_;
  int samples_;                // per axis
  std::vector<double> premul_;  // premultiplied RGBA
};
