/*
 * Turns a gradient state into what a preview and a stop editor need, and writes their edits back.
 * CanvasInPreview picks a rectangle and a scale, and DrawGradientPreview renders the gradient at
 * that size with its px lengths scaled to match; RenderCanvasOverBackdrop takes the same path for
 * a whole image under a pixel limit. GradientStopLine and SetGradientStopLine convert the stops to
 * percentages and back. The angle and centre functions do likewise for drags, choosing the field
 * by the gradient's kind.
 */
#include "document/gradientview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientrender.h"
#include "cssgradient/stopresolve.h"

TCanvasView CanvasInPreview(int canvasWidth, int canvasHeight, int previewWidth, int previewHeight,
                            bool fit) {
  // Also keeps the divisions below from meeting a zero. The default view has no area, which
  // DrawGradientPreview takes as no canvas to draw.
  if (previewWidth <= 0 || previewHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return {};
  // The smaller ratio is the one at which both sides fit: 800 x 400 in 400 x 400 gives min(0.5, 1)
  // = 0.5.
  const double fitScale =
      std::min(double(previewWidth) / canvasWidth, double(previewHeight) / canvasHeight);
  const double scale = fit ? fitScale : std::min(1.0, fitScale);
  TCanvasView view;
  view.scale = scale;
  // A thin canvas can round to nothing: 1 px at scale 0.1 gives 0, held to 1 so that it stays
  // visible. The upper bound keeps the rectangle inside the preview.
  view.width = std::clamp(int(std::lround(canvasWidth * scale)), 1, previewWidth);
  view.height = std::clamp(int(std::lround(canvasHeight * scale)), 1, previewHeight);
  // With an odd number of spare pixels the extra one goes to the right, and below for y: 5 spare
  // leave 2 before and 3 after.
  view.x = (previewWidth - view.width) / 2;
  view.y = (previewHeight - view.height) / 2;
  return view;
}

namespace {

// A conic gradient's places are degrees, which a larger box leaves as they are.
void ScaleLinePosition(TLinePosition& position, double scale, bool degrees) {
  if (!degrees) position.amount *= scale;
}

// The percentage part stays, as it already follows the size of the box.
void ScaleLength(TLengthPercentage& length, double scale) { length.px *= scale; }

}  // namespace

TCssGradient ScaledGradient(const TCssGradient& gradient, double scale) {
  TCssGradient scaled = gradient;
  const bool degrees = gradient.kind == TGradientKind::conic;
  for (TColorStop& stop : scaled.stops) {
    // A stop without a place stays without one; it is worked out when the stops are resolved.
    if (stop.position) ScaleLinePosition(*stop.position, scale, degrees);
    if (stop.secondPosition) ScaleLinePosition(*stop.secondPosition, scale, degrees);
    if (stop.hintAfter) ScaleLinePosition(stop.hintAfter->position, scale, degrees);
  }
  ScaleLength(scaled.size.radiusX, scale);
  ScaleLength(scaled.size.radiusY, scale);
  ScaleLength(scaled.position.x.offset, scale);
  ScaleLength(scaled.position.y.offset, scale);
  return scaled;
}

namespace {

// Expects `top` not yet multiplied by its alpha. Adding 127 rounds to the nearest level: 255 at
// alpha 128 over 0 is (32640 + 127) / 255 = 128. Alpha 0 gives `below` exactly and alpha 255 gives
// `top`.
std::uint8_t Over(std::uint8_t top, std::uint8_t alpha, std::uint8_t below) {
  return std::uint8_t((top * alpha + below * (255 - alpha) + 127) / 255);
}

// The gradient drawn at `width` x `height` over the backdrop, row by row into `rowAt(y)`.
template <typename RowAt>
void RenderOverBackdrop(const TGradientState& state, int width, int height, double scale,
                        RowAt rowAt) {
  // The scale and the size must belong together, or px stops would land elsewhere than on the full
  // canvas.
  const TGradientRenderer renderer(ScaledGradient(state.gradient, scale), width, height);
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  // The blue-first order matches the order in which the pixels are put together below; another
  // order would swap red and blue.
  renderer.RenderRgba8(rgba.data(), std::ptrdiff_t(width) * 4, TChannelOrder::bgra);
  const TPixel back = ColorToPixel(state.backdrop);
  for (int y = 0; y < height; ++y) {
    TPixel* row = rowAt(y);
    const std::uint8_t* source = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
    for (int x = 0; x < width; ++x, source += 4) {
      const std::uint8_t a = source[3];
      row[x] = {Over(source[0], a, back.b), Over(source[1], a, back.g), Over(source[2], a, back.r),
                255};
    }
  }
}

}  // namespace

void DrawGradientPreview(const TGradientState& state, const TCanvasView& view, TColor around,
                         TRasterImage& preview) {
  const TPixel aroundPixel = ColorToPixel(around);
  // Fills the whole preview, so an empty view still leaves it in one color.
  for (int y = 0; y < preview.Height(); ++y)
    std::fill_n(preview.Row(y), preview.Width(), aroundPixel);
  if (view.width <= 0 || view.height <= 0) return;
  // Rows are written without clipping, so the view must lie inside the preview, as one from
  // CanvasInPreview for the same preview size does.
  RenderOverBackdrop(state, view.width, view.height, view.scale,
                     [&](int y) { return preview.Row(view.y + y) + view.x; });
}

TRasterImage RenderCanvasOverBackdrop(const TGradientState& state, long long maxPixels) {
  // Multiplied as double, since the product of two large sides could overflow an int.
  const double pixels = double(state.width) * state.height;
  // The pixel count goes with the square of the scale, hence the root: 400 x 100 held to 10000
  // gives sqrt(0.25) = 0.5, so 200 x 50.
  const double scale = pixels > double(maxPixels) ? std::sqrt(double(maxPixels) / pixels) : 1.0;
  const int width = std::max(1, int(state.width * scale));
  const int height = std::max(1, int(state.height * scale));
  TRasterImage image = TRasterImage::ForOverwrite(width, height);
  RenderOverBackdrop(state, width, height, scale, [&](int y) { return image.Row(y); });
  return image;
}

TStopLine GradientStopLine(const TCssGradient& gradient, int width, int height) {
  const TLineMeasure measure = GradientGeometry(gradient, width, height).measure;
  // A line of no length would divide by zero; 1 keeps the percentages finite.
  const double hundred = measure.hundredPercent > 0 ? measure.hundredPercent : 1;
  const auto percent = [&](double place) { return std::clamp(place / hundred * 100, 0.0, 100.0); };
  const TResolvedStops resolved = ResolveStops(gradient.stops, measure);
  TStopLine line;
  for (const TResolvedStop& stop : resolved.stops) {
    // Places are held to 0 to 100 here: -20% becomes 0 and 150% becomes 100.
    TLineStop lineStop{stop.color, percent(stop.position), {}};
    if (stop.easing)
      lineStop.hintAfter = TStopHint::Eased(*stop.easing);
    else if (stop.hint)
      lineStop.hintAfter = TStopHint::Midpoint(percent(*stop.hint));
    line.push_back(lineStop);
  }
  if (line.size() == 1) {
    line.front().position = 0;
    line.push_back({line.front().color, 100, {}});
  }
  // Nothing follows the last stop for a hint to act on. back() needs a line that is not empty, so
  // the gradient must have a stop.
  line.back().hintAfter = {};
  // A hint held to its stops' places once those were held to the line.
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i].hintAfter.kind == THintKind::midpoint)
      line[i].hintAfter.midpoint =
          std::clamp(line[i].hintAfter.midpoint, line[i].position, line[i + 1].position);
  return line;
}

// Rebuilds the stops from nothing, so places once in px or degrees come back as percentages, and a
// stop of two places as two stops.
void SetGradientStopLine(TCssGradient& gradient, const TStopLine& line) {
  gradient.stops.clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const TLineStop& stop = line[i];
    TColorStop cssStop{stop.color, TLinePosition::Percent(stop.position), std::nullopt,
                       std::nullopt};
    const bool first = i == 0;
    const bool last = i + 1 == line.size();
    // CSS puts an unplaced first stop at 0% and an unplaced last one at 100%, so these places can
    // go unwritten. A first stop at 10 keeps its place.
    if ((first && stop.position == 0) || (last && stop.position == 100)) cssStop.position.reset();
    if (!last && stop.hintAfter.kind == THintKind::midpoint)
      cssStop.hintAfter = TColorHint{TLinePosition::Percent(stop.hintAfter.midpoint)};
    else if (!last && stop.hintAfter.kind == THintKind::easing)
      cssStop.hintAfter = TColorHint{{}, stop.hintAfter.easing};
    gradient.stops.push_back(cssStop);
  }
}

double NormalAngle(double degrees) {
  // fmod keeps the sign: -90 stays -90 and needs the added turn to become 270, while 720 gives 0.
  const double turned = std::fmod(degrees, 360.0);
  return turned < 0 ? turned + 360 : turned;
}

double AngleToward(double centerX, double centerY, double pointX, double pointY, double former) {
  const double dx = pointX - centerX;
  const double dy = pointY - centerY;
  // atan2 still gives an angle for two zeros, so without this a drag onto the centre would make
  // the angle jump.
  if (dx == 0 && dy == 0) return former;
  // CSS's angles start at the top and turn clockwise; the screen's y grows downward.
  return NormalAngle(std::atan2(dx, -dy) * 180 / std::numbers::pi);
}

double ShownAngle(const TGradientState& state) {
  const TCssGradient& gradient = state.gradient;
  if (gradient.kind == TGradientKind::conic) return gradient.fromAngle;
  const TLinearDirection& direction = gradient.direction;
  if (!direction.IsToSideOrCorner()) return direction.angle;
  // The angle toward a corner depends on the canvas's proportions, so it is worked out anew from
  // the current size.
  return NormalAngle(SideOrCornerAngle(direction.toX, direction.toY, state.width, state.height));
}

void SetAngle(TGradientState& state, double degrees) {
  if (state.gradient.kind == TGradientKind::conic) {
    state.gradient.fromAngle = degrees;
    return;
  }
  // Replaces the sides along with the angle: ShownAngle looks at them first and would go on
  // ignoring the number if they stayed.
  state.gradient.direction = {degrees, THorizontalSide::none, TVerticalSide::none};
}

TPoint CenterPercent(const TGradientState& state) {
  // Worked out in px first, so any unit or edge will do: `right 20px` on a width of 200 is 180, or
  // 90%. The sides must not be zero.
  const TPoint center = GradientCenter(state.gradient.position, state.width, state.height);
  return {center.x / state.width * 100, center.y / state.height * 100};
}

void SetCenterPercent(TCssGradient& gradient, TPoint percent) {
  // The false measures from the left or top edge, so an earlier `right` or `bottom` does not turn
  // the new percentage round.
  gradient.position.x = {TLengthPercentage::Percent(percent.x), false};
  gradient.position.y = {TLengthPercentage::Percent(percent.y), false};
}
