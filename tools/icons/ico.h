// Windows .ico container.
#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

enum class IcoImageFormat {
  Png,     // each image a PNG file
  Bitmap,  // each image a 32-bit DIB with its AND mask, as older loaders expect
};

// Square images of 1 to 256 pixels, in the order the directory lists them.
std::vector<uint8_t> encodeIco(const std::vector<Rgba8Image>& images, IcoImageFormat format);
