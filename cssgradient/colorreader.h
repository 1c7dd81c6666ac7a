// Reads a colour as CSS Color 4 writes it: hex, named colours, rgb(), hsl(), hwb(), lab(), lch(),
// oklab(), oklch() and color(), into the space it was written in. A colour that depends on its
// context (currentcolor, var(), calc(), relative colours) is refused with a message naming it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cssgradient/csscolor.h"
#include "cssgradient/csstokens.h"

// A CSS named colour's sRGB value, 0xRRGGBB, its name given in lower case (the 148 of CSS Color 4,
// the "grey" spellings and rebeccapurple among them); nothing for any other word.
std::optional<std::uint32_t> NamedColorRgb(std::string_view lowerName);

// The colour a whole text holds, with whitespace about it. Throws ECssSyntaxError.
TCssColor ReadCssColor(std::string_view text);
// Whether a function computes its value or takes it from its context (calc(), var(), env(),
// color-mix(), ...): the readers of values given by value refuse these by name.
bool IsComputedFunction(const TCssToken& token);
// One colour at the cursor (whitespace before it skipped), leaving the cursor just after it.
// Throws ECssSyntaxError, naming the cursor's text.
TCssColor ReadCssColor(TCssTokenCursor& cursor);
