/*
 * Turns a bar's settings into its image and its preview, and holds the conversions between the
 * settings and the page's controls. RenderBar first asks BarParts where the two parts lie, because
 * the number of colours in a part's line depends on its size, and then hands both lines to the
 * double gradient renderer. PartColors is the one place that picks a part's fields for reading;
 * SetPartStopLine writes them back.
 */
#include "gradient/bar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "gradient/raster.h"

// The exact decimal value of the double, halves up: 0.355f, a little below 0.355, gives 0.35;
// 0.125 gives 0.13.
float RoundSplit(double split) {
  static_assert(kSplitDecimals == 2);
  char digits[80];  // "0.125000...": every digit of the value, which lies in 0..1
  // The clamp comes first so that one digit stands before the point, which puts the decimals at
  // index 2 and up.
  std::snprintf(digits, sizeof digits, "%.60f", std::clamp(split, 0.0, 1.0));
  int hundredths = (digits[0] - '0') * 100 + (digits[2] - '0') * 10 + (digits[3] - '0');
  // The digits are already one whole number, so a carry needs no care: 0.999 gives 99, then 100,
  // which is 1.
  if (digits[4] >= '5') ++hundredths;
  return static_cast<float>(hundredths / 100.0);
}

double SplitAsDecimal(float split) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float:
  // 0.35f becomes "0.35" and then the double 0.35, where a plain cast would give 0.34999999....
  const char* end = std::to_chars(text, text + sizeof text, split).ptr;
  double value = 0;
  std::from_chars(text, end, value);
  return value;
}

namespace {

int FitDirection(int wanted, int current) { return wanted >= -1 && wanted <= 1 ? wanted : current; }

}  // namespace

TBarSettings FitToBarControls(const TBarSettings& wanted, const TBarSettings& current) {
  TBarSettings s = wanted;
  s.width = std::clamp(wanted.width, kBarSizeMin, kBarSizeMax);
  s.height = std::clamp(wanted.height, kBarSizeMin, kBarSizeMax);
  s.split = RoundSplit(wanted.split);
  s.splitDirection = FitDirection(wanted.splitDirection, current.splitDirection);
  s.orientation1 = FitDirection(wanted.orientation1, current.orientation1);
  s.orientation2 = FitDirection(wanted.orientation2, current.orientation2);
  return s;
}

int DirectionBoxIndex(int splitDirection) {
  return splitDirection == -1 ? kDirectionNoneItem : splitDirection;
}

int SplitDirectionAtBoxIndex(int index) { return index == kDirectionNoneItem ? -1 : index; }

namespace {

// The colours of the lines of a part (the CSS gradient engine's where it draws the mix, the
// default one too).
std::vector<TPixel> PartLines(const TBarPart& part, const TPartColors& colors) {
  if (part.rect.IsEmpty()) return {};
  // A vertical part changes colour from column to column, so it needs one colour per pixel of
  // width; any other orientation needs one per row.
  const int length = part.orientation == bdVertical ? part.rect.Width() : part.rect.Height();
  return PartLineBytes(colors.start, colors.end, colors.stops, colors.mix, length);
}

}  // namespace

TRasterImage RenderBar(const TBarSettings& s) {
  const std::array<TBarPart, 2> parts = BarParts(s);
  return RenderDoubleGradient(
      {0, 0, s.width, s.height}, ColorToPixel(s.start1), ColorToPixel(s.end1),
      ColorToPixel(s.start2), ColorToPixel(s.end2), s.orientation1, s.orientation2,
      s.splitDirection, s.split,
      {PartLines(parts[0], PartColors(s, 0)), PartLines(parts[1], PartColors(s, 1))});
}

TPartColors PartColors(const TBarSettings& s, int part) {
  // The result refers to the stops and the mix inside `s`, so it must not outlive the settings.
  // Any part but 0 counts as the secondary one.
  if (part == 0) return {s.start1, s.end1, s.stops1, s.mix1};
  return {s.start2, s.end2, s.stops2, s.mix2};
}

TStopLine PartStopLine(const TBarSettings& settings, int part) {
  const TPartColors colors = PartColors(settings, part);
  return PartStopLine(colors.start, colors.end, colors.stops);
}

void SetPartStopLine(TBarSettings& settings, int part, const TStopLine& line) {
  // Start, end and stops come from one split of the line and are replaced together, since
  // PartStopLine joins the three again.
  TSplitLine split = SplitStopLine(line);
  TColor& start = part == 0 ? settings.start1 : settings.start2;
  TColor& end = part == 0 ? settings.end1 : settings.end2;
  start = split.start;
  end = split.end;
  (part == 0 ? settings.stops1 : settings.stops2) = std::move(split.stops);
}

std::array<TBarPart, 2> BarParts(const TBarSettings& s) {
  return SplitDoubleGradient(s.width, s.height, s.orientation1, s.orientation2, s.splitDirection,
                             s.split);
}

TBarRepeat BarRepeat(int splitDirection) {
  switch (splitDirection) {
    case bdHorizontal:
      return brRepeatX;
    case bdVertical:
      return brRepeatY;
    // Any value but the two directions lands here, not only -1.
    default:
      return brRepeatBoth;
  }
}

void PaintBarPreview(TRasterImage& preview, TColor background,
                     const std::function<const TRasterImage&()>& rebuildBar) {
  FillRect(preview, preview.ClipRect(), ColorToPixel(background));
  DrawImage(preview, rebuildBar(), kBarPreviewLeft, kBarPreviewTop);
}
