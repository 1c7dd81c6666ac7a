// sRGB's transfer function and OKLab, the perceptual space that CSS Color 4 mixes colours in
// and that text colours are proposed in: they live with every other colour space's conversions.
#pragma once

#include "cssgradient/colorspaces.h"
