// Any CSS gradient as design tokens in the Design Tokens Community Group format (its 2025.10
// report): one gradient token whose stops are the plain form's for one box, and the gradient's
// geometry and CSS kept beside them, so that a design system draws it as it looks here.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"
#include "imagefile/bytesink.h"

// The group's name for the standard output, which has no file to name it.
inline constexpr const char* kGradientTokensDefaultGroup = "gradient";
// The token's name within its group.
inline constexpr const char* kGradientTokenName = "gradient";

// The file's text (UTF-8 JSON): one group named `groupName` (made a valid group name as
// DesignTokensGroupName makes a file's name one) holding the token "gradient" of $type "gradient",
// a $description in words, and as $value the plain form's stops for a width x height box: colours
// as the format's colour objects (sRGB components, alpha, hex), positions the stops' places from 0
// (the line's start) to 1 (its end; the format takes no other), the colour where the line ends
// standing for the stops beyond it, and a repeating gradient's period moved by whole periods to
// start at 0. Under $extensions, "org.hueloom" holds what places those stops in the box: the kind,
// whether it repeats, the box, the geometry (a linear gradient's angle and, when written so, its
// direction "to ..."; a radial one's shape, extent, radii and centre in px; a conic one's centre
// and starting angle), the interpolation method, and the gradient's own CSS. Throws what
// PlainGradient throws.
std::string GradientTokensText(const TCssGradient& gradient, int width, int height,
                               const std::string& groupName);

// Writes GradientTokensText into the sink.
void WriteGradientTokens(const TCssGradient& gradient, int width, int height,
                         const std::string& groupName, TByteSink& sink);

// Writes GradientTokensText, the group named after the file as DesignTokensGroupName names it,
// whole or not at all; throws EFileError on failure.
void SaveGradientTokens(const TCssGradient& gradient, int width, int height,
                        const std::string& fileName);
