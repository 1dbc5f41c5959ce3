// A finished picture handed from the rasterizer to the file encoders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
struct Rgba8Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};
