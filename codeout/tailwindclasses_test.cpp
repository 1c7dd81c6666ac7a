#include "codeout/tailwindclasses.h"

#include <gtest/gtest.h>

#include "codeout/plaingradient.h"
#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"

namespace {

// Gradients Tailwind's utilities say exactly, each row's classes worked out from Tailwind 4's
// utilities and CSS's fix-up of stop positions.
TEST(TailwindClasses, UtilitiesWhereTheySayTheGradientExactly) {
  struct TCase {
    const char* gradient;
    const char* classes;
  };
  const TCase cases[] = {
      {"linear-gradient(45deg, #1E3C72, #2A5298 35%, #FFFFFF 90%)",
       "bg-linear-45/srgb from-[#1E3C72] via-[#2A5298] via-35% to-[#FFF] to-90%"},
      // Nothing written is 180deg, the same as `to bottom`.
      {"linear-gradient(red, blue)", "bg-linear-180/srgb from-[#F00] to-[#00F]"},
      {"linear-gradient(0.5turn, red, blue)", "bg-linear-180/srgb from-[#F00] to-[#00F]"},
      {"linear-gradient(0deg, red, blue)", "bg-linear-0/srgb from-[#F00] to-[#00F]"},
      {"linear-gradient(to top right, red, blue)", "bg-linear-to-tr/srgb from-[#F00] to-[#00F]"},
      {"linear-gradient(to left, red, blue)", "bg-linear-to-l/srgb from-[#F00] to-[#00F]"},
      {"linear-gradient(-45deg, red, blue)", "-bg-linear-45/srgb from-[#F00] to-[#00F]"},
      {"linear-gradient(400deg, red, blue)", "bg-linear-400/srgb from-[#F00] to-[#00F]"},
      // No modifier on a bracketed value: CSS's default is sRGB for legacy colours alone, and
      // `in srgb` is written where it would be oklab.
      {"linear-gradient(22.5deg, red, blue)", "bg-linear-[22.5deg] from-[#F00] to-[#00F]"},
      {"linear-gradient(22.5deg in srgb, oklch(0.7 0.1 200), blue)",
       "bg-linear-[22.5deg_in_srgb] from-[oklch(0.7_0.1_200)] to-[#00F]"},
      {"linear-gradient(in srgb, oklch(0.7 0.1 200), blue)",
       "bg-linear-180/srgb from-[oklch(0.7_0.1_200)] to-[#00F]"},
      {"linear-gradient(in srgb, hsl(120 100% 25%), white)",
       "bg-linear-180/srgb from-[hsl(120_100_25)] to-[#FFF]"},
      {"radial-gradient(red, blue)", "bg-radial/srgb from-[#F00] to-[#00F]"},
      {"radial-gradient(circle closest-side at 10% 20%, red, blue 40px)",
       "bg-radial-[circle_closest-side_at_10%_20%] from-[#F00] to-[#00F] to-[40px]"},
      {"radial-gradient(at 25% 25% in srgb, color(srgb 0.5 0.25 1), blue)",
       "bg-radial-[at_25%_25%_in_srgb] from-[color(srgb_0.5_0.25_1)] to-[#00F]"},
      {"conic-gradient(red, blue)", "bg-conic/srgb from-[#F00] to-[#00F]"},
      // A conic stop's degrees are its share of the turn.
      {"conic-gradient(from 90deg, red, blue 90deg)",
       "bg-conic-90/srgb from-[#F00] to-[#00F] to-25%"},
      {"conic-gradient(from -90deg, red 30deg, blue)",
       "-bg-conic-90/srgb from-[#F00] from-[8.333333333333334%] to-[#00F]"},
      {"conic-gradient(from 12.5deg at 25% 75%, red, blue)",
       "bg-conic-[from_12.5deg_at_25%_75%] from-[#F00] to-[#00F]"},
      // Positions: whole percentages bare, the rest in brackets, Tailwind's own left out.
      {"linear-gradient(90deg, red 0%, lime 50%, blue 100%)",
       "bg-linear-90/srgb from-[#F00] via-[#0F0] to-[#00F]"},
      {"linear-gradient(90deg, red 12.5%, blue 150%)",
       "bg-linear-90/srgb from-[#F00] from-[12.5%] to-[#00F] to-150%"},
      {"linear-gradient(90deg, red -10%, blue -0%)",
       "bg-linear-90/srgb from-[#F00] from-[-10%] to-[#00F] to-0%"},
      {"linear-gradient(90deg, red 10px, blue 30px)",
       "bg-linear-90/srgb from-[#F00] from-[10px] to-[#00F] to-[30px]"},
      // A middle stop of no place sits halfway between its neighbours, where Tailwind has 50%,
      // the last one clamped to the first.
      {"linear-gradient(90deg, red 20%, lime, blue)",
       "bg-linear-90/srgb from-[#F00] from-20% via-[#0F0] via-60% to-[#00F]"},
      {"linear-gradient(90deg, red 80%, lime, blue 20%)",
       "bg-linear-90/srgb from-[#F00] from-80% via-[#0F0] via-80% to-[#00F] to-20%"},
      {"linear-gradient(90deg, red 10px, lime, blue 30px)",
       "bg-linear-90/srgb from-[#F00] from-[10px] via-[#0F0] via-[20px] to-[#00F] to-[30px]"},
      // Tailwind's bare utilities mix in oklab; other spaces and hue methods are modifiers.
      {"linear-gradient(90deg in oklab, red, blue)", "bg-linear-90 from-[#F00] to-[#00F]"},
      {"linear-gradient(90deg, oklch(0.7 0.1 200), blue)",
       "bg-linear-90 from-[oklch(0.7_0.1_200)] to-[#00F]"},
      {"linear-gradient(90deg in lab, #808080, #A0A0A0)",
       "bg-linear-90/lab from-[#808080] to-[#A0A0A0]"},
      {"radial-gradient(in oklch, oklch(0.7 0.05 200), oklch(0.7 0.05 260))",
       "bg-radial/oklch from-[oklch(0.7_0.05_200)] to-[oklch(0.7_0.05_260)]"},
      {"conic-gradient(in oklch longer hue, oklch(0.7 0.03 200), oklch(0.7 0.03 260))",
       "bg-conic/longer from-[oklch(0.7_0.03_200)] to-[oklch(0.7_0.03_260)]"},
      {"linear-gradient(90deg in hsl longer hue, red, blue)",
       "bg-linear-90/[in_hsl_longer_hue] from-[#F00] to-[#00F]"},
      {"radial-gradient(circle in hsl decreasing hue, red, blue)",
       "bg-radial-[circle_in_hsl_decreasing_hue] from-[#F00] to-[#00F]"},
      // Alpha, premultiplied in sRGB.
      {"linear-gradient(90deg, rgb(255 0 0 / 0.5), blue)",
       "bg-linear-90/srgb from-[rgb(255_0_0_/_0.5)] to-[#00F]"},
      {"linear-gradient(90deg, transparent, blue)", "bg-linear-90/srgb from-[#0000] to-[#00F]"},
      // A stop of two places is two stops.
      {"linear-gradient(90deg, red 10% 30%, blue)",
       "bg-linear-90/srgb from-[#F00] from-10% via-[#F00] via-30% to-[#00F]"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TailwindClasses(ReadCssGradient(c.gradient), 160, 90), c.classes) << c.gradient;
}

// The value of a bg-[...] class as Tailwind reads it: underscores are spaces, "\_" underscores.
std::string ReadArbitraryValue(const std::string& classes) {
  std::string css;
  for (std::size_t i = 4; i + 1 < classes.size(); ++i) {
    if (classes[i] == '\\' && classes[i + 1] == '_')
      css += classes[++i];
    else
      css += classes[i] == '_' ? ' ' : classes[i];
  }
  return css;
}

// Every other gradient is one bg-[...] class holding its plain form for the box.
TEST(TailwindClasses, ThePlainFormForTheBoxWhereTheUtilitiesCannot) {
  const char* const gradients[] = {
      "repeating-linear-gradient(90deg, red, blue 20px)",
      "linear-gradient(90deg, red, lime, gold, blue)",  // four stops
      "linear-gradient(90deg, red 10% 30%, lime, blue)",
      "linear-gradient(90deg, red, 20%, blue)",        // a hint
      "linear-gradient(90deg in oklch, red, blue)",    // mixed beyond sRGB
      "linear-gradient(90deg in oklch, white, blue)",  // a powerless hue
      "linear-gradient(90deg in oklch, oklch(0.7 0.05 10), oklch(0.7 0.05 190))",
      "linear-gradient(90deg in oklab, rgb(255 0 0 / 0.5), blue)",
      // A hue method other than shorter with the box beyond the stops.
      "linear-gradient(90deg in hsl increasing hue, red 10%, blue)",
      "radial-gradient(circle closest-side in oklch longer hue, #A08080, #8080A0)",
      "linear-gradient(90deg in srgb, color(display-p3 0 1 0), blue)",  // beyond sRGB
      "linear-gradient(90deg in srgb, rgb(none 0 0), blue)",
      "linear-gradient(90deg, red 10px, lime, blue 90%)",  // halfway depends on the box
      "radial-gradient(circle 40px, red)",                 // one stop
      "conic-gradient(from 10deg at 20% 30%, red, 30%, blue)",
  };
  for (const char* text : gradients) {
    const TCssGradient gradient = ReadCssGradient(text);
    const std::string classes = TailwindClasses(gradient, 160, 90);
    ASSERT_TRUE(classes.starts_with("bg-[") && classes.ends_with("]")) << text << ": " << classes;
    EXPECT_EQ(classes.find(' '), std::string::npos) << text;
    EXPECT_EQ(ReadCssGradient(ReadArbitraryValue(classes)),
              PlainGradient(gradient, 160, 90).gradient)
        << text << ": " << classes;
  }
}

TEST(TailwindClasses, ThePlainFormIsMadeForTheBox) {
  const TCssGradient gradient = ReadCssGradient("radial-gradient(in oklch, red, blue)");
  EXPECT_NE(TailwindClasses(gradient, 40, 40), TailwindClasses(gradient, 400, 40));
  EXPECT_THROW(TailwindClasses(gradient, 0, 40), std::invalid_argument);
}

}  // namespace
