// Draws a line of text onto a raster image, for the sample text over the bar preview.
#pragma once

#include <QFont>
#include <QString>

#include "gradient/types.h"

// The text the "Sample text" box lays over the bar.
inline const QString kSampleText =
    QStringLiteral("Sample text: The quick brown fox jumps over the lazy dog");

// The font of the sample text, from the window's font: normal text, not the large kind that
// needs less contrast.
QFont SampleTextFont(const QFont& windowFont);

// Draws `text` in `color` inside `box` of `image`, from its left edge with a small margin,
// centred vertically and cut at the box. An empty box draws nothing.
void DrawSampleText(TRasterImage& image, const TRect& box, TColor color, const QFont& font,
                    const QString& text = kSampleText);
