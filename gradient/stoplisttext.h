// A part's line of stops as text: a CSS colour stop list, as a designer writes one inside
// linear-gradient(), with the part's easings as hints between stops. Presets keep a part's line
// in it and hueloom-render reads it from --primary and --secondary:
//   "#1E3C72, #2A5298 35%, 60%, #FFFFFF"
//   "red, ease-in, blue 50%, steps(4), gold"
#pragma once

#include <string>
#include <string_view>

#include "gradient/partstops.h"

// The line a stop list gives. Stops are colours, each with none, one or two places in %; a hint
// between two stops is a % (a midpoint) or an easing (ease, ease-in, ease-out, ease-in-out,
// linear, cubic-bezier(), steps()). Places are fixed up as CSS fixes them: a first stop without
// one at 0 %, a last at 100 %, one below a place before it raised to it, a run without places
// spread evenly; a midpoint is held within its two stops. Throws ECssSyntaxError naming the
// column and what was expected ("a color stop expected at column 9"), and for a list with fewer
// than 2 or more than 64 stops, or a place outside 0 % to 100 %.
TStopLine ReadStopList(std::string_view text);

// The canonical text, which ReadStopList reads back to the same line: stops ", "-separated,
// opaque sRGB colours of whole bytes as #RRGGBB and others as CSS writes them, every place but
// a first at 0 % and a last at 100 %, midpoints as %, easings as EasingText gives them.
std::string WriteStopList(const TStopLine& line);

// A stop's colour as the list writes it: "#2A5298" for opaque sRGB of whole bytes, else as CSS
// writes the colour ("rgb(255 0 0 / 0.5)", "oklch(...)").
std::string StopColorText(const TCssColor& color);
// A place or a midpoint as the list writes it: "35%", "12.5%", "0%".
std::string StopPercentText(double percent);
