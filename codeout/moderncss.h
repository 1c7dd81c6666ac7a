// CSS that draws the bar in the browser, with no image: one gradient layer per part of the bar,
// its colour stops taken from the part's own pixels.
#pragma once

#include <string>

#include "codeout/codecontent.h"
#include "gradient/bar.h"

// Writes the code into `content`: comments in style 0, property names in style 1, colours in
// style 2, functions, sizes and punctuation in style 3. `bar` is the bar rendered from
// `settings`; when its size is not theirs, the bar is rendered again from them.
void BuildModernCssCode(const TBarSettings& settings, const TRasterImage& bar,
                        TCodeContent& content);

// The code as "Save as CSS" of the CSS window saves it: for hueloom-render --modern-css. False on
// any error, the reason in `failure` when it is given.
bool SaveModernCssFile(const TBarSettings& settings, const TRasterImage& bar,
                       const std::string& fileName, std::string* failure = nullptr);
