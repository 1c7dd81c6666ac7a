// What the "Gradient" page's outputs depend on: any CSS gradient, the canvas it is drawn on,
// the colour under its transparent stops, the colour of the text whose contrast is measured on
// it, and the image choices. The page's document, its preset file and hueloom-render hold this
// one value, which lives with the preset so that the tool, which has no documents, shares it.
#pragma once

#include "cssgradient/gradientmodel.h"
#include "cssgradient/gradientrender.h"
#include "gradient/types.h"
#include "imagefile/barimage.h"

// The gradient a new page shows.
inline constexpr char kDefaultGradientText[] =
    "linear-gradient(135deg in oklch, #1E3C72, #2A5298 40%, #F0A)";
// What shows through a transparent stop, at start: a white page.
constexpr TColor kDefaultBackdropColor = 0xFFFFFF;
// The text measured on the gradient, at start: black.
constexpr TColor kDefaultGradientTextColor = 0x000000;

// The canvas is what the renderer draws: 1 to kRenderSizeMax pixels a side (the bar's limit too).
constexpr int kGradientSizeMin = 1;
constexpr int kGradientSizeMax = kRenderSizeMax;

// kDefaultGradientText, read.
const TCssGradient& DefaultGradient();

struct TGradientState {
  TCssGradient gradient = DefaultGradient();
  int width = kGradientDefaultWidth;
  int height = kGradientDefaultHeight;
  TColor backdrop = kDefaultBackdropColor;
  TColor textColor = kDefaultGradientTextColor;
  TBarImageOptions imageOptions;

  bool operator==(const TGradientState&) const = default;
};

// The state with its canvas held to kGradientSizeMin to kGradientSizeMax on each side.
TGradientState HeldToGradientLimits(TGradientState state);

// How gradient texts of the page are read and written: Hueloom's easings between stops included.
inline constexpr TGradientTextOptions kPageGradientText{.easingHints = true};
