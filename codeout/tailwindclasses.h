// The Tailwind CSS 4 utility classes that draw a CSS gradient, for a designer to paste into a
// class attribute.
#pragma once

#include <string>

#include "cssgradient/gradientmodel.h"

// The classes, separated by single spaces, that draw the gradient in a width x height box as its
// exact image does, once Tailwind CSS 4 has compiled them.
//
// Where Tailwind's own utilities can say the gradient exactly, they are used: a direction
// (bg-linear-to-r, bg-linear-45, -bg-linear-45, bg-linear-[22.5deg]), bg-radial, bg-conic
// (bg-conic-90, or the shape, position and starting angle in brackets), from-/via-/to- with each
// colour in brackets and the positions that differ from Tailwind's (0%, 50%, 100%), and the
// interpolation modifier (none for oklab, Tailwind's default; /srgb, /oklch, /longer,
// /[in_hsl_longer_hue]; a bracketed geometry holds the gradient's own `in`). That takes a
// gradient that does not repeat, of two or three stops (a stop of two positions counting twice)
// with no hint, each colour within sRGB and with no missing component, each stop's place in % or
// (along a linear or radial line) in px, and a mix that Chromium draws as CSS does: in sRGB
// (translucent colours too), or in another space with opaque colours, no powerless hue, no two
// hues 180deg apart, and no mixed colour that CSS's gamut mapping would take elsewhere than
// clipping does; with a hue method other than shorter, stops from 0% to 100% along a line that
// covers the box (a radial gradient to its farthest corner).
//
// Any other gradient is one arbitrary-value class, bg-[...], holding the gradient's plain form
// for that box (PlainGradient), spaces written as underscores and an underscore as "\_", as
// Tailwind reads an arbitrary value. Throws what PlainGradient throws.
std::string TailwindClasses(const TCssGradient& gradient, int width, int height);
