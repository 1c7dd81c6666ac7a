// Text over the bar: the WCAG 2.2 contrast of a text colour against every pixel of the bar, where
// it is lowest, and a text colour that passes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gradient/bar.h"
#include "gradient/types.h"

// The WCAG 2.2 contrast targets: AA and AAA, for normal and for large text.
constexpr double kContrastAaNormal = 4.5;
constexpr double kContrastAaLarge = 3.0;
constexpr double kContrastAaaNormal = 7.0;
constexpr double kContrastAaaLarge = 4.5;

// WCAG 2.2 relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(TColor color);

// WCAG 2.2 contrast ratio (L1 + 0.05) / (L2 + 0.05), L1 the lighter: 1 to 21, the same either way
// round.
double ContrastRatio(TColor a, TColor b);

// Black or white, whichever contrasts more with `background` (black when both do equally): the
// ink of captions drawn on a colour swatch.
TColor ReadableTextColor(TColor background);

// Which targets a ratio reaches; a target is reached from its exact value up.
struct TContrastVerdicts {
  bool aaNormal = false;
  bool aaLarge = false;
  bool aaaNormal = false;
  bool aaaLarge = false;

  friend bool operator==(const TContrastVerdicts&, const TContrastVerdicts&) = default;
};
TContrastVerdicts ContrastVerdicts(double ratio);

// Rows or columns first to last (both included), counted from 0 at the bar's top or left edge.
struct TLineSpan {
  int first = 0;
  int last = 0;

  friend bool operator==(const TLineSpan&, const TLineSpan&) = default;
};

// The contrast of the text colour over one part of the bar.
struct TPartContrast {
  bool shown = false;              // false when the part takes no pixel of the bar
  int orientation = bdHorizontal;  // bdHorizontal: `where` holds rows; bdVertical: columns
  double lowest = 0;               // the lowest ratio over the part's pixels
  TColor lowestColor = 0;          // the bar colour giving it, the first from the part's start
  std::vector<TLineSpan> where;    // every row or column of the part whose colour gives `lowest`
};

// The contrast of a text colour over the whole bar and over each part.
struct TBarContrast {
  TColor text = 0;
  double lowest = 0;                   // the lowest ratio over every pixel of the bar
  std::array<TPartContrast, 2> parts;  // the primary (first) and the secondary part

  // True when the part shows and the bar's lowest ratio lies in it (it may lie in both).
  bool HoldsLowest(int part) const { return parts[part].shown && parts[part].lowest == lowest; }
};

// A run of rows or columns of a part that show one colour, counted as TLineSpan counts them.
struct TLineRun {
  TColor color = 0;
  int first = 0;
  int last = 0;

  friend bool operator==(const TLineRun&, const TLineRun&) = default;
};

// The colours of the bar's lines, part by part, as an image of the bar shows them: what the
// measure and the proposal work from, found once for any number of text colours.
struct TBarLineColors {
  std::array<TBarPart, 2> parts;  // orientation bdVertical (columns) or bdHorizontal (rows)
  // Each part's runs in the order of their first line; a line of several colours has a run for
  // each. An empty part has none.
  std::array<std::vector<TLineRun>, 2> runs;
};

// The colours of the pixels an image of the bar holds: RenderBar(bar)'s, worked out from each
// part's row or column colours, made by the same gradient fill as the image; with `dithered`,
// RenderDitheredBar(bar)'s, whose lines mix the bytes on either side of the exact colour, read
// from that image. The bar is at least 1 x 1, and at most kBarSizeMax when dithered.
TBarLineColors BarLineColors(const TBarSettings& bar, bool dithered);

// The line colours of the bar asked for last, kept until another bar, or the other choice of
// dithering, is asked for: the preview is redrawn for many changes that leave the bar as it is,
// and the dithered bar's colours cost a rendering of it.
class TBarLineColorsCache {
 public:
  // BarLineColors(bar, dithered), valid until the next call.
  const TBarLineColors& Get(const TBarSettings& bar, bool dithered);

 private:
  std::optional<TBarSettings> FBar;
  bool FDithered = false;
  TBarLineColors FColors;
};

// Measures `text` against every pixel of the bar whose line colours these are.
TBarContrast MeasureBarContrast(TColor text, const TBarLineColors& colors);
// Measures `text` against every pixel RenderBar(bar) draws.
TBarContrast MeasureBarContrast(TColor text, const TBarSettings& bar);

// A colour in OKLCH: lightness 0 to 1, chroma from 0, hue in degrees 0 to 360.
struct TOklch {
  double l = 0;
  double c = 0;
  double h = 0;
};

TOklch ColorToOklch(TColor color);

// The 8-bit sRGB colour nearest `lch`: its chroma is reduced, at the same lightness and hue,
// until the colour lies inside sRGB. Lightness outside 0 to 1 gives black or white.
TColor OklchToColor(TOklch lch);

// A text colour for a target ratio.
struct TContrastProposal {
  bool found = false;  // some colour reaches the target over every pixel of the bar
  TColor color = 0;    // when found, the proposal; else the colour that comes closest
  double lowest = 0;   // the lowest ratio of `color` over the bar
};

// The colour with the hue and, as far as sRGB allows, the chroma of `text` whose OKLCH lightness
// is nearest that of `text` (the darker on a tie) and that reaches `target` over every pixel of
// the bar; `text` itself when it passes. When no lightness of that hue passes, a grey that passes;
// when none does either, found is false and `color` is the grey (black and white included) with the
// highest lowest ratio. A grey text (no chroma) is given a grey.
TContrastProposal ProposePassingColor(TColor text, const TBarLineColors& colors, double target);
// The proposal over the pixels RenderBar(bar) draws.
TContrastProposal ProposePassingColor(TColor text, const TBarSettings& bar, double target);

// "4.49:1": two decimals, rounded down, so a figure shown never passes a target the ratio misses.
std::string FormatContrastRatio(double ratio);

// "AA normal: pass, AA large: pass, AAA normal: fail, AAA large: pass".
std::string FormatVerdicts(const TContrastVerdicts& verdicts);

// The rows or columns of a part that hold its lowest: "row 5", "rows 378-379",
// "columns 0-3, 9-12" (at most four spans, then "and N more").
std::string FormatLineSpans(const TPartContrast& part);

// Where the bar's lowest lies: "secondary part, rows 378-379", both parts separated by "; ".
std::string FormatLowestPlace(const TBarContrast& contrast);

// The one line the bar page shows:
// "Lowest contrast 1.63:1 (secondary part, row 379) - AA normal: fail, ...".
std::string ContrastReportLine(const TBarContrast& contrast);

// "passing colour for 4.5:1: 767676 (4.54:1)", or, when none exists,
// "passing colour for 4.5:1: none; the best is 000000 (2.02:1)".
std::string FormatProposal(const TContrastProposal& proposal, double target);

// The command-line tool's report for one text colour, lines ending in "\n": the whole bar with
// its place and verdicts, each part, then the proposal for `target`.
std::string FormatContrastReport(const TBarContrast& contrast, const TContrastProposal& proposal,
                                 double target);
