#include "ico.h"

#include <stdexcept>

#include "png.h"

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// BITMAPINFOHEADER, BGRA rows bottom-up, then the 1-bit AND mask.
// The header's height counts both the colour rows and the mask rows.
std::vector<uint8_t> encodeDib(const Rgba8Image& image) {
  const int w = image.width, h = image.height;
  const size_t maskRowBytes = ((static_cast<size_t>(w) + 31) / 32) * 4;
  const size_t colourBytes = static_cast<size_t>(w) * h * 4;
  std::vector<uint8_t> out;
  put32(out, 40);
  put32(out, static_cast<uint32_t>(w));
  put32(out, static_cast<uint32_t>(h * 2));
  put16(out, 1);   // planes
  put16(out, 32);  // bits per pixel
  put32(out, 0);   // BI_RGB
  put32(out, static_cast<uint32_t>(colourBytes + maskRowBytes * h));
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = image.at(x, y);
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  // A set mask bit lets the background through where a loader ignores alpha.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < w; ++x)
      if (image.at(x, y)[3] < 128) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> encodeIco(const std::vector<Rgba8Image>& images, IcoImageFormat format) {
  std::vector<std::vector<uint8_t>> bodies;
  for (const Rgba8Image& image : images) {
    if (image.width != image.height || image.width < 1 || image.width > 256)
      throw std::invalid_argument("icon images must be square, 1 to 256 pixels");
    bodies.push_back(format == IcoImageFormat::Png ? encodePng(image) : encodeDib(image));
  }
  std::vector<uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // type: icon
  put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // 256 does not fit the byte and is written as 0.
    const uint8_t side = static_cast<uint8_t>(images[i].width == 256 ? 0 : images[i].width);
    out.insert(out.end(), {side, side, 0, 0});  // width, height, palette size, reserved
    put16(out, 1);   // colour planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<uint32_t>(bodies[i].size()));
    put32(out, offset);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}
