// The "Gradient" page: any CSS gradient on a canvas of its own. A large preview of the canvas
// (dragged and keyed to set the angle or the centre), beside it a panel of the gradient's
// controls, its stops, its interpolation, the canvas and its backdrop, and under the preview the
// text colour with its lowest contrast over the canvas. Every control is bound to the page's
// document; the page's commands on files and the clipboard are TGradientCommands'.
#pragma once

#include <QWidget>
#include <memory>

#include "contrast/imagecontrast.h"
#include "document/gradientdocument.h"
#include "document/gradientview.h"
#include "pages/gradientbinding.h"
#include "pages/pageservices.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDial;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TGradientCommands;
class TGradientPreview;
class TLimitedDoubleSpinBox;
class TLimitedSpinBox;
class TSelectedStopRow;
class TStopEditor;
class TSwatchButton;

// The canvases designers ask for most, as "Canvas size" lists them before "Custom".
struct TCanvasSize {
  int width;
  int height;
  const char* caption;
};
inline constexpr TCanvasSize kCanvasSizes[] = {
    {1920, 1080, "1920 × 1080 background"},
    {1440, 900, "1440 × 900 background"},
    {1200, 630, "1200 × 630 social card"},
    {600, 200, "600 × 200 e-mail banner"},
};
inline constexpr char kCustomCanvasCaption[] = "Custom";

// The text's contrast is measured on the whole canvas up to this many pixels (a 3840 x 2160
// screen's, every designer's size among them), on a copy shrunk to it beyond: the worst colour
// of a gradient changes smoothly, so a shrunk copy finds it within a pixel's worth of the
// gradient, and the measure stays quick enough to follow the changes.
constexpr long long kContrastPixelsMax = 3840LL * 2160;

class TGradientPage : public QWidget {
  Q_OBJECT

 public:
  TGradientPage(TGradientDocument& document, TPageServices services, QWidget* parent);
  ~TGradientPage() override;

  TGradientDocument& Document() const { return FDocument; }
  TGradientCommands& Commands() const { return *FCommands; }
  // Where the preview shows the canvas now.
  const TCanvasView& CanvasView() const { return FView; }
  // The contrast of the text colour as last measured, and the size of the image it was measured on.
  const TImageContrast& Contrast() const { return FContrast; }
  // Measures the text's contrast now rather than once the changes settle.
  void MeasureContrastNow();

  // The panel beside the preview and the page's layout that holds it, for the frame's scroller.
  QWidget* Panel = nullptr;
  QBoxLayout* PageLayout = nullptr;

  TGradientPreview* Preview = nullptr;
  QComboBox* ViewBox = nullptr;  // "Fit to window", "Actual size"
  QComboBox* KindBox = nullptr;
  QCheckBox* RepeatingCheck = nullptr;
  QDial* AngleDial = nullptr;
  TLimitedDoubleSpinBox* AngleField = nullptr;
  QComboBox* DirectionBox = nullptr;  // "angle" and the eight `to` keywords
  QComboBox* ShapeBox = nullptr;
  QComboBox* ExtentBox = nullptr;
  TLimitedDoubleSpinBox* RadiusXField = nullptr;
  TLimitedDoubleSpinBox* RadiusYField = nullptr;
  TLimitedDoubleSpinBox* CenterXField = nullptr;
  TLimitedDoubleSpinBox* CenterYField = nullptr;
  TStopEditor* Stops = nullptr;
  TSwatchButton* StopSwatch = nullptr;
  QLineEdit* StopCode = nullptr;
  TLimitedDoubleSpinBox* StopPosition = nullptr;
  QComboBox* HintBox = nullptr;
  QComboBox* SpaceBox = nullptr;
  QComboBox* HueBox = nullptr;
  QComboBox* SizesBox = nullptr;
  TLimitedSpinBox* WidthField = nullptr;
  TLimitedSpinBox* HeightField = nullptr;
  TSwatchButton* BackdropSwatch = nullptr;
  TSwatchButton* TextColorSwatch = nullptr;
  QLineEdit* TextColorCode = nullptr;
  QLabel* ContrastLine = nullptr;
  QPushButton* UsePassingColor = nullptr;
  QCheckBox* SampleText = nullptr;

  // The handlers.
  void BackdropSwatchClick();
  void TextColorSwatchClick();
  void UsePassingColorClick();
  void SampleTextClick();
  void SizesBoxChosen(int index);
  void PreviewRedraw(TRasterImage& bitmap);
  void PreviewDrag(QPointF at, Qt::KeyboardModifiers modifiers, bool finished);
  void PreviewArrow(int dx, int dy, Qt::KeyboardModifiers modifiers);

 private:
  QWidget* BuildPreviewColumn();
  QWidget* BuildPanel();
  QWidget* BuildCommandRow();
  QWidget* BuildContrastRow();
  std::vector<TGradientBinding::TRow> BindingRows();
  void BindStops();
  void BindHandlers();
  void ShowDocument();
  void ShowContrast();
  void PickSwatchColor(TSwatchButton* swatch);
  // Whether a drag or the arrow keys move the centre rather than the angle.
  bool MovesCenter(Qt::KeyboardModifiers modifiers) const;
  // The canvas point under `at`, in % of the canvas.
  TPoint CanvasPercentAt(QPointF at) const;

  TGradientDocument& FDocument;
  TPageServices FServices;
  TGradientCommands* FCommands = nullptr;
  std::unique_ptr<TGradientBinding> FBinding;
  TSelectedStopRow* FStopRow = nullptr;
  TCanvasView FView;
  TImageContrast FContrast;
  QTimer* FContrastTimer = nullptr;
  bool FMeasuredReduced = false;
  int FMeasuredWidth = 0;
  int FMeasuredHeight = 0;
  // Owns the code fields: they go before the swatches and the document they write to.
  std::unique_ptr<QObject> FColorFields;
};
