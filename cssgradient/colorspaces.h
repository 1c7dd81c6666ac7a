// Conversions between CSS Color 4's spaces, with its own matrices and transfer functions, and its
// gamut mapping into an RGB space. Every matrix and every transfer curve of the program lives here.
#pragma once

#include <array>

#include "cssgradient/csscolor.h"

// Red, green and blue (or L, a and b; or X, Y and Z).
using TColorTriple = std::array<double, 3>;

// sRGB's transfer function, 0 to 1 either way; beyond that range it goes on odd-symmetrically,
// as CSS Color 4 extends it for colours outside sRGB. display-p3 shares it. LinearToSrgb is the
// bar's fast evaluation (within 2e-9, a millionth of a level); CSS colours convert by the exact
// one.
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);
double LinearToSrgbExact(double linear);

// OKLab from linear-light sRGB and back, by Björn Ottosson's own matrices: the bar's mixes and the
// text colours go this way and must not move by a bit. CSS colours go through XYZ with CSS Color
// 4's matrices (ConvertColor), which agree with these within 1e-7.
TColorTriple LinearSrgbToOklab(const TColorTriple& linear);
TColorTriple OklabToLinearSrgb(const TColorTriple& lab);

// The colour in another space, as CSS Color 4 converts it: missing components count as 0, and a
// hue that comes out powerless (an achromatic colour in lch, oklch, hsl or hwb) is missing.
// Alpha is kept (a missing alpha too). A colour converted to its own space is returned as it is.
TCssColor ConvertColor(const TCssColor& color, TColorSpace to);

// Whether the colour lies within the RGB space's gamut (each component 0 to 1 there).
bool InGamut(const TCssColor& color, TColorSpace rgbSpace = TColorSpace::srgb);

// The mapped and clipped colours are drawn: missing components and a missing alpha are 0 there.

// The colour in an RGB space, each component clipped to 0..1 on its own: what browsers do today.
TCssColor ClipToGamut(const TCssColor& color, TColorSpace rgbSpace = TColorSpace::srgb);

// The colour in an RGB space by CSS Color 4's gamut mapping: OKLCH chroma reduced by binary search
// until clipping moves it less than a just-noticeable difference (deltaEOK 0.02).
TCssColor MapToGamut(const TCssColor& color, TColorSpace rgbSpace = TColorSpace::srgb);

// CSS Color 4's deltaEOK: the Euclidean distance of two colours in OKLab.
double DeltaEOk(const TCssColor& a, const TCssColor& b);
