/*
 * Checks the writer against the reader. Fixed texts are read and written again, and must come back
 * unchanged or in the canonical form listed beside them. TRandomGradient works the other way
 * round: it makes models that are written, read back and compared, so it must keep to values that
 * survive the text. Its seeds are constants, so a failure repeats with the same standard library.
 * The last two tests do both checks again with easing hints switched on.
 */
#include "cssgradient/gradientwriter.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <tuple>

#include "cssgradient/gradientreader.h"

namespace {

// Each text is canonical: read and written it comes back as it stands.
TEST(WriteCssGradient, WritesTheCanonicalText) {
  // A row must already be canonical to pass: "0px" for a zero length or a written `at center`
  // would come back shorter.
  const std::string_view cases[] = {
      "linear-gradient(#F00, #00F)",
      "repeating-linear-gradient(45deg, #F00 0, #00F 10px)",
      "linear-gradient(-90deg, #F00)",
      "linear-gradient(to top left, #F00 10%, 30px, #00F 1.5px 2e+21px)",
      "linear-gradient(to right in oklch longer hue, oklch(0.5 0.1 none), #FFF)",
      "linear-gradient(in oklch, #F00, #00F)",
      "linear-gradient(in srgb, #F00, #00F)",
      "linear-gradient(color(srgb 1 0 0), color(srgb 0 0 1))",
      "linear-gradient(0 in xyz-d65, color(display-p3 1 0 0 / 0.5), rgb(0 0 0 / 0.1))",
      "radial-gradient(#F00, #00F)",
      "radial-gradient(circle, #F00, #00F)",
      "radial-gradient(closest-side, #F00, #00F)",
      "radial-gradient(circle farthest-side at left, #F00, #00F)",
      "radial-gradient(10px, #F00, #00F)",
      "radial-gradient(0, #F00, #00F)",
      "radial-gradient(20% 30px at 10px, #F00, #00F)",
      "radial-gradient(at top, #F00, #00F)",
      "radial-gradient(at center 10px, #F00, #00F)",
      "radial-gradient(at 10px top in hsl decreasing hue, #F00, #00F)",
      "radial-gradient(at right 10px top 0, #F00, #00F)",
      "repeating-radial-gradient(at left 5% bottom 0.5px, #F00, #00F)",
      "conic-gradient(#F00, #00F)",
      "conic-gradient(from 90deg at 25% 30% in lab, #F00 0, 50%, #00F 1e-07deg 360deg)",
      "repeating-conic-gradient(at bottom, #F00 0 10%, #00F 10% 20%)",
  };
  for (const std::string_view text : cases) {
    try {
      EXPECT_EQ(WriteCssGradient(ReadCssGradient(text)), text);
    } catch (const ECssSyntaxError& error) {
      // ADD_FAILURE does not leave the test, so the remaining rows still run after one that the
      // reader refuses.
      ADD_FAILURE() << error.what();
    }
  }
}

// Texts in other orders, units and spellings are written in the one canonical form.
TEST(WriteCssGradient, LeavesDefaultsOut) {
  // The model holds px and degrees, so other units come out converted: 1in is 96px, and 0.5turn is
  // 0.5 * 360 = 180deg.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"background: LINEAR-GRADIENT(to bottom, red, blue);", "linear-gradient(#F00, #00F)"},
      {"linear-gradient(180deg in oklch shorter hue, red, blue)",
       "linear-gradient(in oklch, #F00, #00F)"},
      {"linear-gradient(to left bottom, red 0%, blue 1in)",
       "linear-gradient(to bottom left, #F00 0, #00F 96px)"},
      {"radial-gradient(ellipse farthest-corner at center center, red, blue)",
       "radial-gradient(#F00, #00F)"},
      {"radial-gradient(10px circle at 0% 50%, red, blue)",
       "radial-gradient(10px at left, #F00, #00F)"},
      {"radial-gradient(circle closest-corner at 100% 100%, red, blue)",
       "radial-gradient(circle closest-corner at right bottom, #F00, #00F)"},
      {"conic-gradient(from 0turn at 50% 0%, red 0turn, blue 0.5turn)",
       "conic-gradient(at top, #F00 0, #00F 180deg)"},
  };
  for (const auto& [text, canonical] : cases)
    EXPECT_EQ(WriteCssGradient(ReadCssGradient(text)), canonical);
}

TEST(WriteCssGradient, RefusesHueloomsOwnMix) {
  TCssGradient gradient;
  gradient.stops.push_back({});
  gradient.interpolation.kind = TInterpolationKind::hueloomGamma;
  // The writer meets the interpolation before it gets to the stops, so the throw does not depend
  // on the stop's colour.
  EXPECT_THROW(WriteCssGradient(gradient), std::invalid_argument);
}

// Random models of every kind, each as the reader could have made it, read back equal.
class TRandomGradient {
 public:
  explicit TRandomGradient(unsigned seed) : FRandom(seed) {}

  // Fields that the kind does not use stay at their defaults: the text has no place for them, so a
  // size set on a linear gradient would be lost and the comparison would fail.
  TCssGradient Next() {
    TCssGradient g;
    // The cast relies on the kinds being numbered 0 to 2; the casts further down rely on their
    // enums in the same way. A value added to one of them is not tested until its range here
    // grows.
    g.kind = static_cast<TGradientKind>(Int(0, 2));
    g.repeating = Int(0, 1);
    if (g.kind == TGradientKind::linear) g.direction = Direction();
    if (g.kind == TGradientKind::radial) g.size = RadialSize();
    // One in four of these keeps the default position, to test that it is left out.
    if (g.kind != TGradientKind::linear && Int(0, 3)) g.position = Position();
    if (g.kind == TGradientKind::conic && Int(0, 1)) g.fromAngle = Real(-720, 720);
    if (Int(0, 2)) g.interpolation = Method();
    const int count = Int(1, 8);
    for (int i = 0; i < count; ++i) g.stops.push_back(Stop(g.kind, i + 1 < count));
    return g;
  }

 private:
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
  double Real(double low, double high) {
    // Whole numbers now and then, else any double of the range.
    if (Int(0, 3) == 0) return Int(static_cast<int>(low), static_cast<int>(high));
    return std::uniform_real_distribution<double>(low, high)(FRandom);
  }

  TLinearDirection Direction() {
    TLinearDirection d;
    switch (Int(0, 2)) {
      case 0:
        d.angle = Real(-720, 720);
        break;
      case 1: {
        using H = THorizontalSide;
        using V = TVerticalSide;
        // `to bottom` alone is not in the table: it reads back as the default direction, not as a
        // side, and would not compare equal.
        const std::pair<H, V> sides[] = {
            {H::none, V::top},    {H::left, V::none}, {H::right, V::none},  {H::left, V::top},
            {H::left, V::bottom}, {H::right, V::top}, {H::right, V::bottom}};
        // The pairs hold the horizontal side first, the reverse of the order in the text, so the
        // tie must name toX before toY.
        std::tie(d.toX, d.toY) = sides[Int(0, 6)];
        break;
      }
      default:
        break;
    }
    return d;
  }

  // Px or a percentage but not both, since the two together are written as calc(), which does not
  // read back.
  TLengthPercentage LengthPercentage(double low, double high) {
    return Int(0, 1) ? TLengthPercentage::Px(Real(low, high))
                     : TLengthPercentage::Percent(Real(low, high));
  }

  TRadialSize RadialSize() {
    TRadialSize s;
    s.shape = Int(0, 1) ? TRadialShape::circle : TRadialShape::ellipse;
    s.extent = static_cast<TRadialExtent>(Int(0, 4));
    // The radii are drawn only for an explicit size; the text of the other extents does not carry
    // them.
    if (s.extent != TRadialExtent::explicitSize) return s;
    if (s.shape == TRadialShape::circle) {
      // radiusY stays at its default, because the writer puts only radiusX into a circle's text.
      // The radii start at 0 as CSS refuses negative ones.
      s.radiusX = TLengthPercentage::Px(Real(0, 5000));
    } else {
      s.radiusX = LengthPercentage(0, 5000);
      s.radiusY = LengthPercentage(0, 5000);
    }
    return s;
  }

  TPositionAxis Axis() {
    const double keywords[] = {0, 50, 100};
    TPositionAxis axis;
    axis.fromEnd = Int(0, 3) == 0;
    // A third of the offsets are exactly 0, 50 or 100%, which a random double would hardly ever
    // hit. They reach the keywords and the rules that drop `center`.
    axis.offset = Int(0, 2) == 0 ? TLengthPercentage::Percent(keywords[Int(0, 2)])
                                 : LengthPercentage(-500, 500);
    return axis;
  }

  // Braces evaluate from left to right, so x is drawn before y with any compiler.
  TGradientPosition Position() { return {Axis(), Axis()}; }

  TInterpolationMethod Method() {
    TInterpolationMethod m{TInterpolationKind::css,
                           static_cast<TColorSpace>(Int(0, kColorSpaceCount - 1)),
                           THueMethod::shorter};
    // Drawn only where there is a hue, since the writer drops the method for other spaces and it
    // would read back as `shorter`.
    if (IsPolarSpace(m.space)) m.hue = static_cast<THueMethod>(Int(0, 3));
    return m;
  }

  TCssColor Color() {
    TCssColor c;
    if (Int(0, 1)) {
      // Each channel is a whole number of 255ths, the steps that two hex digits can hold: 51 gives
      // 0.2.
      c = {TColorSpace::srgb,
           {Int(0, 255) / 255.0, Int(0, 255) / 255.0, Int(0, 255) / 255.0},
           Int(0, 1) ? 1 : Int(0, 255) / 255.0,
           0};
      c.legacy = Int(0, 3) != 0;
    } else {
      c = {TColorSpace::oklch, {Real(0, 1), Real(0, 0.4), Real(-360, 720)}, Real(0, 1), 0};
      for (int i = 0; i < 3; ++i)
        if (Int(0, 5) == 0) {
          // Bit i marks component i, so a missing hue, the third, sets 1 << 2 = 4. Its value is
          // set to 0 because `none` in the text keeps no number.
          c.missing |= 1 << i;
          c.components[i] = 0;
        }
    }
    return c;
  }

  TLinePosition LinePosition(TGradientKind kind) {
    // One in six is the default position, written as a bare "0" without a unit.
    if (Int(0, 5) == 0) return {};
    const double amount = Real(-2000, 2000);
    if (Int(0, 1)) return TLinePosition::Percent(amount);
    return kind == TGradientKind::conic ? TLinePosition::Degrees(amount)
                                        : TLinePosition::Px(amount);
  }

  TColorStop Stop(TGradientKind kind, bool notLast) {
    TColorStop stop{Color(), std::nullopt, std::nullopt, std::nullopt};
    if (Int(0, 2)) stop.position = LinePosition(kind);
    // Drawn only after a first position, because the writer leaves out a second one that stands
    // alone.
    if (stop.position && Int(0, 2) == 0) stop.secondPosition = LinePosition(kind);
    if (notLast && Int(0, 3) == 0) stop.hintAfter = TColorHint{LinePosition(kind)};
    return stop;
  }

  // Every draw advances this one generator, so adding, removing or moving a draw changes all the
  // models that follow for the same seed.
  std::mt19937 FRandom;
};

TEST(WriteCssGradient, RandomModelsOfEveryKindReadBackEqual) {
  TRandomGradient random(36);
  for (int i = 0; i < 3000; ++i) {
    const TCssGradient gradient = random.Next();
    const std::string text = WriteCssGradient(gradient);
    try {
      // ASSERT_EQ stops at the first model that differs and prints its text, which is enough to
      // repeat the case by hand.
      ASSERT_EQ(ReadCssGradient(text), gradient) << text;
      ASSERT_EQ(WriteCssGradient(ReadCssGradient(text)), text);
    } catch (const ECssSyntaxError& error) {
      FAIL() << error.what();
    }
  }
}

}  // namespace

namespace {

TEST(WriteCssGradient, WritesEasingHintsOnlyWhenAsked) {
  const TGradientTextOptions eased{.easingHints = true};
  const std::pair<std::string_view, std::string_view> cases[] = {
      // text with easing hints, and as CSS writes the same model
      {"linear-gradient(#F00, ease-in, #00F)", "linear-gradient(#F00, 0, #00F)"},
      {"conic-gradient(#F00, steps(4, jump-none), #00F 50%, 25%, #FFF)",
       "conic-gradient(#F00, 0, #00F 50%, 25%, #FFF)"},
      {"radial-gradient(circle, #F00, cubic-bezier(0.1, 0.7, 1, 0.1), #00F, linear, #FFF)",
       "radial-gradient(circle, #F00, 0, #00F, 0, #FFF)"},
  };
  // One model is written twice. With the option its easings come back; without it each gives way
  // to its position, "0" here, while a plain hint such as 25% is the same in both.
  for (const auto& [text, css] : cases) {
    const TCssGradient gradient = ReadCssGradient(text, eased);
    EXPECT_EQ(WriteCssGradient(gradient, eased), text);
    EXPECT_EQ(WriteCssGradient(gradient), css);
  }
}

TEST(WriteCssGradient, RandomEasedModelsReadBackEqual) {
  const TGradientTextOptions eased{.easingHints = true};
  // The curve's second and fourth numbers, -0.5 and 1.5, lie outside 0 to 1, which CSS allows for
  // y but not for x.
  const TEasing easings[] = {TEasing{}, TEasing{TEasingKind::easeOut},
                             TEasing::Steps(7, TStepPosition::start),
                             TEasing::CubicBezier(0.3, -0.5, 0.7, 1.5)};
  TRandomGradient random(71);
  // A generator of its own, so that picking easings does not disturb the sequence of models.
  std::mt19937 pick(5);
  for (int i = 0; i < 1000; ++i) {
    TCssGradient gradient = random.Next();
    // The last stop is passed over, as its hint would not be written. The new hint replaces any
    // drawn before and keeps a default position: the text holds the easing alone, so a position of
    // 30px would be lost.
    for (std::size_t s = 0; s + 1 < gradient.stops.size(); ++s)
      if (pick() % 3 == 0) gradient.stops[s].hintAfter = TColorHint{{}, easings[pick() % 4]};
    const std::string text = WriteCssGradient(gradient, eased);
    ASSERT_EQ(ReadCssGradient(text, eased), gradient) << text;
  }
}

}  // namespace
