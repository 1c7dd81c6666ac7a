// The "Gradient" page's plain view of its document: the canvas in the preview, the gradient
// scaled to it, the stops as a line of percentages and the angles of a drag.
#include "document/gradientview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientrender.h"

namespace {

TCssGradient Read(const char* text) { return ReadCssGradient(text, kPageGradientText); }

// Sets the size directly, without the document's limits; the backdrop keeps its default until a
// test sets it.
TGradientState StateOf(const char* text, int width, int height) {
  TGradientState state;
  state.gradient = Read(text);
  state.width = width;
  state.height = height;
  return state;
}

// Leaves colors and hints out, so a test of places can list plain numbers.
std::vector<double> Places(const TStopLine& line) {
  std::vector<double> places;
  for (const TLineStop& stop : line) places.push_back(stop.position);
  return places;
}

}  // namespace

TEST(CanvasInPreview, FitsCentresAndShrinks) {
  // The first case works out as min(400 / 100, 400 / 50) = 4, a 400 x 200 rectangle with (400 -
  // 200) / 2 = 100 above it. The third has the same sizes, but without `fit` the scale stops at 1.
  // The last expects the default view, whose scale is 1 and not 0.
  const struct {
    const char* name;
    int canvasWidth, canvasHeight, previewWidth, previewHeight;
    bool fit;
    TCanvasView view;
  } cases[] = {
      {"fit grows to the width", 100, 50, 400, 400, true, {0, 100, 400, 200, 4}},
      {"fit shrinks to the height", 1000, 1000, 400, 200, true, {100, 0, 200, 200, 0.2}},
      {"actual size keeps a small canvas", 100, 50, 400, 400, false, {150, 175, 100, 50, 1}},
      {"actual size shrinks a large one", 800, 400, 400, 400, false, {0, 100, 400, 200, 0.5}},
      {"no preview, no view", 100, 100, 0, 300, true, {0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    const TCanvasView view =
        CanvasInPreview(c.canvasWidth, c.canvasHeight, c.previewWidth, c.previewHeight, c.fit);
    EXPECT_EQ(view.x, c.view.x) << c.name;
    EXPECT_EQ(view.y, c.view.y) << c.name;
    EXPECT_EQ(view.width, c.view.width) << c.name;
    EXPECT_EQ(view.height, c.view.height) << c.name;
    EXPECT_DOUBLE_EQ(view.scale, c.view.scale) << c.name;
  }
}

// Lengths in px grow with the box; percentages and a conic gradient's degrees do not.
TEST(ScaledGradient, ScalesEveryLengthInPx) {
  // Mixes px and percentages in the radii, the centre and the stops, so each pair shows one value
  // halved and one kept.
  const TCssGradient radial =
      ScaledGradient(Read("radial-gradient(30px 10% at 40px 25%, red 10px, 20px, blue 50%)"), 0.5);
  EXPECT_EQ(radial.size.radiusX, (TLengthPercentage{15, 0}));
  EXPECT_EQ(radial.size.radiusY, (TLengthPercentage{0, 10}));
  EXPECT_EQ(radial.position.x.offset, (TLengthPercentage{20, 0}));
  EXPECT_EQ(radial.position.y.offset, (TLengthPercentage{0, 25}));
  EXPECT_EQ(*radial.stops[0].position, TLinePosition::Px(5));
  // The bare 20px between two colors is a hint, kept with the stop before it; that is why blue is
  // stops[1].
  EXPECT_EQ(radial.stops[0].hintAfter->position, TLinePosition::Px(10));
  EXPECT_EQ(*radial.stops[1].position, TLinePosition::Percent(50));
  // Scaled by mistake, 90 degrees would become 270 here.
  const TCssGradient conic = ScaledGradient(Read("conic-gradient(red 90deg, blue)"), 3);
  EXPECT_EQ(*conic.stops[0].position, TLinePosition::Degrees(90));
}

// Drawn at half the size, each pixel lies where two of the full image's meet: within a level of
// their mean on a smooth gradient.
TEST(ScaledGradient, HalfSizeMatchesTheFullImage) {
  // The stops are in px on purpose: they must move to 10 and 90 for the images to agree, while
  // stops in percentages would match even unscaled.
  const TCssGradient gradient = Read("linear-gradient(90deg, red 20px, blue 180px)");
  const TGradientRenderer full(gradient, 200, 2);
  const TGradientRenderer half(ScaledGradient(gradient, 0.5), 100, 1);
  std::vector<std::uint8_t> big(200 * 2 * 4), small(100 * 4);
  full.RenderRgba8(big.data(), 200 * 4, TChannelOrder::rgba);
  half.RenderRgba8(small.data(), 100 * 4, TChannelOrder::rgba);
  for (int x = 0; x < 100; ++x)
    for (int c = 0; c < 3; ++c) {
      // Pixel x of the small image covers pixels 2x and 2x + 1 of the full one; its first row is
      // enough, as the gradient runs sideways.
      const double mean = (big[(2 * x) * 4 + c] + big[(2 * x + 1) * 4 + c]) / 2.0;
      // One level of room, since both images are rounded to whole levels on their own.
      EXPECT_LE(std::abs(small[x * 4 + c] - mean), 1.0) << "x " << x << " channel " << c;
    }
}

TEST(DrawGradientPreview, DrawsTheCanvasOverItsBackdrop) {
  // Both stops have the same color, so every pixel of the canvas should come out alike and one
  // sample will do.
  TGradientState state =
      StateOf("linear-gradient(90deg, rgb(255 0 0 / 0.5), rgb(255 0 0 / 0.5))", 10, 10);
  state.backdrop = 0x000000;
  TRasterImage preview(20, 10);
  // The canvas is centred at its own size: (20 - 10) / 2 = 5, so it covers columns 5 to 14. Column
  // 2 lies outside it and column 10 inside.
  DrawGradientPreview(state, CanvasInPreview(10, 10, 20, 10, false), 0x00FF00, preview);
  EXPECT_EQ(PixelToArgb(preview.Pixel(2, 5)), 0xFF00FF00u);  // around the canvas
  const TPixel inside = preview.Pixel(10, 5);
  // Half of 255 falls between two levels, so either neighbour is accepted.
  EXPECT_NEAR(inside.r, 127.5, 1);  // half red over black
  EXPECT_EQ(inside.g, 0);
  // The result is opaque although the gradient is not, because the backdrop fills in behind it.
  EXPECT_EQ(inside.a, 255);
}

TEST(RenderCanvasOverBackdrop, ShrinksToTheLimit) {
  const TGradientState state = StateOf("linear-gradient(red, blue)", 400, 100);
  // The canvas has exactly 40000 pixels, and only a larger one is shrunk.
  EXPECT_EQ(RenderCanvasOverBackdrop(state, 40000).Width(), 400);
  const TRasterImage shrunk = RenderCanvasOverBackdrop(state, 10000);
  // A quarter of the pixels means half of each side, as sqrt(10000 / 40000) = 0.5.
  EXPECT_EQ(shrunk.Width(), 200);
  EXPECT_EQ(shrunk.Height(), 50);
}

TEST(GradientStopLine, PlacesInPercentOfTheLine) {
  // At 90deg the line is as long as the width, so 50px of 200 is 25%. A conic line is a full turn,
  // so 90deg is also 25%. Stops without a place are spread evenly between their neighbours, and
  // `10% 30%` on one color makes two stops.
  const struct {
    const char* text;
    int width;
    std::vector<double> places;
  } cases[] = {
      {"linear-gradient(90deg, red, blue 50px, gold)", 200, {0, 25, 100}},
      {"linear-gradient(90deg, red, blue, gold, green)", 200, {0, 100.0 / 3, 200.0 / 3, 100}},
      {"conic-gradient(red 90deg, blue)", 200, {25, 100}},
      {"linear-gradient(90deg, red 10% 30%, blue)", 200, {10, 30, 100}},
      {"linear-gradient(90deg, red -20%, blue 150%)", 200, {0, 100}},
      {"linear-gradient(red, red)", 200, {0, 100}},
  };
  for (const auto& c : cases) {
    const std::vector<double> places = Places(GradientStopLine(Read(c.text), c.width, 100));
    // Stops the test on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(places.size(), c.places.size()) << c.text;
    for (std::size_t i = 0; i < places.size(); ++i)
      EXPECT_NEAR(places[i], c.places[i], 1e-9) << c.text << " stop " << i;
  }
}

TEST(GradientStopLine, KeepsHintsAndEasings) {
  const TStopLine line =
      GradientStopLine(Read("linear-gradient(90deg, red, 30%, blue, ease-in, gold)"), 100, 10);
  // Three colors, three stops: the 30% and the ease-in belong to the stops before them and are not
  // entries of their own.
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].hintAfter, TStopHint::Midpoint(30));
  EXPECT_EQ(line[1].hintAfter.kind, THintKind::easing);
  EXPECT_EQ(line[1].hintAfter.easing.kind, TEasingKind::easeIn);
  EXPECT_EQ(line[2].hintAfter.kind, THintKind::none);
}

// A line written into the gradient reads back as it was; its ends' places go unwritten.
TEST(SetGradientStopLine, RoundTripsThroughTheGradient) {
  TCssGradient gradient = Read("linear-gradient(90deg, red, blue)");
  TStopLine line = GradientStopLine(gradient, 100, 10);
  // The midpoint, 60, must lie between its stops at 40 and 100: GradientStopLine holds it to them,
  // and one outside would not read back the same.
  line.insert(line.begin() + 1, {line[0].color, 40, TStopHint::Midpoint(60)});
  // An easing on the first stop beside the midpoint on the second takes both kinds of hint through
  // the round trip.
  line[0].hintAfter = TStopHint::Eased(TEasing::Steps(4));
  SetGradientStopLine(gradient, line);
  EXPECT_FALSE(gradient.stops.front().position);
  EXPECT_FALSE(gradient.stops.back().position);
  // Only the ends go unwritten; a stop between them keeps its place.
  EXPECT_EQ(*gradient.stops[1].position, TLinePosition::Percent(40));
  EXPECT_EQ(GradientStopLine(gradient, 100, 10), line);
}

TEST(AngleToward, TurnsClockwiseFromTheTop) {
  // Points around the centre of a 100 x 100 box, with y growing downward, so (50, 0) is straight
  // up. The last point is the centre itself and must return the former angle, 33, which no other
  // case expects.
  const struct {
    double x, y, angle;
  } cases[] = {{50, 0, 0}, {100, 50, 90}, {50, 100, 180}, {0, 50, 270}, {100, 0, 45}, {50, 50, 33}};
  for (const auto& c : cases)
    EXPECT_NEAR(AngleToward(50, 50, c.x, c.y, 33), c.angle, 1e-9) << c.x << ", " << c.y;
  EXPECT_DOUBLE_EQ(NormalAngle(-90), 270);
  EXPECT_DOUBLE_EQ(NormalAngle(720), 0);
}

TEST(GradientAngle, ShowsAndSetsTheKindsAngle) {
  // A side gives the same angle at any canvas size: left is 270.
  TGradientState state = StateOf("linear-gradient(to left, red, blue)", 200, 100);
  EXPECT_DOUBLE_EQ(ShownAngle(state), 270);
  SetAngle(state, 30);
  // Compares the whole direction, so a leftover `to left` would fail even with the right angle.
  EXPECT_EQ(state.gradient.direction,
            (TLinearDirection{30, THorizontalSide::none, TVerticalSide::none}));
  state = StateOf("conic-gradient(from 10deg, red, blue)", 200, 100);
  EXPECT_DOUBLE_EQ(ShownAngle(state), 10);
  // For a conic gradient the same call must reach the starting angle instead of the direction.
  SetAngle(state, 45);
  EXPECT_DOUBLE_EQ(state.gradient.fromAngle, 45);
}

TEST(GradientCenter, InPercentWhateverItsUnits) {
  TGradientState state = StateOf("radial-gradient(at right 20px top 10px, red, blue)", 200, 100);
  // 20px from the right of 200 is 180 from the left, or 90%; 10px of a height of 100 is 10%.
  EXPECT_DOUBLE_EQ(CenterPercent(state).x, 90);
  EXPECT_DOUBLE_EQ(CenterPercent(state).y, 10);
  SetCenterPercent(state.gradient, {25, 75});
  // Were the offset still measured from the right edge, 25 would read back as 75.
  EXPECT_DOUBLE_EQ(CenterPercent(state).x, 25);
  EXPECT_DOUBLE_EQ(CenterPercent(state).y, 75);
}
