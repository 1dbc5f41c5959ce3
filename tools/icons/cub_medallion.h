// The AI helper's mark: a pixel-art bear cub in a red cap on a round gold medallion.
#pragma once
#include "image.h"

Rgba8Image drawCubMedallion(int size);
