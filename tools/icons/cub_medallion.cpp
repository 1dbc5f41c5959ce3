/*
 * Paints the medallion at a requested pixel size in layers, each fill compositing over the ones
 * before. A disc with a vertical gradient comes first, then an inner disc inset by the rim width
 * with a radial gradient, and from 48 pixels up a translucent ring. fitFor picks a sprite and a
 * whole-pixel cell size; the sprite is centred, given an offset shadow from 48 up, and filled one
 * colour at a time. A non-square sprite or an unknown letter throws logic_error.
 */
#include "cub_medallion.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "shapes.h"

namespace {

using Sprite = std::vector<std::string>;

// '.' is empty; the other letters are keys of paletteColor().
const Sprite kCubLarge = {
    "................",
    "......KKKK......",
    "....KKRRRRKK....",
    ".KK.KRRRRWRK.KK.",
    "KBLKRRRRRRRRKLBK",
    "KBLKRRRRRRRRKLBK",
    ".KKrrrrrrrrrrKK.",
    "KrrrrrrrrrrrrrrK",
    ".KKKKKKKKKKKKKK.",
    ".KBBEBBBBBBEBBK.",
    ".KBBEBBBBBBEBBK.",
    ".KBPBBLLLLBBPBK.",
    ".KBBBLLNNLLBBBK.",
    "..KBBLLLLLLBBK..",
    "...KKBBBBBBKK...",
    ".....KKKKKK.....",
};

// Fewer, larger features for the icons where a cell is a single pixel or two.
const Sprite kCubSmall = {
    "....KKKK....",
    ".KKKRRWRKKK.",
    "KLKRRRRRRKLK",
    ".KRRRRRRRRK.",
    "KrrrrrrrrrrK",
    ".KKKKKKKKKK.",
    ".KBEBBBBEBK.",
    ".KBBLLLLBBK.",
    ".KPLLNNLLPK.",
    "..KBLLLLBK..",
    "...KKKKKK...",
    "............",
};

Color paletteColor(char key) {
  switch (key) {
    case 'K': return rgb(0x3A2214);  // outline
    case 'B': return rgb(0x9C5C2E);  // fur
    case 'L': return rgb(0xE6BC8C);  // muzzle and inner ear
    case 'P': return rgb(0xE48A72);  // cheek
    case 'E': return rgb(0x1A0F09);  // eye
    case 'N': return rgb(0x1A0F09);  // nose
    case 'R': return rgb(0xDA3A2E);  // cap
    case 'r': return rgb(0xA3241C);  // cap brim
    case 'W': return rgb(0xFFF4E6);  // cap shine
    default: throw std::logic_error("sprite uses a letter with no colour");
  }
}

struct SpriteFit {
  const Sprite* sprite;
  int cell;  // whole pixels per sprite cell keep the pixel art crisp
};

// Sizes 16, 24 and 32 have fixed choices; any other size fits the large sprite into about three
// quarters of the icon, so 256 gives 192 / 16 = 12 pixels per cell and 48 gives 2.
SpriteFit fitFor(int size) {
  switch (size) {
    case 16: return {&kCubSmall, 1};
    case 24: return {&kCubLarge, 1};
    case 32: return {&kCubSmall, 2};
    default: return {&kCubLarge, std::max(1, static_cast<int>(size * 0.75) / 16)};
  }
}

}  // namespace

Rgba8Image drawCubMedallion(int size) {
  const double s = size, c = s / 2;
  Canvas canvas(size);

  // The rim is 4.5% of the size but never below one pixel, so at 16 it is 1.
  const double rim = std::max(s * 0.045, 1.0);
  canvas.fill({ellipse(c, c, c - 0.25, c - 0.25)}, verticalGradient(0, rgb(0xC08A24), s, rgb(0x8A5C12)));
  canvas.fill({ellipse(c, c, c - 0.25 - rim, c - 0.25 - rim)},
              radialGradient(c * 0.8, c * 0.7, c * 1.2, rgb(0xFFE592), rgb(0xD9A233)));
  if (size >= 48) {
    Path ring = ellipseArc(c, c, c * 0.84, c * 0.84, 0, 2 * 3.14159265358979323846);
    canvas.fill(stroke(ring, s * 0.012, true, true), rgb(0xB07A1C, 0.55));
  }

  const SpriteFit fit = fitFor(size);
  const Sprite& sprite = *fit.sprite;
  const int cells = static_cast<int>(sprite.size());
  const int extent = cells * fit.cell;
  // Integer halving centres the sprite, and from 48 up it moves down half a cell: 64 gives cell 3,
  // extent 48, left 8 and top 9.
  const int left = (size - extent) / 2, top = (size - extent) / 2 + (size >= 48 ? fit.cell / 2 : 0);

  // Half a cell in whole pixels, at least one: cell 3 gives 1, cell 12 gives 6.
  const double shadow = std::max(1, fit.cell / 2);
  std::map<char, Shape> byColour;
  Shape silhouette;
  for (int row = 0; row < cells; ++row) {
    if (static_cast<int>(sprite[row].size()) != cells) throw std::logic_error("sprite is not square");
    for (int col = 0; col < cells; ++col) {
      const char key = sprite[row][col];
      if (key == '.') continue;
      const double x = left + col * fit.cell, y = top + row * fit.cell;
      // Cells of one colour gather into one shape, so each colour takes a single fill and seams
      // between neighbouring cells are covered once.
      byColour[key].push_back(rectangle(x, y, x + fit.cell, y + fit.cell));
      silhouette.push_back(rectangle(x + shadow, y + shadow, x + fit.cell + shadow, y + fit.cell + shadow));
    }
  }
  // The shadow is filled before the colours so the sprite hides all but its offset edge.
  if (size >= 48) canvas.fill(silhouette, rgb(0x6B4410, 0.35));
  for (const auto& [key, shape] : byColour) canvas.fill(shape, paletteColor(key));
  return canvas.image();
}
