/*
 * Draws the suite mark at one pixel size. layoutFor derives every measurement from the size and
 * the initial. shieldPath turns the shield box into an outline. drawSuiteMark fills the
 * background, an optional shadow, the shield body, its outline and the letter on a Canvas in that
 * order. Sizes up to 48 snap to whole pixels, and sizes from 48 up get the margin and the shadow.
 */
#include "suite_mark.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "glyphs.h"
#include "shapes.h"

namespace {

struct Layout {
  double margin, corner;
  double shieldLeft, shieldTop, shieldWidth, shieldHeight, arch, outline;
  GlyphBox letter;
  double weight;
  bool snap, shadow;
};

// Proportions shift with size: small icons get a bigger shield, a thicker
// outline and a heavier letter so they survive being drawn in few pixels.
Layout layoutFor(int size, char initial) {
  const double s = size;
  const bool small = size <= 32;
  Layout l{};
  // The margin applies only from 48 up: at 64 the square is inset 1.92 px on each side.
  l.margin = size >= 48 ? s * 0.03 : 0;
  l.corner = (s - 2 * l.margin) * 0.22;
  l.shieldWidth = s * (small ? 0.72 : 0.62);
  l.shieldHeight = s * (small ? 0.82 : 0.72);
  l.shieldLeft = (s - l.shieldWidth) / 2;
  l.shieldTop = s * (small ? 0.08 : 0.13);
  l.arch = 0.08;
  l.outline = std::max(s * 0.05, 1.25);
  l.snap = size <= 48;
  if (l.snap) {
    // Whole-pixel outline with its straight sides centred so they cover whole pixel columns.
    l.outline = std::max(1.0, std::round(s * 0.06));
    // Example size 24: outline round(1.44)=1, which is odd, so centre is 0.5. Width becomes
    // round(17.28)=17, left floor(3.5)+0.5=3.5, and top round(1.92)+0.5=2.5. A 1 px line centred
    // on 3.5 then covers exactly the column 3..4.
    const double centre = std::fmod(l.outline, 2.0) == 1.0 ? 0.5 : 0.0;
    l.shieldWidth = std::round(l.shieldWidth);
    l.shieldLeft = std::floor((s - l.shieldWidth) / 2) + centre;
    l.shieldTop = std::round(l.shieldTop) + centre;
    // With no arch at 32 and below, the top edge is a straight line along one pixel row.
    l.arch = small ? 0.0 : 0.04;
  }
  const double letterHeight = l.shieldHeight * (small ? 0.5 : 0.46);
  const double letterWidth = letterHeight * (initial == 'T' ? 0.9 : 0.74);
  l.letter = {(s - letterWidth) / 2, l.shieldTop + l.shieldHeight * 0.2, letterWidth, letterHeight};
  // The weight never goes below 1.6 px: at 16 the letter is 6.56 px tall, 0.22 of that is 1.44,
  // and 1.6 is used instead.
  l.weight = std::max(letterHeight * 0.22, 1.6);
  l.shadow = size >= 48;
  return l;
}

// A heater shield: a gently arched top, straight sides, curved to a point below.
Path shieldPath(double left, double top, double w, double h, double arch) {
  // u and v are fractions of the shield box, with v=1 at the bottom point.
  auto at = [&](double u, double v) { return Point{left + u * w, top + v * h}; };
  // The path rises from the left edge at depth arch to the top centre, mirrors down to the right,
  // runs down the right side, curves to the point and back up to (0,0.42). It ends there, and the
  // left side comes from the closing segment that stroke adds for closed paths.
  Path p = {at(0, arch)};
  appendCubic(p, at(0.18, arch * 0.75), at(0.34, arch * 0.25), at(0.5, 0));
  appendCubic(p, at(0.66, arch * 0.25), at(0.82, arch * 0.75), at(1, arch));
  p.push_back(at(1, 0.42));
  appendCubic(p, at(1, 0.72), at(0.74, 0.9), at(0.5, 1));
  appendCubic(p, at(0.26, 0.9), at(0, 0.72), at(0, 0.42));
  return p;
}

}  // namespace

Rgba8Image drawSuiteMark(int size, char initial) {
  const Layout l = layoutFor(size, initial);
  const double s = size;
  Canvas canvas(size);

  canvas.fill({roundedRect(l.margin, l.margin, s - l.margin, s - l.margin, l.corner)},
              verticalGradient(0, rgb(0x233F6B), s, rgb(0x0E1B35)));

  const Path shield = shieldPath(l.shieldLeft, l.shieldTop, l.shieldWidth, l.shieldHeight, l.arch);
  if (l.shadow) {
    Path dropped = shield;
    // The shadow is the shield moved down 2% of the size, 1.28 px at 64, with no sideways shift.
    for (Point& p : dropped) p.y += s * 0.02;
    canvas.fill({dropped}, rgb(0x050B18, 0.45));
  }
  canvas.fill({shield}, verticalGradient(l.shieldTop, rgb(0x1B335C), l.shieldTop + l.shieldHeight, rgb(0x0B1630)));
  canvas.fill(stroke(shield, l.outline, true, true),
              verticalGradient(l.shieldTop, rgb(0xF6D47A), l.shieldTop + l.shieldHeight, rgb(0xC48A26)));
  canvas.fill(letterShape(initial, l.letter, l.weight, l.snap), rgb(0xFFFFFF));
  return canvas.image();
}
