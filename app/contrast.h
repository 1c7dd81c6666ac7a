// How well text reads on a colour, by the WCAG 2 measures: relative luminance and the contrast
// ratio of two colours.
#pragma once

#include "gradient/types.h"

// The relative luminance of a colour: 0 for black, 1 for white, the sRGB channels made linear
// and weighted by how bright the eye sees them.
double RelativeLuminance(TColor color);

// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black on white);
// normal text needs at least 4.5.
double ContrastRatio(TColor first, TColor second);

// Black or white, whichever contrasts more with `background` (black when both do equally).
TColor ReadableTextColor(TColor background);
