// Reads a CSS gradient as CSS Images 4 writes it: linear-gradient(), radial-gradient(),
// conic-gradient() and their repeating- forms, every argument in every order the grammar allows,
// into the model as its author wrote it.
//
// The text is a bare value ("linear-gradient(red, blue)"), a whole declaration
// ("background: ..." or "background-image: ...") or a rule ("selector { ... }"). A bare value
// holds one gradient and nothing else. A rule gives the first of its background and
// background-image declarations that holds a gradient. A declaration gives its first gradient:
// whatever else it holds (other layers, a background colour, a position, `!important`, a trailing
// ";" or more declarations) is passed over, since a designer who pastes a rule means its gradient;
// a var() before the first gradient is refused, since it may stand for one.
//
// Refused with a message naming them: lengths relative to a font or a viewport (em, vw, ...) and
// the logical position keywords (x-start, ...), which a gradient image of its own cannot resolve;
// calc(), var() and the other computed values; custom colour spaces. There is no limit on the
// number of stops: the model grows with the text, and the reading takes linear time.
#pragma once

#include <string_view>

#include "cssgradient/csstokens.h"
#include "cssgradient/gradientmodel.h"

// The gradient a text holds. Throws ECssSyntaxError naming the column and what was expected
// there: "linear-gradient(45deg, red, ): a color stop expected at column 29"; a text longer than
// 80 characters is quoted cut, ending in "...". With `options.easingHints`, a hint between two
// stops may be an easing too (TColorHint::easing), read as the bar's stop lists read it.
TCssGradient ReadCssGradient(std::string_view text, TGradientTextOptions options = {});
