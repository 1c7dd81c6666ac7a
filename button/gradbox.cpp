/*
 * Turns the dialog's settings into one gradient fill of the preview, converting points and colours
 * and replacing an unknown style with the linear one.
 */
#include "button/gradbox.h"

#include "gradient/gradientfill.h"

TGradientType GradientBoxStyle(int styleIndex) {
  switch (styleIndex) {
    case gtReflected:
    case gtDiamond:
    case gtRadial:
      // Item indices equal the enumerator values, so reordering the style box would pick wrong
      // gradients.
      return static_cast<TGradientType>(styleIndex);
    default:
      return gtLinear;
  }
}

void PaintGradientBoxPreview(TRasterImage& preview, const TGradientBoxSettings& s, int areaWidth,
                             int areaHeight) {
  const TPointF point1{static_cast<float>(s.point1X), static_cast<float>(s.point1Y)};
  const TPointF point2{static_cast<float>(s.point2X), static_cast<float>(s.point2Y)};
  FillGradientRect(preview, 0, 0, areaWidth, areaHeight, ColorToPixel(s.startColor),
                   ColorToPixel(s.endColor), GradientBoxStyle(s.styleIndex), point1, point2, dmSet,
                   /*gammaCorrection=*/false);
}
