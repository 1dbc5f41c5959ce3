// The suite's mark: a gold-outlined shield holding an app's initial in white,
// on a dark navy rounded square.
#pragma once
#include "image.h"

// `initial` is 'T' or 'S'.
Rgba8Image drawSuiteMark(int size, char initial);
