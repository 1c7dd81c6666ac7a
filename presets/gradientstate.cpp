/*
 * Supplies one shared default gradient and clamps a state's canvas sides.
 */
#include "presets/gradientstate.h"

#include <algorithm>

#include "cssgradient/gradientreader.h"

const TCssGradient& DefaultGradient() {
  // Parsed on first call, so even a TGradientState built during static initialization gets it.
  static const TCssGradient gradient = ReadCssGradient(kDefaultGradientText, kPageGradientText);
  return gradient;
}

TGradientState HeldToGradientLimits(TGradientState state) {
  // A width of 0 becomes 1.
  state.width = std::clamp(state.width, kGradientSizeMin, kGradientSizeMax);
  state.height = std::clamp(state.height, kGradientSizeMin, kGradientSizeMax);
  return state;
}
