// Any CSS gradient as a stand-alone HTML page whose body background is the gradient's plain
// form, drawn alike by every engine.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"
#include "imagefile/bytesink.h"

// The page, laid out as the bar's page (BuildHtmlPage) is: lines separated by a single CR, no
// margin, and a background of the plain form's gradient over white (where its stops are
// translucent, as the images are measured) in tiles of width x height px, the box it was made
// for, from the page's top left corner, as an image of that size would tile. Throws what
// PlainGradient throws.
std::string GradientPageText(const TCssGradient& gradient, int width, int height);

// Writes GradientPageText into the sink.
void WriteGradientPage(const TCssGradient& gradient, int width, int height, TByteSink& sink);

// Writes GradientPageText to the file whole or not at all; throws EFileError on failure.
void SaveGradientPage(const TCssGradient& gradient, int width, int height,
                      const std::string& fileName);
