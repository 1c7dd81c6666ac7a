// Hueloom's easing as a hint between two stops of a text: the bar's stop lists
// ("red, ease-in, blue") and gradient texts read with easing hints share this one reading.
#pragma once

#include "cssgradient/csstokens.h"
#include "cssgradient/easing.h"

// Whether the token starts an easing: a named curve (linear, ease, ease-in, ease-out,
// ease-in-out) or the function cubic-bezier( or steps(.
bool StartsEasing(const TCssToken& token);

// The easing the cursor stands at (StartsEasing holds), the cursor then past it. Throws
// ECssSyntaxError on the cursor's text: "an easing (linear, ...) expected" at the easing's first
// column when its text is none ParseEasing takes, "\")\" expected" at a function left open.
TEasing ReadEasingToken(TCssTokenCursor& cursor);
