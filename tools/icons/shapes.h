// Vector outlines in pixel coordinates, flattened to polygons for the rasterizer.
#pragma once
#include <vector>

struct Point {
  double x, y;
};

using Polygon = std::vector<Point>;
using Path = std::vector<Point>;

// A region: the union of its polygons, each filled by the nonzero rule.
using Shape = std::vector<Polygon>;

Polygon rectangle(double x0, double y0, double x1, double y1);
Polygon roundedRect(double x0, double y0, double x1, double y1, double radius);
Polygon ellipse(double cx, double cy, double rx, double ry);

// Points along an elliptic arc from angle a0 to a1 (radians, y grows downwards).
Path ellipseArc(double cx, double cy, double rx, double ry, double a0, double a1);

// Continues `path` from its last point with a flattened cubic Bezier curve.
void appendCubic(Path& path, Point c1, Point c2, Point end);

// The band of `width` around a path. Joins are round; ends are round or cut square.
Shape stroke(const Path& path, double width, bool closed, bool roundEnds);
