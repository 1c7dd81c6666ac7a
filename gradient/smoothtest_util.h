// Helpers shared by the tests of the bar's exact values: a reference for the exact colour value
// of every pixel, worked out from the bar's rules apart from the code under test, and bars that
// exercise those rules.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gradient/bar.h"
#include "gradient/gradientfill.h"
#include "gradient/partmix.h"

namespace smoothtest {

// (level / F)^(1 / 1.7) with F = 65535 / 255^1.7 in single precision, held at 255 (level 65535
// gives 255.0000009).
inline double ExactValue(std::uint32_t level) {
  const double scale = static_cast<float>(65535.0 / std::pow(255.0, 1.7));
  return std::min(std::pow(level / scale, 1.0 / 1.7), 255.0);
}

inline std::uint32_t Channel(const TWidePixel& p, int c) {
  return c == 0 ? p.r : c == 1 ? p.g : p.b;
}
inline int Channel(TPixel p, int c) { return c == 0 ? p.r : c == 1 ? p.g : p.b; }

// A part of a bar as the tests see it.
struct TRefPart {
  TRect rect;
  bool across;  // the colour changes from column to column
  TPixel start, end;
  // For a part with a mix of its own, the colours of its lines as the mix gives them; their
  // exact values are judged apart, against another implementation of the colour spaces.
  std::vector<TLineColor> mixed;

  int Lines() const { return across ? rect.Width() : rect.Height(); }
  int LineLength() const { return across ? rect.Height() : rect.Width(); }
  // The pixel at `position` along line `line`.
  int X(int line, int position) const { return rect.left + (across ? line : position); }
  int Y(int line, int position) const { return rect.top + (across ? position : line); }
  bool Constant(int c) const {
    if (mixed.empty()) return Channel(start, c) == Channel(end, c);
    return std::all_of(mixed.begin(), mixed.end(),
                       [&](const TLineColor& line) { return line.exact[c] == mixed[0].exact[c]; });
  }

  // Line k of n sits at position round(k * f), f = 65536 / n in single precision.
  TWidePixel LineLevels(int line) const {
    const float f = 65536.0f / static_cast<float>(Lines());
    const float position = static_cast<float>(line) * f;
    return TSimpleGradientWithGammaCorrection(start, end)
        .LevelsAtPosition(static_cast<std::int32_t>(std::nearbyint(position)));
  }
  double Exact(int line, int c) const {
    return mixed.empty() ? ExactValue(Channel(LineLevels(line), c)) : mixed[line].exact[c];
  }
  // The 16-bit sample: round(value * 257), but for level 1 of the gamma ramp, whose value 0.374
  // the table rounds up to 1, which takes the least sample that rounds to 1.
  std::uint16_t Sample(int line, int c) const {
    if (!mixed.empty()) return static_cast<std::uint16_t>(std::nearbyint(Exact(line, c) * 257));
    const std::uint32_t level = Channel(LineLevels(line), c);
    return level == 1 ? 129 : static_cast<std::uint16_t>(std::nearbyint(ExactValue(level) * 257));
  }
};

// The parts of the bar that take pixels.
inline std::vector<TRefPart> RefParts(const TBarSettings& s) {
  const auto parts = BarParts(s);
  const TColor starts[2] = {s.start1, s.start2}, ends[2] = {s.end1, s.end2};
  const TPartMix mixes[2] = {s.mix1, s.mix2};
  std::vector<TRefPart> result;
  for (int i = 0; i < 2; ++i) {
    if (parts[i].rect.IsEmpty()) continue;
    TRefPart& part = result.emplace_back(TRefPart{parts[i].rect,
                                                  parts[i].orientation == bdVertical,
                                                  ColorToPixel(starts[i]),
                                                  ColorToPixel(ends[i]),
                                                  {}});
    if (!mixes[i].IsDefault())
      part.mixed = PartLineColors(starts[i], ends[i], mixes[i], part.Lines());
  }
  return result;
}

// A subtle ramp, 16 levels of grey from 0x202020 to 0x303030 down the whole bar: over 300 rows
// the dithered bar differs from the rounded one in most lines.
inline TBarSettings SubtleBar(int width = 16, int height = 300) {
  TBarSettings s;
  s.width = width;
  s.height = height;
  s.split = 1.0f;
  s.start1 = 0x202020;
  s.end1 = 0x303030;
  return s;
}

struct TBarCase {
  std::string name;
  TBarSettings settings;
};

// Names the case in test failures.
inline void PrintTo(const TBarCase& testCase, std::ostream* out) { *out << testCase.name; }

// Fields: width, height, split, split direction, orientation 1 and 2, start 1, end 1, start 2,
// end 2 (colours 0xBBGGRR).
inline std::vector<TBarCase> BarCases() {
  return {
      {"Default", {}},
      // 16 levels over 1000 rows: undithered, stripes 62 rows high.
      {"SubtleOnePixelWide", {1, 1000, 1.0f, 0, 0, 0, 0x202020, 0x303030, 0, 0, {}, {}, {}, {}}},
      {"SubtleHundredWide", {100, 1000, 1.0f, 0, 0, 0, 0x202020, 0x303030, 0, 0, {}, {}, {}, {}}},
      {"SubtleAcrossThreeHigh", {1000, 3, 1.0f, 0, 1, 1, 0x202020, 0x303030, 0, 0, {}, {}, {}, {}}},
      // Red starts at byte 1, whose level 1 has the value 0.374; parts side by side, one
      // running across and one down.
      {"ColorsFromLevel1",
       {37, 300, 0.4f, 1, 1, 0, 0x030201, 0x50A0F0, 0x10FF00, 0x000000, {}, {}, {}, {}}},
      // Part 1 one colour, byte 1; in part 2 only red changes.
      {"OneColorAndConstantChannels",
       {64, 200, 0.5f, 0, 0, 0, 0x010101, 0x010101, 0x123456, 0x123457, {}, {}, {}, {}}},
      // Level 65535 at the end: its value is held at 255.
      {"BlackToWhite", {3, 700, 1.0f, 0, 0, 0, 0x000000, 0xFFFFFF, 0, 0, {}, {}, {}, {}}},
      {"SteepShortParts",
       {7, 30, 0.5f, 0, 0, 0, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x00FF00, {}, {}, {}, {}}},
      {"ColumnsOverRows",
       {640, 7, 0.5f, 0, 1, 1, 0x204060, 0x604020, 0x000000, 0xFFFFFF, {}, {}, {}, {}}},
      {"SecondaryAloneAcross", {90, 50, 0.0f, 0, 0, 1, 0, 0, 0x0A0B0C, 0xC0B0A0, {}, {}, {}, {}}},
      {"OneRowBar", {40, 1, 0.5f, 0, 0, 0, 0x404040, 0x8B8B8B, 0x5B5B5B, 0xCACACA, {}, {}, {}, {}}},
      // Mixes whose channels rise and fall along a part, and steps.
      {"OklchLongerAndEasedGamma",
       {30,
        400,
        0.5f,
        0,
        0,
        1,
        0x3050E0,
        0x20C040,
        0x202020,
        0x303030,
        {TMixSpace::oklchLonger, TEasing::CubicBezier(0.3, 1.6, 0.7, -0.6)},
        {TMixSpace::gamma, {TEasingKind::easeInOut}},
        {},
        {}}},
      {"StepsSideBySide",
       {300,
        20,
        0.4f,
        1,
        1,
        0,
        0x000000,
        0xFFFFFF,
        0x102030,
        0xF0E0D0,
        {TMixSpace::oklab, TEasing::Steps(7, TStepPosition::jumpNone)},
        {TMixSpace::srgbLinear, TEasing::Steps(3, TStepPosition::jumpBoth)},
        {},
        {}}},
  };
}

}  // namespace smoothtest
