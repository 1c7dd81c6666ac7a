/*
 * Reduces a colour to one luminance and judges pairs of colours by it: ReadableTextColor compares
 * two results of ContrastRatio, which compares two of RelativeLuminance.
 */
#include "app/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The sRGB transfer function undone, as WCAG 2 gives it.
double LinearChannel(unsigned byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(TColor color) {
  return 0.2126 * LinearChannel(color & 0xFF) + 0.7152 * LinearChannel(color >> 8 & 0xFF) +
         0.0722 * LinearChannel(color >> 16 & 0xFF);
}

double ContrastRatio(TColor first, TColor second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05 keeps
  // black from causing a division by zero.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TColor ReadableTextColor(TColor background) {
  constexpr TColor kBlack = 0x000000;
  constexpr TColor kWhite = 0xFFFFFF;
  return ContrastRatio(background, kBlack) >= ContrastRatio(background, kWhite) ? kBlack : kWhite;
}
