// PNG encoder for 8-bit RGBA pictures.
#pragma once
#include <cstdint>
#include <vector>

#include "image.h"

std::vector<uint8_t> encodePng(const Rgba8Image& image);
