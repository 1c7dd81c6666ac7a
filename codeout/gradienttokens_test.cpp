/*
 * Checks the token text end to end, from CSS source through the reader to the JSON. One test
 * compares a whole document byte for byte; the next two parse the output and look at the extension
 * settings and the range of the positions. The last one checks that the file and sink writers give
 * the same text as GradientTokensText, and how a file's name becomes the group's.
 */
#include "codeout/gradienttokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "cssgradient/gradientreader.h"
#include "imagefile/exporttest_util.h"

namespace {

using TJson = nlohmann::ordered_json;

// Parses the text and steps down to the token, under a group name short enough to need no change.
// A missing name would give null here rather than an exception, and the comparison in the test
// would then fail.
TJson Token(const char* css, int width, int height) {
  return TJson::parse(
      GradientTokensText(ReadCssGradient(css), width, height, "g"))["g"]["gradient"];
}

TEST(GradientTokensText, WritesOneGradientTokenOfThePlainStops) {
  // The box is 4 px wide, so the outer stops lie at the centres of the first and last pixels: 0.5
  // / 4 = 0.125 and 3.5 / 4 = 0.875. The two stops at 0.5 are the hard change from red to
  // half-transparent blue. The hex form stays #0000ff there, as the alpha is written apart. Being
  // exact text, this also fixes the order of the members, the indentation and the final newline.
  const std::string expected = R"json({
  "sky": {
    "gradient": {
      "$type": "gradient",
      "$description": "Linear gradient for a 4 × 1 box, 4 plain stops",
      "$value": [
        {
          "color": {
            "colorSpace": "srgb",
            "components": [
              1.0,
              0.0,
              0.0
            ],
            "alpha": 1.0,
            "hex": "#ff0000"
          },
          "position": 0.125
        },
        {
          "color": {
            "colorSpace": "srgb",
            "components": [
              1.0,
              0.0,
              0.0
            ],
            "alpha": 1.0,
            "hex": "#ff0000"
          },
          "position": 0.5
        },
        {
          "color": {
            "colorSpace": "srgb",
            "components": [
              0.0,
              0.0,
              1.0
            ],
            "alpha": 0.5,
            "hex": "#0000ff"
          },
          "position": 0.5
        },
        {
          "color": {
            "colorSpace": "srgb",
            "components": [
              0.0,
              0.0,
              1.0
            ],
            "alpha": 0.5,
            "hex": "#0000ff"
          },
          "position": 0.875
        }
      ],
      "$extensions": {
        "org.hueloom": {
          "kind": "linear",
          "repeating": false,
          "width": 4,
          "height": 1,
          "angle": 90.0,
          "direction": "to right",
          "interpolation": "default",
          "css": "linear-gradient(to right, #F00 50%, rgb(0 0 255 / 0.5) 50%)"
        }
      }
    }
  }
}
)json";
  EXPECT_EQ(GradientTokensText(
                ReadCssGradient("linear-gradient(to right, red 50%, rgb(0 0 255 / 0.5) 50%)"), 4, 1,
                "sky"),
            expected);
}

// What places the stops in the box, for each kind.
TEST(GradientTokensText, KeepsTheGeometryAndMethodUnderItsExtensions) {
  // All three use a 20 x 10 box. The first is written with an angle, so no "direction" is
  // expected. In the second the centre (5, 4) is 5, 15, 4 and 6 px from the sides, and the closest
  // gives the radius 4. In the third 25% of 20 and 50% of 10 both give 5, and the CSS written back
  // drops the 50%, which is the default.
  const struct {
    const char* css;
    TJson expected;
  } cases[] = {
      {"linear-gradient(45deg in oklch longer hue, red, blue)",
       {{"kind", "linear"},
        {"repeating", false},
        {"width", 20},
        {"height", 10},
        {"angle", 45.0},
        {"interpolation", "in oklch longer hue"},
        {"css", "linear-gradient(45deg in oklch longer hue, #F00, #00F)"}}},
      {"repeating-radial-gradient(circle closest-side at 5px 4px in srgb-linear, red, blue 3px)",
       {{"kind", "radial"},
        {"repeating", true},
        {"width", 20},
        {"height", 10},
        {"shape", "circle"},
        {"extent", "closest-side"},
        {"size", {{"x", 4.0}, {"y", 4.0}}},
        {"center", {{"x", 5.0}, {"y", 4.0}}},
        {"interpolation", "in srgb-linear"},
        {"css",
         "repeating-radial-gradient(circle closest-side at 5px 4px in srgb-linear, #F00, #00F "
         "3px)"}}},
      {"conic-gradient(from 30deg at 25% 50%, red, blue)",
       {{"kind", "conic"},
        {"repeating", false},
        {"width", 20},
        {"height", 10},
        {"center", {{"x", 5.0}, {"y", 5.0}}},
        {"fromAngle", 30.0},
        {"interpolation", "default"},
        {"css", "conic-gradient(from 30deg at 25%, #F00, #00F)"}}},
  };
  // The settings are compared whole, so a member too many fails as well as a wrong value. The CSS
  // is printed to tell which case failed.
  for (const auto& c : cases)
    EXPECT_EQ(Token(c.css, 20, 10)["$extensions"]["org.hueloom"], c.expected) << c.css;
}

// The format's positions run from 0 to 1: a line that goes on beyond its end ends there in its
// colour at the end, and a repeating period starts at 0.
TEST(GradientTokensText, KeepsEveryPositionFromZeroToOne) {
  // In the first case the nearest pixel centre is (0.5, 0.5), sqrt(0.5) or about 0.707 px from the
  // corner, which is 0.0707 of the 10 px radius; blue at 200% is cut back to 1. In the second the
  // period from 0.5 to 0.75 is moved to run from 0 to 0.25. The third already fills the range.
  const struct {
    const char* css;
    double first, last;
  } cases[] = {
      // The pixel nearest the centre is 0.5 px away each way.
      {"radial-gradient(circle 10px at 0 0, red, blue 200%)", std::sqrt(0.5) / 10, 1},
      {"repeating-linear-gradient(to right, red 50%, blue 75%)", 0, 0.25},
      {"conic-gradient(red, blue)", 0, 1},
  };
  for (const auto& c : cases) {
    const TJson stops = Token(c.css, 20, 10)["$value"];
    // The places come from divisions and a square root, so the ends are compared with a small
    // tolerance. The bounds below are exact: a position even slightly under 0 or over 1 fails.
    EXPECT_NEAR(stops.front()["position"].get<double>(), c.first, 1e-9) << c.css;
    EXPECT_NEAR(stops.back()["position"].get<double>(), c.last, 1e-9) << c.css;
    for (const TJson& stop : stops) {
      EXPECT_GE(stop["position"].get<double>(), 0) << c.css;
      EXPECT_LE(stop["position"].get<double>(), 1) << c.css;
    }
  }
}

TEST(SaveGradientTokens, NamesTheGroupAfterTheFile) {
  const TCssGradient gradient = ReadCssGradient("linear-gradient(red, blue)");
  exporttest::TTempFolder folder;
  // The name has an inner dot besides the extension, so the test covers both: ".tokens.json" is
  // dropped and the dot left in the name becomes a hyphen.
  const std::string file = folder.File("my.header.tokens.json");
  SaveGradientTokens(gradient, 8, 8, file);
  // Passing "my-header" directly also shows that a name already made valid comes through a second
  // time unchanged, which SaveGradientTokens relies on.
  EXPECT_EQ(exporttest::ReadText(file), GradientTokensText(gradient, 8, 8, "my-header"));
  TMemorySink sink;
  WriteGradientTokens(gradient, 8, 8, "x", sink);
  EXPECT_EQ(sink.Text(), GradientTokensText(gradient, 8, 8, "x"));
}

}  // namespace
