/*
 * Builds filled outlines for the letters T and S inside a GlyphBox at a given stroke weight: T
 * from two rectangles, S from two elliptic arcs stroked as one path. With snap set, sizes and
 * positions round to whole pixels so strokes fall on pixel rows. Any other letter throws
 * invalid_argument.
 */
#include "glyphs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kPi = 3.14159265358979323846;

Shape letterT(const GlyphBox& b, double weight, bool snap) {
  double barLeft = b.left, barWidth = b.width, top = b.top, height = b.height, stem = weight;
  if (snap) {
    // Width 9.4 and weight 1.6 give stem 2 and bar 9; the odd difference 7 widens the bar to 10,
    // so each side overhangs by 4.
    stem = std::max(1.0, std::round(weight));
    barWidth = std::round(b.width);
    // Equal overhang on both sides of the stem needs an even difference.
    if (static_cast<int>(barWidth - stem) % 2 != 0) barWidth += 1;
    barLeft = std::round(b.left + (b.width - barWidth) / 2);
    top = std::round(b.top);
    height = std::round(b.height);
  }
  const double stemLeft = barLeft + (barWidth - stem) / 2;
  // The stem runs the full height over the bar, and coverage merges a shape's polygons, so the
  // overlap is not painted twice.
  return {rectangle(barLeft, top, barLeft + barWidth, top + stem),
          rectangle(stemLeft, top, stemLeft + stem, top + height)};
}

// Two elliptic bowls sharing the point where the spine crosses the middle.
// With `snap`, the three horizontal strokes each fill whole pixel rows.
Shape letterS(const GlyphBox& b, double weight, bool snap) {
  GlyphBox box = b;
  double ryShare = 0.235;
  if (snap) {
    weight = std::max(1.0, std::round(weight));
    // Height 12 and weight 2 give gap 3 and keep the box 12 tall; the arcs' top, joint and bottom
    // then lie 1, 6 and 11 below its top.
    const double gap = std::max(1.0, std::round((b.height - 3 * weight) / 2));
    box.height = 3 * weight + 2 * gap;
    box.top = std::round(b.top + (b.height - box.height) / 2);
    box.width = std::round(b.width);
    box.left = std::round(b.left + (b.width - box.width) / 2);
    ryShare = 0.25;
  }
  const double h = weight / 2;
  const double cx = box.left + box.width / 2;
  const double span = box.height - weight;
  // Unsnapped, ryShare 0.235 and the 93% rxTop make the upper bowl smaller than the lower.
  const double ryTop = span * ryShare, ryBottom = span / 2 - ryTop;
  const double rxTop = (box.width - weight) / 2 * 0.93, rxBottom = (box.width - weight) / 2;
  const double cyTop = box.top + h + ryTop, cyBottom = box.top + box.height - h - ryBottom;
  const double deg = kPi / 180;
  Path spine = ellipseArc(cx, cyTop, rxTop, ryTop, -32 * deg, -270 * deg);
  Path lower = ellipseArc(cx, cyBottom, rxBottom, ryBottom, -90 * deg, 148 * deg);
  // Both ellipses reach y = top + h + 2 * ryTop at x = cx, the shared point, so lower's first
  // point is dropped and the arcs form one path.
  spine.insert(spine.end(), lower.begin() + 1, lower.end());
  return stroke(spine, weight, false, false);
}

}  // namespace

Shape letterShape(char letter, const GlyphBox& box, double weight, bool snap) {
  switch (letter) {
    case 'T':
      return letterT(box, weight, snap);
    case 'S':
      return letterS(box, weight, snap);
    default:
      throw std::invalid_argument("no outline for this letter");
  }
}
