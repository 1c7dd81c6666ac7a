// sRGB's transfer function and OKLab, the perceptual space that CSS Color 4 mixes colours in
// and that text colours are proposed in.
#pragma once

#include <array>

// Red, green and blue (or L, a and b).
using TColorTriple = std::array<double, 3>;

// sRGB's transfer function, 0 to 1 either way; beyond that range it goes on odd-symmetrically,
// as CSS Color 4 extends it for colours outside sRGB.
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

// OKLab from linear-light sRGB and back, by Björn Ottosson's matrices (CSS Color 4 goes through
// XYZ and agrees within 1e-9).
TColorTriple LinearSrgbToOklab(const TColorTriple& linear);
TColorTriple OklabToLinearSrgb(const TColorTriple& lab);
