// The code texts made from a bar: its colour codes, its CSS and the HTML page whose background
// it is. Each reads the bar's settings as they were when the command ran, and the bar image as
// the preview last rendered it.
#pragma once

#include <string>

#include "codeout/codecontent.h"
#include "codeout/codewriters.h"
#include "gradient/bar.h"
#include "imagefile/bytesink.h"

// The split thresholds. The split is kept as a float with two decimals (0.99 is 0.99f), so it is
// compared with float limits: a double 0.99 would count the float 0.99f as above it.
// The primary gradient alone fills the bar above this split.
constexpr float kPrimaryOnlyAbove = 0.99f;
// The primary colour codes are listed from this split up.
constexpr float kPrimaryCodesFrom = 0.01f;

// The colour under the bar in the CSS and in the HTML page: the end colour of the primary
// gradient when it alone fills the bar, else that of the secondary one.
TColor CssBackgroundColor(const TBarSettings& settings);

// The colour codes of the visible gradients: the primary block from a split of 0.01 up, the
// secondary block up to 0.99, both limits included.
void BuildColorCodes(const TBarSettings& settings, TCodeContent& content);

// The CSS for the bar: the embedded-image form, preceded by the two-colour gradient forms when
// the primary gradient alone fills the bar.
void BuildCssCode(const TBarSettings& settings, const TRasterImage& bar, TCodeContent& content);

// The text that "Save as CSS" writes: the view's text with its rule as a CSS comment of as many
// hyphens as the content has items, so that the whole text pastes into a CSS rule.
void WriteCssText(const TCodeContent& content, TByteSink& sink);
// "Save as CSS" of the CSS code window: WriteCssText into the file, replacing it whole or not at
// all. Throws ECodeWriteError with the reason.
void SaveCssFile(const TCodeContent& content, const std::string& fileName);
// "Save as code snippet HTML" of the CSS code window, in the given styles, the same way.
void SaveCssSnippet(const TCodeContent& content, const TCodeStyles* styles,
                    const std::string& fileName);
// The colour codes as plain text, rules as empty lines; SaveColorCodesText writes it to a file
// the same way.
void WriteColorCodesText(const TCodeContent& content, TByteSink& sink);
void SaveColorCodesText(const TCodeContent& content, const std::string& fileName);

// The background-repeat value along the split direction: "repeat-x;", "repeat-y;", or
// "repeat;" (both ways) when no direction is selected.
const char* BackgroundRepeat(int splitDirection);

// The stand-alone page whose body background is the bar, lines separated by a single CR.
std::string BuildHtmlPage(const TBarSettings& settings, const TRasterImage& bar);
// The page that BuildHtmlPage and the gradient's page share: a body with no margin, its
// background the declaration `background` laid out by the declaration `layout` (its repeat or
// its size), lines separated by a single CR.
std::string HtmlPageWithBackground(const std::string& background, const std::string& layout);
// Writes the page to the file, replacing it whole or not at all; throws EFileError.
void SaveHtmlPage(const TBarSettings& settings, const TRasterImage& bar,
                  const std::string& fileName);
