// The texts a screen reader speaks for controls whose caption or face does not say what they are:
// the colour swatches and the bar preview.
#pragma once

#include <QString>

#include "gradient/bar.h"
#include "gradient/partstops.h"
#include "gradient/types.h"

// A swatch's name: its role, then its colour as "#RRGGBB" ("Primary start colour, #404040").
QString SwatchAccessibleName(const QString& role, TColor color);

// The bar as the preview shows it, width by height and each part's colours ("5 × 380 bar:
// primary #404040 to #8B8B8B, secondary #5B5B5B to #CACACA"); a part of more stops than its
// two ends counts those between ("primary #1E3C72 to #FFFFFF through 2 more stops").
QString BarAccessibleDescription(const TBarSettings& settings);

// The stop `index` of `line` as a stop editor describes its selected stop, counted from 1, its
// colour as the bar shows it and its place, then the hint after it when it has one: "Stop 2 of 4,
// #2A5298 at 35 %", "..., then a midpoint at 60 %", "..., then easing ease-in".
QString StopAccessibleDescription(const TStopLine& line, int index);
