/*
 * Rasterises shapes with anti-aliasing and composites them into a premultiplied RGBA buffer. fill
 * asks coverage what share of each pixel's sample grid lies inside the shape's polygons. It then
 * blends the paint's colour at the pixel centre over what is already there, scaled by that share,
 * so later fills cover earlier ones. Paint is any function of position; the gradient helpers build
 * one from mix, whose clamped factor holds the end colours past the gradient's range. image
 * converts the buffer to straight-alpha 8-bit pixels.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Each byte scales to 0..1; for example 0xFF8000 gives r 1, g 128/255 and b 0.
Color rgb(uint32_t hex, double alpha) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

Color mix(Color from, Color to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Paint verticalGradient(double y0, Color top, double y1, Color bottom) {
  // The factor is (y - y0) / (y1 - y0), so rows above y0 get top and rows below y1 get bottom once
  // mix clamps it.
  return [=](double, double y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint radialGradient(double cx, double cy, double radius, Color inner, Color outer) {
  // The factor is distance from the centre over radius, so every point beyond radius gets outer.
  return [=](double x, double y) { return mix(inner, outer, std::hypot(x - cx, y - cy) / radius); };
}

Canvas::Canvas(int size)
    // Small icons get a finer grid: each of their pixels carries more of the shape.
    : size_(size), samples_(size <= 64 ? 16 : 8), premul_(static_cast<size_t>(size) * size * 4, 0.0) {}

void Canvas::fill(const Shape& shape, Color color) {
  fill(shape, [color](double, double) { return color; });
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
  const std::vector<float> cov = coverage(shape);
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x) {
      const size_t i = static_cast<size_t>(y) * size_ + x;
      // Pixels the shape misses are left untouched rather than blended at zero alpha.
      if (cov[i] <= 0) continue;
      const Color c = paint(x + 0.5, y + 0.5);
      // Source-over on premultiplied values: the effective alpha is paint alpha times coverage, so
      // opaque paint on a half-covered pixel blends at 0.5.
      const double a = c.a * cov[i];
      double* d = &premul_[i * 4];
      d[0] = c.r * a + d[0] * (1 - a);
      d[1] = c.g * a + d[1] * (1 - a);
      d[2] = c.b * a + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
    }
  }
}

std::vector<float> Canvas::coverage(const Shape& shape) const {
  const int ss = samples_, rows = size_ * ss, cols = size_ * ss;
  std::vector<uint32_t> hits(static_cast<size_t>(size_) * size_, 0);
  std::vector<std::pair<double, double>> bounds;
  for (const Polygon& poly : shape) {
    double lo = 1e300, hi = -1e300;
    for (const Point& p : poly) {
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
    }
    bounds.push_back({lo, hi});
  }
  std::vector<std::pair<double, int>> crossings;
  std::vector<std::pair<double, double>> spans;
  for (int sy = 0; sy < rows; ++sy) {
    const double y = (sy + 0.5) / ss;
    spans.clear();
    for (size_t k = 0; k < shape.size(); ++k) {
      if (y < bounds[k].first || y > bounds[k].second) continue;
      const Polygon& poly = shape[k];
      crossings.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        // An edge counts only when exactly one end is at or above the row, so a vertex lying on
        // the row is crossed once and horizontal edges never count.
        if ((a.y <= y) == (b.y <= y)) continue;
        crossings.push_back({a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      double start = 0;
      for (const auto& [x, dir] : crossings) {
        const int before = winding;
        winding += dir;
        // Spans run from where the winding leaves zero to where it returns, the nonzero rule, so a
        // polygon wound either way fills the same.
        if (before == 0 && winding != 0) start = x;
        if (before != 0 && winding == 0) spans.push_back({start, x});
      }
    }
    // Polygons of one shape form a union, so overlapping spans count once.
    std::sort(spans.begin(), spans.end());
    uint32_t* row = &hits[static_cast<size_t>(sy / ss) * size_];
    int covered = 0;  // samples before this index are already counted
    for (const auto& [x0, x1] : spans) {
      // ceil(x * ss - 0.5) is the first sample whose centre is at or right of x; with ss 8 a span
      // from 1.0 to 2.0 takes samples 8 to 15, exactly the eight of pixel 1. Starting no earlier
      // than covered keeps overlapping spans from counting a sample twice.
      int from = std::max(covered, static_cast<int>(std::ceil(x0 * ss - 0.5)));
      int to = std::min(cols, static_cast<int>(std::ceil(x1 * ss - 0.5)));
      from = std::max(from, 0);
      for (int sx = from; sx < to; ++sx) ++row[sx / ss];
      covered = std::max(covered, to);
    }
  }
  std::vector<float> cov(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) cov[i] = static_cast<float>(hits[i]) / (ss * ss);
  return cov;
}

Rgba8Image Canvas::image() const {
  Rgba8Image img;
  img.width = img.height = size_;
  img.pixels.resize(premul_.size());
  auto to8 = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  for (size_t i = 0; i < premul_.size(); i += 4) {
    const double a = premul_[i + 3];
    // Dividing by alpha undoes premultiplication; fully transparent pixels get zero colour.
    for (int c = 0; c < 3; ++c) img.pixels[i + c] = a > 0 ? to8(premul_[i + c] / a) : 0;
    img.pixels[i + 3] = to8(a);
  }
  return img;
}
