// Writes a CSS gradient as the canonical text that ReadCssGradient reads back to the same model.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"

// The canonical rules:
//  - the function's name in lower case; its first argument (the geometry, then `in ...`) and
//    ", " only when something is written there; stops and hints separated by ", ";
//  - a default part is left out: `to bottom` (180deg), `ellipse farthest-corner`, `at center`,
//    `from 0deg`, `shorter hue`; no `in` for CSS's default method;
//  - a direction `to` its side or corner, the vertical word first ("to top left"), else an angle
//    in deg; a conic starting angle and conic stops and hints in deg or %;
//  - a radial size as its radii alone where they say the shape ("10px" a circle, "20% 30px" an
//    ellipse), else the shape (`circle` only) and the extent unless farthest-corner;
//  - a position as two words, a keyword for 0%, 50% and 100% (left, center, right; top, center,
//    bottom) and the length or percentage otherwise, with `center` dropped where the other word
//    alone means the same ("at left", "at top", "at 10px"); four words ("right 10px top 0")
//    when an offset is from the right or bottom edge;
//  - every number the shortest decimal that reads back to the same double; a zero length,
//    percentage or angle as "0"; each colour as WriteCssColor writes it.
// The text reads back to the same model for every model the reader makes. Outside it, and not
// read back: a length holding both px and % (written as calc()), a stop's second position
// without a first and a hint after the last stop (both left out), a direction `to bottom` held
// as a side (read back as the default). Hueloom's gamma mix has no CSS text: std::invalid_argument.
// With `options.easingHints`, a hint's easing is written where it is set, as EasingText gives it
// ("red, ease-in, blue"), and read back so; without, only its position.
std::string WriteCssGradient(const TCssGradient& gradient, TGradientTextOptions options = {});
