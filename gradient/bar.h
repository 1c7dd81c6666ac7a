// The bar as the "Gradient Bar" page defines it, and its preview.
#pragma once

#include <array>
#include <functional>

#include "gradient/doublegradient.h"
#include "gradient/partmix.h"
#include "gradient/types.h"

// The settings of a bar, as read from the page's controls at one moment.
struct TBarSettings {
  int width = 5;
  int height = 380;
  float split = 0.5f;  // share of the bar taken by the primary gradient, 0 to 1
  int splitDirection = bdHorizontal;
  int orientation1 = bdHorizontal;
  int orientation2 = bdHorizontal;
  TColor start1 = 0x404040;
  TColor end1 = 0x8B8B8B;
  TColor start2 = 0x5B5B5B;
  TColor end2 = 0xCACACA;
  TPartMix mix1;  // how each part mixes its colours
  TPartMix mix2;
  TPartStops stops1;  // each part's stops beside its start and end colours
  TPartStops stops2;

  bool operator==(const TBarSettings&) const = default;
};

// The limits of the bar page's controls.
constexpr int kBarSizeMin = 1;
constexpr int kBarSizeMax = 5000;
constexpr int kSplitDecimals = 2;

// A split as the split field holds the number it is given: limited to 0..1 and rounded to two
// decimals. Round a double read from text here, not its float: 0.995 gives 0.99, whereas the
// float nearest 0.995 lies above it and would give 1.
float RoundSplit(double split);

// The split as the decimal it was set to: a float such as 0.35f is not exactly 0.35, and its
// shortest decimal text reads back as the same float.
double SplitAsDecimal(float split);

// The settings as the page's controls take them: sizes held within 1 to 5000, the split within
// 0 to 1 and rounded to two decimals, a direction index of -1 (no selection), 0 or 1 kept and
// any other leaving the one in `current`.
TBarSettings FitToBarControls(const TBarSettings& wanted, const TBarSettings& current);

// The page's Direction box lists "Horizontal", "Vertical" and "None". None is the split
// direction -1, which presets and hueloom-render also give: the parts lie as for a horizontal
// split and a page shows the bar once. A box with no item selected counts as None too.
constexpr int kDirectionNoneItem = 2;
int DirectionBoxIndex(int splitDirection);
int SplitDirectionAtBoxIndex(int index);

// A part's colours as the settings hold them: `part` 0 is the primary part, 1 the secondary.
struct TPartColors {
  TColor start;
  TColor end;
  const TPartStops& stops;
  const TPartMix& mix;
};
TPartColors PartColors(const TBarSettings& settings, int part);
// The part's whole line of stops.
TStopLine PartStopLine(const TBarSettings& settings, int part);
// Makes `line` the part's line: its first and last stops become the Start and End colours.
void SetPartStopLine(TBarSettings& settings, int part, const TStopLine& line);

// The bar image: width x height, every pixel opaque.
TRasterImage RenderBar(const TBarSettings& settings);

// Where RenderBar draws the primary (first) and secondary part of the bar.
std::array<TBarPart, 2> BarParts(const TBarSettings& settings);

// How a page repeats the bar as its background: along the split, so that the stripes run on
// (across the page for a horizontal split, down it for a vertical one), or both ways when no
// direction is selected, the CSS then naming no repeat and a browser repeating a background both
// ways unless told otherwise. The CSS, the HTML page and the preview all take it from here.
enum TBarRepeat { brRepeatX, brRepeatY, brRepeatBoth };
TBarRepeat BarRepeat(int splitDirection);

// Where the bar's top-left corner sits in the preview.
constexpr int kBarPreviewLeft = 50;
constexpr int kBarPreviewTop = 5;

// Paints the preview in this order: fills it with the background colour, calls `rebuildBar` for
// the bar, then draws the bar on it, cut at the preview's edges. When the rebuild throws, the
// background is what the preview shows.
void PaintBarPreview(TRasterImage& preview, TColor background,
                     const std::function<const TRasterImage&()>& rebuildBar);
