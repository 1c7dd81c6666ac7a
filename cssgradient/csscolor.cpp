/*
 * Gives each colour space its CSS name and tells where its hue sits.
 */
#include "cssgradient/csscolor.h"

std::string_view ColorSpaceName(TColorSpace space) {
  // Indexed by the enum's value, so the order must follow TColorSpace.
  constexpr std::array<std::string_view, kColorSpaceCount> kNames{
      "srgb",    "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "xyz-d50",
      "xyz-d65", "lab",         "lch",        "oklab",   "oklch",        "hsl",     "hwb"};
  return kNames[static_cast<int>(space)];
}

bool IsPolarSpace(TColorSpace space) {
  return space == TColorSpace::lch || space == TColorSpace::oklch || space == TColorSpace::hsl ||
         space == TColorSpace::hwb;
}

int HueComponent(TColorSpace space) {
  // Spaces without a hue get 2 as well; IsPolarSpace tells them apart.
  return space == TColorSpace::hsl || space == TColorSpace::hwb ? 0 : 2;
}
