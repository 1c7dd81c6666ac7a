// The "Gradient" page's view of its document in plain numbers: where the preview shows the
// canvas, the gradient scaled to that size, the stops as a stop editor's line of percentages,
// and the angles and centres a drag on the preview sets.
#pragma once

#include "cssgradient/gradientmodel.h"
#include "gradient/partstops.h"
#include "gradient/types.h"
#include "presets/gradientstate.h"

// Where the preview shows the canvas: a rectangle of the preview and its scale to the canvas.
struct TCanvasView {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  double scale = 1;
};

// The canvas in a preview of `previewWidth` x `previewHeight`, centred: with `fit`, scaled up or
// down to the largest size that fits; without, at its own size, shrunk to fit when larger (as the
// bar's Actual Size). Empty when the preview has no area.
TCanvasView CanvasInPreview(int canvasWidth, int canvasHeight, int previewWidth, int previewHeight,
                            bool fit);

// The gradient as it is drawn on a box `scale` times as large: every length in px (stop and hint
// places, radii, the centre's offsets) times `scale`; angles and percentages as they are.
TCssGradient ScaledGradient(const TCssGradient& gradient, double scale);

// Draws the state's gradient into `preview` where `view` says, over the backdrop, and `around`
// elsewhere: the gradient rendered for the view's rectangle alone, at its size.
void DrawGradientPreview(const TGradientState& state, const TCanvasView& view, TColor around,
                         TRasterImage& preview);

// The whole canvas over its backdrop, at most `maxPixels` pixels: shrunk (its geometry scaled) when
// larger. The image the text's contrast is measured on.
TRasterImage RenderCanvasOverBackdrop(const TGradientState& state, long long maxPixels);

// The gradient's stops as a stop editor's line: places in % of the gradient line at the canvas's
// size (px and degrees converted), fixed up as CSS fixes them, held to 0 to 100 %; a stop of two
// places is two stops; a lone stop is shown twice.
TStopLine GradientStopLine(const TCssGradient& gradient, int width, int height);
// The gradient's stops made from `line`: places in %, the first's 0 % and the last's 100 % left
// unwritten.
void SetGradientStopLine(TCssGradient& gradient, const TStopLine& line);

// The angle (degrees, 0 up, clockwise, 0 to 360) from `center` toward `point`; `former` when they
// are one point.
double AngleToward(double centerX, double centerY, double pointX, double pointY, double former);
// An angle taken to 0 to 360 degrees.
double NormalAngle(double degrees);

// The angle the preview's angle controls show: a linear gradient's (its `to` worked out at the
// canvas's size) or a conic one's starting angle.
double ShownAngle(const TGradientState& state);
// Sets the angle of the state's linear gradient (its `to` dropped) or of its conic one.
void SetAngle(TGradientState& state, double degrees);
// The centre of a radial or conic gradient in % of the canvas, whatever its units.
TPoint CenterPercent(const TGradientState& state);
// The centre as percentages from the left and top.
void SetCenterPercent(TCssGradient& gradient, TPoint percent);
