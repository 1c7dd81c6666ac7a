/*
 * Compares whole pages, character for character, with the expected text for a linear, a repeating
 * and a radial gradient, then checks that the file and the sink receive that same text.
 */
#include "codeout/gradientpage.h"

#include <gtest/gtest.h>

#include <string>

#include "cssgradient/gradientreader.h"
#include "imagefile/exporttest_util.h"

namespace {

TEST(GradientPageText, IsTheBarsPageWithThePlainFormInTilesOfTheBox) {
  // The expected percentages follow from the box. Four pixels across have their first and last
  // centres at 0.5 / 4 = 12.5% and 3.5 / 4 = 87.5%. A period of 2 px in 6 ends at 33.3%. In the 3
  // x 2 box the radii are 1.5 and 1 times the root of 2, which puts the farthest pixel centre, 1
  // px across and 0.5 px down, at 58.9%.
  const struct {
    const char* css;
    int width, height;
    const char* background;
  } cases[] = {
      {"linear-gradient(to right, red 50%, blue 50%)", 4, 1,
       "background: #FFFFFF linear-gradient(to right, #FF0000 12.5%, #FF0000 50%, #0000FF 50%, "
       "#0000FF 87.5%);\rbackground-size: 4px 1px;"},
      {"repeating-linear-gradient(90deg, red 0 1px, blue 1px 2px)", 6, 1,
       "background: #FFFFFF repeating-linear-gradient(90deg, #FF0000 0, #FF0000 16.666666667%, "
       "#0000FF 16.666666667%, #0000FF 33.333333333%);\rbackground-size: 6px 1px;"},
      {"radial-gradient(rgb(0 0 255 / 0.5) 0 0)", 3, 2,
       "background: #FFFFFF radial-gradient(rgb(0 0 255 / 0.5) 0, rgb(0 0 255 / 0.5) "
       "58.925565099%);\rbackground-size: 3px 2px;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GradientPageText(ReadCssGradient(c.css), c.width, c.height),
              std::string("<html><body>\r <style type=\"text/css\">\rbody {\rmargin:0;\rpadding: "
                          "0;\r") +
                  c.background + "\r}\r</style>\r</body></html>")
        << c.css;
}

TEST(SaveGradientPage, WritesTheTextToTheFileAndTheSink) {
  const TCssGradient gradient = ReadCssGradient("conic-gradient(red, blue)");
  exporttest::TTempFolder folder;
  SaveGradientPage(gradient, 8, 8, folder.File("g.html"));
  EXPECT_EQ(exporttest::ReadText(folder.File("g.html")), GradientPageText(gradient, 8, 8));
  TMemorySink sink;
  WriteGradientPage(gradient, 8, 8, sink);
  EXPECT_EQ(sink.Text(), GradientPageText(gradient, 8, 8));
}

}  // namespace
