/*
 * Reads gradients from CSS text, writes them as SVG and checks the result as text; nothing is
 * rendered. The main table compares whole documents, so indentation, attribute order and number
 * format are fixed by it as well as the geometry. The later tests look only at the stops where
 * alpha varies, at the exception for conic gradients, and at the sink, whose content must equal
 * the returned text.
 */
#include "codeout/gradientsvg.h"

#include <gtest/gtest.h>

#include <string>

#include "cssgradient/gradientreader.h"

namespace {

std::string Svg(const char* css, int width, int height) {
  return GradientSvgText(ReadCssGradient(css), width, height);
}

// Only the frame shared by the documents is written here. `size` goes in without a check, so it
// must hold width, height and viewBox in the order the writer uses, and `body` must end with a
// line break.
std::string Document(const std::string& size, const std::string& desc, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" " +
         size + ">\n  <desc>" + desc + "</desc>\n" + body + "</svg>\n";
}

TEST(GradientSvgText, WritesTheGradientInUserSpace) {
  // How the numbers arise: in the first case the vector runs from 0.5 to 3.5, so the hard stop at
  // 2 px has offset (2 - 0.5) / 3 = 0.5. In the ellipse the stops at 10 px and 25 px both fall on
  // 10 / 15 = 0.666666667 of the moved period, and the shift is 4 * (1 - 0.5) = 2. In the
  // zero-width shape the farthest pixel centre is 9.5 px from the centre, so the last stop is the
  // colour at 95%, #0D00F2, and the shift is 2 * (1 - 1000000) = -1999998.
  const struct {
    const char* css;
    int width, height;
    std::string expected;
  } cases[] = {
      // The line from the first pixel's centre to the last's; a hard stop stays hard.
      {"linear-gradient(to right, red 50%, blue 50%)", 4, 1,
       Document("width=\"4\" height=\"1\" viewBox=\"0 0 4 1\"",
                "linear-gradient(to right, #F00 50%, #00F 50%)",
                "  <defs>\n"
                "    <linearGradient id=\"gradient\" gradientUnits=\"userSpaceOnUse\" x1=\"0.5\" "
                "y1=\"0.5\" x2=\"3.5\" y2=\"0.5\">\n"
                "      <stop offset=\"0\" stop-color=\"#FF0000\"/>\n"
                "      <stop offset=\"0.5\" stop-color=\"#FF0000\"/>\n"
                "      <stop offset=\"0.5\" stop-color=\"#0000FF\"/>\n"
                "      <stop offset=\"1\" stop-color=\"#0000FF\"/>\n"
                "    </linearGradient>\n"
                "  </defs>\n"
                "  <rect x=\"0\" y=\"0\" width=\"4\" height=\"1\" fill=\"url(#gradient)\"/>\n")},
      // One period along the line, repeated.
      {"repeating-linear-gradient(90deg, red 0 1px, blue 1px 2px)", 6, 1,
       Document("width=\"6\" height=\"1\" viewBox=\"0 0 6 1\"",
                "repeating-linear-gradient(90deg, #F00 0 1px, #00F 1px 2px)",
                "  <defs>\n"
                "    <linearGradient id=\"gradient\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                "y1=\"0.5\" x2=\"2\" y2=\"0.5\" spreadMethod=\"repeat\">\n"
                "      <stop offset=\"0\" stop-color=\"#FF0000\"/>\n"
                "      <stop offset=\"0.5\" stop-color=\"#FF0000\"/>\n"
                "      <stop offset=\"0.5\" stop-color=\"#0000FF\"/>\n"
                "      <stop offset=\"1\" stop-color=\"#0000FF\"/>\n"
                "    </linearGradient>\n"
                "  </defs>\n"
                "  <rect x=\"0\" y=\"0\" width=\"6\" height=\"1\" fill=\"url(#gradient)\"/>\n")},
      // An ellipse 40 x 20 px: the circle of radius 40 halved in y about the centre (6, 4); the
      // period from 10 to 25 px moved to start at the centre, wrapping at 15 px, a third of the
      // way from red to blue.
      {"repeating-radial-gradient(ellipse 40px 20px at 30% 40%, red 10px, blue 25px)", 20, 10,
       Document("width=\"20\" height=\"10\" viewBox=\"0 0 20 10\"",
                "repeating-radial-gradient(40px 20px at 30% 40%, #F00 10px, #00F 25px)",
                "  <defs>\n"
                "    <radialGradient id=\"gradient\" gradientUnits=\"userSpaceOnUse\" cx=\"6\" "
                "cy=\"4\" r=\"15\" fx=\"6\" fy=\"4\" gradientTransform=\"translate(0 2) scale(1 "
                "0.5)\" spreadMethod=\"repeat\">\n"
                "      <stop offset=\"0\" stop-color=\"#AA0055\"/>\n"
                "      <stop offset=\"0.666666667\" stop-color=\"#0000FF\"/>\n"
                "      <stop offset=\"0.666666667\" stop-color=\"#FF0000\"/>\n"
                "      <stop offset=\"1\" stop-color=\"#AA0055\"/>\n"
                "    </radialGradient>\n"
                "  </defs>\n"
                "  <rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" fill=\"url(#gradient)\"/>\n")},
      // A zero-width ending shape: a pixel's place is its horizontal distance from the centre,
      // the circle stretched a millionfold in y.
      {"radial-gradient(0px 10px at 10px 2px, red 0px, blue 10px)", 20, 4,
       Document("width=\"20\" height=\"4\" viewBox=\"0 0 20 4\"",
                "radial-gradient(0 10px at 10px 2px, #F00 0, #00F 10px)",
                "  <defs>\n"
                "    <radialGradient id=\"gradient\" gradientUnits=\"userSpaceOnUse\" cx=\"10\" "
                "cy=\"2\" r=\"9.5\" fx=\"10\" fy=\"2\" gradientTransform=\"translate(0 -1999998) "
                "scale(1 1e+06)\">\n"
                "      <stop offset=\"0\" stop-color=\"#FF0000\"/>\n"
                "      <stop offset=\"1\" stop-color=\"#0D00F2\"/>\n"
                "    </radialGradient>\n"
                "  </defs>\n"
                "  <rect x=\"0\" y=\"0\" width=\"20\" height=\"4\" fill=\"url(#gradient)\"/>\n")},
      // One colour everywhere fills the rectangle, its alpha as fill-opacity; a zero-height
      // ending shape is the last stop's colour.
      {"linear-gradient(rgb(0 0 255 / 0.25))", 3, 2,
       Document("width=\"3\" height=\"2\" viewBox=\"0 0 3 2\"",
                "linear-gradient(rgb(0 0 255 / 0.25))",
                "  <rect x=\"0\" y=\"0\" width=\"3\" height=\"2\" fill=\"#0000FF\" "
                "fill-opacity=\"0.25\"/>\n")},
      {"radial-gradient(10px 0px, red, blue)", 3, 2,
       Document("width=\"3\" height=\"2\" viewBox=\"0 0 3 2\"",
                "radial-gradient(10px 0, #F00, #00F)",
                "  <rect x=\"0\" y=\"0\" width=\"3\" height=\"2\" fill=\"#0000FF\"/>\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(Svg(c.css, c.width, c.height), c.expected) << c.css;
}

std::size_t StopCount(const std::string& svg) {
  std::size_t stops = 0;
  // The bracket in "<stop" keeps stop-color and stop-opacity out of the count, and the search goes
  // on from at + 1, since from `at` it would find the same element again without end.
  for (std::size_t at = svg.find("<stop"); at != std::string::npos; at = svg.find("<stop", at + 1))
    ++stops;
  return stops;
}

TEST(GradientSvgText, WritesAlphaAsStopOpacityWithStopsBetweenDifferentAlphas) {
  // The end stops sit on the first and last pixel centres, 1% and 99% of the 50 px line, so their
  // alphas are 0.2 + 0.8 * 0.01 = 0.208 and 0.2 + 0.8 * 0.99 = 0.992.
  const std::string svg = Svg("linear-gradient(to right, rgb(0 0 255 / 0.2), blue)", 50, 1);
  EXPECT_NE(svg.find("<stop offset=\"0\" stop-color=\"#0000FF\" stop-opacity=\"0.208\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<stop offset=\"1\" stop-color=\"#0000FF\" stop-opacity=\"0.992\"/>"),
            std::string::npos)
      << svg;
  // Blue all along: alpha alone changes, which both ways of mixing mix alike.
  EXPECT_EQ(StopCount(svg), 2u) << svg;
  // Red to translucent blue parts the two ways of mixing: stops are added.
  EXPECT_GT(StopCount(Svg("linear-gradient(to right, red, rgb(0 0 255 / 0.5))", 50, 1)), 8u);
}

TEST(GradientSvgText, RefusesAConicGradient) {
  for (const char* css :
       {"conic-gradient(red, blue)", "repeating-conic-gradient(red 0 10%, blue 20%)"}) {
    // The message is part of what is checked, so EXPECT_THROW, which looks at the type alone,
    // would not do. ADD_FAILURE is reached only when nothing was thrown, and it lets the loop go
    // on to the other gradient; an exception of another type is not caught here and fails the
    // test.
    try {
      Svg(css, 10, 10);
      ADD_FAILURE() << css << " written";
    } catch (const EGradientSvgError& error) {
      EXPECT_STREQ(error.what(),
                   "SVG cannot draw a conic gradient; save it as an image (PNG) instead");
    }
  }
}

TEST(WriteGradientSvg, WritesTheTextIntoTheSink) {
  const TCssGradient gradient = ReadCssGradient("radial-gradient(circle, red, blue)");
  TMemorySink sink;
  // The box must be the same in both calls, since the size and the geometry in the text depend on
  // it.
  WriteGradientSvg(gradient, 30, 20, sink);
  EXPECT_EQ(sink.Text(), GradientSvgText(gradient, 30, 20));
}

}  // namespace
