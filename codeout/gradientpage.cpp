#include "codeout/gradientpage.h"

#include <iterator>

#include "codeout/plaingradient.h"

std::string GradientPageText(const TCssGradient& gradient, int width, int height) {
  const TPlainGradient plain = PlainGradient(gradient, width, height);
  const std::string lines[] = {
      "<html><body>",
      " <style type=\"text/css\">",
      "body {",
      "margin:0;",
      "padding: 0;",
      "background: #FFFFFF " + PlainGradientText(plain.gradient) + ";",
      "background-size: " + std::to_string(width) + "px " + std::to_string(height) + "px;",
      "}",
      "</style>",
      "</body></html>",
  };
  std::string page = lines[0];
  for (std::size_t i = 1; i < std::size(lines); ++i) {
    page += '\r';  // as the bar's page: CR alone between lines, none after the last
    page += lines[i];
  }
  return page;
}

void WriteGradientPage(const TCssGradient& gradient, int width, int height, TByteSink& sink) {
  const std::string page = GradientPageText(gradient, width, height);
  sink.Write(page.data(), page.size());
}

void SaveGradientPage(const TCssGradient& gradient, int width, int height,
                      const std::string& fileName) {
  TFileSink file(fileName);
  WriteGradientPage(gradient, width, height, file);
  file.Commit();
}
