// Fine resampling: an image scaled to a new size through the Mitchell cubic filter.
#pragma once

#include "gradient/types.h"

// The Mitchell-Netravali filter with B = C = 1/3, zero from a distance of 2 on.
double MitchellFilter(double x);

// `source` resampled to width x height (both at least 1; an empty source gives a transparent
// image). Colours are filtered premultiplied by alpha, so transparent pixels lend no colour
// to their neighbours. Separable: a pass along the rows, then one along the columns, each with
// its weights computed once per output column or row. When shrinking, the filter widens by
// the scale so that every source pixel contributes.
TRasterImage ResampleMitchell(const TRasterImage& source, int width, int height);
