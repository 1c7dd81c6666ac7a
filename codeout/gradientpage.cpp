/*
 * Turns a CSS gradient into its plain form for one box, sets that over white as an HTML page's
 * tiled background, and sends the same text to a sink or a file.
 */
#include "codeout/gradientpage.h"

#include "codeout/codetexts.h"
#include "codeout/plaingradient.h"

std::string GradientPageText(const TCssGradient& gradient, int width, int height) {
  const TPlainGradient plain = PlainGradient(gradient, width, height);
  return HtmlPageWithBackground(
      "background: #FFFFFF " + PlainGradientText(plain.gradient) + ";",
      "background-size: " + std::to_string(width) + "px " + std::to_string(height) + "px;");
}

void WriteGradientPage(const TCssGradient& gradient, int width, int height, TByteSink& sink) {
  const std::string page = GradientPageText(gradient, width, height);
  sink.Write(page.data(), page.size());
}

void SaveGradientPage(const TCssGradient& gradient, int width, int height,
                      const std::string& fileName) {
  TFileSink file(fileName);
  WriteGradientPage(gradient, width, height, file);
  // Comes last, so an exception while the page is made or written leaves before the commit.
  file.Commit();
}
