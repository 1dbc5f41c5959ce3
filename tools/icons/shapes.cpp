/*
 * Builds polygons for the rasterizer by sampling curves into straight segments. ellipseArc spaces
 * points evenly by angle, with a count from segmentsFor, and rounded corners, full ellipses and
 * stroke discs are all built on it. appendCubic only extends a path, so the path needs at least
 * one point first. stroke turns a path into one quad per segment plus discs at vertices, and the
 * nonzero union of a Shape merges these into a band with round joins.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Enough segments that the chord never strays a visible fraction of a pixel.
int segmentsFor(double radius, double sweep) {
  // About four segments per pixel of radius over a full turn: a full circle of radius 10 gives 40,
  // and a quarter arc of radius 3 gives 3, raised to 8. Radii below 1 count as 1.
  int n = static_cast<int>(std::ceil(std::abs(sweep) / (2 * kPi) * std::max(radius, 1.0) * 4));
  return std::clamp(n, 8, 512);
}

}  // namespace

Polygon rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Polygon roundedRect(double x0, double y0, double x1, double y1, double radius) {
  // The radius is capped at half the width and half the height: width 10, height 6 and radius 5
  // give 3.
  radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
  Polygon p;
  // Starting at top right, the corners run clockwise on screen (y grows down), each arc sweeping a
  // quarter turn from `from`. Consecutive arcs are joined by the straight sides.
  const struct {
    double cx, cy, from;
  } corners[4] = {{x1 - radius, y0 + radius, -kPi / 2},
                  {x1 - radius, y1 - radius, 0},
                  {x0 + radius, y1 - radius, kPi / 2},
                  {x0 + radius, y0 + radius, kPi}};
  for (const auto& c : corners) {
    Path arc = ellipseArc(c.cx, c.cy, radius, radius, c.from, c.from + kPi / 2);
    p.insert(p.end(), arc.begin(), arc.end());
  }
  return p;
}

Polygon ellipse(double cx, double cy, double rx, double ry) {
  Path p = ellipseArc(cx, cy, rx, ry, 0, 2 * kPi);
  p.pop_back();  // the closing point repeats the first
  return p;
}

Path ellipseArc(double cx, double cy, double rx, double ry, double a0, double a1) {
  const int n = segmentsFor(std::max(rx, ry), a1 - a0);
  Path p;
  for (int i = 0; i <= n; ++i) {
    // With i running 0..n, the first point is exactly a0 and the last exactly a1, giving n+1
    // points.
    double a = a0 + (a1 - a0) * i / n;
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}

void appendCubic(Path& path, Point c1, Point c2, Point end) {
  const Point start = path.back();
  const double hull = std::hypot(c1.x - start.x, c1.y - start.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                      std::hypot(end.x - c2.x, end.y - c2.y);
  // The control polygon is at least as long as the curve, so this gives one segment per 1.5 px,
  // between 4 and 256: a hull of 30 px gives 20.
  const int n = std::clamp(static_cast<int>(std::ceil(hull / 1.5)), 4, 256);
  // Starting at i=1 skips t=0, whose point is already the path's last point.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    path.push_back({b0 * start.x + b1 * c1.x + b2 * c2.x + b3 * end.x,
                    b0 * start.y + b1 * c1.y + b2 * c2.y + b3 * end.y});
  }
}

Shape stroke(const Path& path, double width, bool closed, bool roundEnds) {
  Shape shape;
  if (path.empty()) return shape;
  const double h = width / 2;
  const size_t n = path.size();
  // Closed paths with more than two points add the wrap-around segment from the last point to the
  // first; a single point gives no segments at all.
  const size_t segments = closed && n > 2 ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Point a = path[i], b = path[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Repeated points are skipped because the normal below divides by len.
    if (len == 0) continue;
    // The direction rotated a quarter turn and scaled to half the width: a segment from (0,0) to
    // (4,0) with width 2 gives (0,1).
    const double nx = -(b.y - a.y) / len * h, ny = (b.x - a.x) / len * h;
    shape.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  for (size_t i = 0; i < n; ++i) {
    // Every interior vertex gets a disc, which rounds the join. The ends of an open path get one
    // only with roundEnds; otherwise the band stops flat at the end point.
    const bool end = !closed && (i == 0 || i == n - 1);
    if (!end || roundEnds) shape.push_back(ellipse(path[i].x, path[i].y, h, h));
  }
  return shape;
}
