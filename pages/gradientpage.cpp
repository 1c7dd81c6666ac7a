#include "pages/gradientpage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "contrast/sampletext.h"
#include "cssgradient/gradientgeometry.h"
#include "cssgradient/gradientrender.h"
#include "cssgradient/gradientwriter.h"
#include "pages/gradientcommands.h"
#include "widgets/accessiblecontrols.h"
#include "widgets/colorfield.h"
#include "widgets/errorreport.h"
#include "widgets/gradientpreview.h"
#include "widgets/limitedspinbox.h"
#include "widgets/qtcolor.h"
#include "widgets/sampletextpainter.h"
#include "widgets/selectedstoprow.h"
#include "widgets/statusfeedback.h"
#include "widgets/stopeditor.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"
#include "widgets/windowplace.h"

namespace {

// The "Color space" box holds "default" (no `in`), then the spaces CSS names, in its order.
// The box's item for a method: 0 for CSS's default (and Hueloom's own gamma ramp, which the box
// does not offer), else the first item of the space.
int SpaceItem(const TInterpolationMethod& method) {
  if (method.kind != TInterpolationKind::css) return 0;
  for (int i = 0; const TInterpolationSpaceName& item : kInterpolationSpaces) {
    ++i;
    if (item.space == method.space) return i;
  }
  return 0;
}

void SetSpaceItem(TInterpolationMethod& method, int item) {
  if (item <= 0) {
    method = {};
    return;
  }
  method.kind = TInterpolationKind::css;
  method.space = kInterpolationSpaces[item - 1].space;
}

// The "Direction" box: "angle", then `to` each side and corner clockwise from the top.
struct TDirectionItem {
  const char* caption;
  THorizontalSide x;
  TVerticalSide y;
};
constexpr TDirectionItem kDirectionItems[] = {
    {"angle", THorizontalSide::none, TVerticalSide::none},
    {"to top", THorizontalSide::none, TVerticalSide::top},
    {"to top right", THorizontalSide::right, TVerticalSide::top},
    {"to right", THorizontalSide::right, TVerticalSide::none},
    {"to bottom right", THorizontalSide::right, TVerticalSide::bottom},
    {"to bottom", THorizontalSide::none, TVerticalSide::bottom},
    {"to bottom left", THorizontalSide::left, TVerticalSide::bottom},
    {"to left", THorizontalSide::left, TVerticalSide::none},
    {"to top left", THorizontalSide::left, TVerticalSide::top},
};

int DirectionItem(const TLinearDirection& direction) {
  for (int i = 0; const TDirectionItem& item : kDirectionItems) {
    if (item.x == direction.toX && item.y == direction.toY) return i;
    ++i;
  }
  return 0;
}

QComboBox* NewBox(const QString& name, std::initializer_list<const char*> items) {
  auto* box = new QComboBox;
  for (const char* item : items) box->addItem(QString::fromUtf8(item));
  box->setAccessibleName(name);
  return box;
}

TLimitedDoubleSpinBox* NewNumber(const QString& name, double low, double high, int decimals,
                                 const QString& suffix) {
  auto* field = new TLimitedDoubleSpinBox;
  field->setRange(low, high);
  field->setDecimals(decimals);
  field->setSuffix(suffix);
  field->setKeyboardTracking(true);
  field->setAccessibleName(name);
  return field;
}

// The dial's 0 lies at the bottom and its values turn clockwise; CSS's 0 is at the top.
int DialValue(double angle) { return int(std::lround(NormalAngle(angle + 180))) % 360; }
double DialAngle(int value) { return NormalAngle(value + 180); }

// A radius as the fields show it: in px at the canvas's size.
double RadiusPx(const TLengthPercentage& length, double reference) {
  return length.px + length.percent * reference / 100;
}

bool IsPolar(const TInterpolationMethod& method) {
  return method.kind == TInterpolationKind::css && IsPolarSpace(method.space);
}

// The sizes box's item of the canvas: a designer's size, or "Custom".
int SizeItem(const TGradientState& state) {
  for (int i = 0; const TCanvasSize& size : kCanvasSizes) {
    if (size.width == state.width && size.height == state.height) return i;
    ++i;
  }
  return int(std::size(kCanvasSizes));
}

}  // namespace

TGradientPage::TGradientPage(TGradientDocument& document, TPageServices services, QWidget* parent)
    : QWidget(parent), FDocument(document), FServices(services) {
  setObjectName(QStringLiteral("GradientPage"));
  setWindowTitle(QStringLiteral("Gradient"));
  FCommands = new TGradientCommands(*this, document, services);
  // The page gives way to the code panel beside it as the bar page does: narrower than its
  // controls need, it scrolls sideways.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroller = new QScrollArea;
  scroller->setObjectName(QStringLiteral("GradientPageScroller"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroller);
  auto* content = new QWidget;
  auto* layout = new QHBoxLayout(content);
  PageLayout = layout;
  layout->addWidget(BuildPreviewColumn(), 1);
  layout->addWidget(BuildPanel());
  scroller->setWidget(content);
  BindStops();
  FBinding = std::make_unique<TGradientBinding>(document, BindingRows(), this);
  BindHandlers();
  ShowDocument();
  FCommands->AcceptDrops(*this);
}

TGradientPage::~TGradientPage() { FColorFields.reset(); }

// The commands' buttons, one to a row: the panel stays narrow enough for the stored window.
QWidget* TGradientPage::BuildCommandRow() {
  auto* group = new QGroupBox(QStringLiteral("Files and code"));
  auto* layout = new QGridLayout(group);
  TGradientCommands& c = *FCommands;
  int index = 0;
  for (QAction* action : {c.PasteGradient(), c.CopyCss(), c.OpenPreset(), c.SavePreset(),
                          c.SavePresetAs(), c.SaveImage(), c.ExportSvg(), c.ExportTokens(),
                          c.ExportTailwind(), c.MakeHtml(), c.SaveCss()}) {
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAccessibleName(QString(action->text()).remove(u'&'));
    layout->addWidget(button, index, 0);
    ++index;
  }
  return group;
}

// The text colour and its contrast line, the line's commands under them.
QWidget* TGradientPage::BuildContrastRow() {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("GradientContrastPanel"));
  auto* layout = new QGridLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  TextColorSwatch = new TSwatchButton;
  TextColorSwatch->setObjectName(QStringLiteral("GradientTextColor"));
  TextColorCode = new QLineEdit;
  TextColorCode->setFixedWidth(ColorCodeWidth(*TextColorCode));
  ContrastLine = new QLabel;
  ContrastLine->setWordWrap(true);
  ContrastLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ContrastLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  UsePassingColor = new QPushButton(QStringLiteral("Use a passing color"));
  SampleText = new QCheckBox(QStringLiteral("Sample text"));
  auto* text = new QHBoxLayout;
  text->addWidget(new QLabel(QStringLiteral("Text:")));
  text->addWidget(TextColorSwatch);
  text->addWidget(TextColorCode);
  text->addStretch(1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(UsePassingColor);
  commands->addWidget(SampleText);
  commands->addStretch(1);
  layout->addLayout(text, 0, 0);
  layout->addLayout(commands, 1, 0);
  layout->addWidget(ContrastLine, 2, 0);
  return row;
}

QWidget* TGradientPage::BuildPreviewColumn() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  Preview = new TGradientPreview;
  Preview->setObjectName(QStringLiteral("GradientPreview"));
  Preview->setAccessibleName(QStringLiteral("Gradient preview"));
  Preview->setMinimumSize(200, 150);
  Preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(Preview, 1);
  layout->addWidget(BuildContrastRow());
  return column;
}

QWidget* TGradientPage::BuildPanel() {
  Panel = new QWidget;
  Panel->setObjectName(QStringLiteral("GradientPanel"));
  auto* layout = new QVBoxLayout(Panel);

  auto* shapeGroup = new QGroupBox(QStringLiteral("Gradient"));
  auto* shape = new QFormLayout(shapeGroup);
  ViewBox = NewBox(QStringLiteral("Preview size"), {"Fit to window", "Actual size"});
  shape->addRow(QStringLiteral("View:"), ViewBox);
  KindBox = NewBox(QStringLiteral("Kind"), {"linear", "radial", "conic"});
  shape->addRow(QStringLiteral("Kind:"), KindBox);
  RepeatingCheck = new QCheckBox(QStringLiteral("Repeating"));
  shape->addRow(RepeatingCheck);
  AngleDial = new QDial;
  AngleDial->setRange(0, 359);
  AngleDial->setWrapping(true);
  AngleDial->setNotchesVisible(true);
  AngleDial->setFixedSize(56, 56);
  AngleDial->setAccessibleName(QStringLiteral("Angle dial"));
  AngleField = NewNumber(QStringLiteral("Angle"), 0, 360, 1, QStringLiteral("°"));
  AngleField->setWrapping(true);
  auto* angleRow = new QHBoxLayout;
  angleRow->addWidget(AngleDial);
  angleRow->addWidget(AngleField, 1);
  shape->addRow(QStringLiteral("Angle:"), angleRow);
  DirectionBox = new QComboBox;
  for (const TDirectionItem& item : kDirectionItems) DirectionBox->addItem(item.caption);
  DirectionBox->setAccessibleName(QStringLiteral("Linear direction"));
  shape->addRow(QStringLiteral("Direction:"), DirectionBox);
  ShapeBox = NewBox(QStringLiteral("Shape"), {"circle", "ellipse"});
  shape->addRow(QStringLiteral("Shape:"), ShapeBox);
  ExtentBox = NewBox(QStringLiteral("Extent"), {"closest-side", "closest-corner", "farthest-side",
                                                "farthest-corner", "explicit size"});
  shape->addRow(QStringLiteral("Extent:"), ExtentBox);
  RadiusXField = NewNumber(QStringLiteral("Radius X"), 0, 100000, 1, QStringLiteral(" px"));
  RadiusYField = NewNumber(QStringLiteral("Radius Y"), 0, 100000, 1, QStringLiteral(" px"));
  shape->addRow(QStringLiteral("Radius X:"), RadiusXField);
  shape->addRow(QStringLiteral("Radius Y:"), RadiusYField);
  CenterXField = NewNumber(QStringLiteral("Center X"), -1000, 1000, 1, QStringLiteral(" %"));
  CenterYField = NewNumber(QStringLiteral("Center Y"), -1000, 1000, 1, QStringLiteral(" %"));
  shape->addRow(QStringLiteral("Center X:"), CenterXField);
  shape->addRow(QStringLiteral("Center Y:"), CenterYField);
  layout->addWidget(shapeGroup);

  auto* stopsGroup = new QGroupBox(QStringLiteral("Stops"));
  auto* stops = new QVBoxLayout(stopsGroup);
  Stops = new TStopEditor;
  Stops->setObjectName(QStringLiteral("GradientStops"));
  Stops->setAccessibleName(QStringLiteral("Gradient stops"));
  stops->addWidget(Stops);
  auto* selected = new QHBoxLayout;
  StopSwatch = new TSwatchButton;
  StopSwatch->setObjectName(QStringLiteral("GradientStopColor"));
  StopCode = new QLineEdit;
  StopCode->setFixedWidth(ColorCodeWidth(*StopCode));
  StopPosition =
      NewNumber(QStringLiteral("Selected stop position"), 0, 100, 1, QStringLiteral(" %"));
  HintBox = new QComboBox;
  selected->addWidget(new QLabel(QStringLiteral("Selected stop:")));
  selected->addWidget(StopSwatch);
  selected->addWidget(StopCode);
  selected->addWidget(StopPosition);
  stops->addLayout(selected);
  auto* hintRow = new QFormLayout;
  hintRow->addRow(QStringLiteral("Hint after:"), HintBox);
  stops->addLayout(hintRow);
  layout->addWidget(stopsGroup);

  auto* mixGroup = new QGroupBox(QStringLiteral("Interpolation"));
  auto* mix = new QFormLayout(mixGroup);
  SpaceBox = new QComboBox;
  SpaceBox->addItem(QStringLiteral("default"));
  for (const TInterpolationSpaceName& item : kInterpolationSpaces)
    SpaceBox->addItem(QString::fromLatin1(item.name.data(), qsizetype(item.name.size())));
  SpaceBox->setAccessibleName(QStringLiteral("Color space"));
  mix->addRow(QStringLiteral("Color space:"), SpaceBox);
  HueBox = NewBox(QStringLiteral("Hue"), {"shorter", "longer", "increasing", "decreasing"});
  mix->addRow(QStringLiteral("Hue:"), HueBox);
  layout->addWidget(mixGroup);

  auto* canvasGroup = new QGroupBox(QStringLiteral("Canvas"));
  auto* canvas = new QFormLayout(canvasGroup);
  SizesBox = new QComboBox;
  for (const TCanvasSize& size : kCanvasSizes) SizesBox->addItem(QString::fromUtf8(size.caption));
  SizesBox->addItem(QString::fromUtf8(kCustomCanvasCaption));
  SizesBox->setAccessibleName(QStringLiteral("Canvas size"));
  canvas->addRow(QStringLiteral("Size:"), SizesBox);
  WidthField = new TLimitedSpinBox;
  HeightField = new TLimitedSpinBox;
  for (TLimitedSpinBox* field : {WidthField, HeightField}) {
    field->setRange(kGradientSizeMin, kGradientSizeMax);
    field->setSuffix(QStringLiteral(" px"));
  }
  WidthField->setAccessibleName(QStringLiteral("Canvas width"));
  HeightField->setAccessibleName(QStringLiteral("Canvas height"));
  canvas->addRow(QStringLiteral("Width:"), WidthField);
  canvas->addRow(QStringLiteral("Height:"), HeightField);
  BackdropSwatch = new TSwatchButton;
  BackdropSwatch->setObjectName(QStringLiteral("GradientBackdrop"));
  canvas->addRow(QStringLiteral("Backdrop:"), BackdropSwatch);
  layout->addWidget(canvasGroup);
  layout->addWidget(BuildCommandRow());
  layout->addStretch(1);
  // Fixed as the bar's panel is, so that the frame's scroller keeps it whole: a window too low
  // for it scrolls it rather than squeezing its rows.
  Panel->setFixedWidth(Panel->sizeHint().width());
  Panel->setMinimumHeight(Panel->minimumSizeHint().height());
  return Panel;
}

// Each control bound to its field of the document and the step its change makes.
std::vector<TGradientBinding::TRow> TGradientPage::BindingRows() {
  using C = TGradientChange;
  using S = TGradientState;
  const auto angleChange = [](const S& state) {
    return state.gradient.kind == TGradientKind::conic ? C::FromAngle : C::Angle;
  };
  return {
      ChoiceRow(KindBox, Always(C::Kind),
                {[](const S& s) { return int(s.gradient.kind); },
                 [](S& s, int v) { s.gradient.kind = TGradientKind(v); }}),
      CheckRow(RepeatingCheck, Always(C::Repeating),
               {[](const S& s) { return s.gradient.repeating; },
                [](S& s, bool v) { s.gradient.repeating = v; }}),
      NumberRow(AngleField, angleChange, {ShownAngle, [](S& s, double v) { SetAngle(s, v); }}),
      SliderRow(AngleDial, angleChange,
                {[](const S& s) { return DialValue(ShownAngle(s)); },
                 [](S& s, int v) { SetAngle(s, DialAngle(v)); }}),
      ChoiceRow(DirectionBox, Always(C::Angle),
                {[](const S& s) { return DirectionItem(s.gradient.direction); },
                 [](S& s, int v) {
                   // "angle" keeps the angle the `to` showed.
                   const double shown = ShownAngle(s);
                   s.gradient.direction = {shown, kDirectionItems[v].x, kDirectionItems[v].y};
                 }}),
      ChoiceRow(ShapeBox, Always(C::Shape),
                {[](const S& s) { return int(s.gradient.size.shape); },
                 [](S& s, int v) { s.gradient.size.shape = TRadialShape(v); }}),
      ChoiceRow(ExtentBox, Always(C::Size),
                {[](const S& s) { return int(s.gradient.size.extent); },
                 [](S& s, int v) { s.gradient.size.extent = TRadialExtent(v); }}),
      NumberRow(RadiusXField, Always(C::Size),
                {[](const S& s) { return RadiusPx(s.gradient.size.radiusX, s.width); },
                 [](S& s, double v) { s.gradient.size.radiusX = TLengthPercentage::Px(v); }}),
      NumberRow(RadiusYField, Always(C::Size),
                {[](const S& s) { return RadiusPx(s.gradient.size.radiusY, s.height); },
                 [](S& s, double v) { s.gradient.size.radiusY = TLengthPercentage::Px(v); }}),
      NumberRow(CenterXField, Always(C::Center),
                {[](const S& s) { return CenterPercent(s).x; },
                 [](S& s, double v) {
                   SetCenterPercent(s.gradient, {v, CenterPercent(s).y});
                 }}),
      NumberRow(CenterYField, Always(C::Center),
                {[](const S& s) { return CenterPercent(s).y; },
                 [](S& s, double v) {
                   SetCenterPercent(s.gradient, {CenterPercent(s).x, v});
                 }}),
      ChoiceRow(SpaceBox, Always(C::Interpolation),
                {[](const S& s) { return SpaceItem(s.gradient.interpolation); },
                 [](S& s, int v) { SetSpaceItem(s.gradient.interpolation, v); }}),
      ChoiceRow(HueBox, Always(C::Hue),
                {[](const S& s) { return int(s.gradient.interpolation.hue); },
                 [](S& s, int v) { s.gradient.interpolation.hue = THueMethod(v); }}),
      SpinRow(WidthField, Always(C::Width),
              {[](const S& s) { return s.width; }, [](S& s, int v) { s.width = v; }}),
      SpinRow(HeightField, Always(C::Height),
              {[](const S& s) { return s.height; }, [](S& s, int v) { s.height = v; }}),
      SwatchRow(BackdropSwatch, Always(C::Backdrop),
                {[](const S& s) { return s.backdrop; }, [](S& s, TColor v) { s.backdrop = v; }}),
      SwatchRow(TextColorSwatch, Always(C::TextColor),
                {[](const S& s) { return s.textColor; }, [](S& s, TColor v) { s.textColor = v; }}),
  };
}

// The stop editor works on a line of % places; the document keeps the gradient's stops. The strip
// shows the line as a linear gradient of the page's interpolation over the backdrop.
void TGradientPage::BindStops() {
  Stops->SetLineName(QStringLiteral("Gradient"));
  Stops->SetPaintStrip([this](const TStopLine& line, int width) {
    TGradientState strip = FDocument.State();
    strip.gradient.kind = TGradientKind::linear;
    strip.gradient.repeating = false;
    strip.gradient.direction = {90, THorizontalSide::none, TVerticalSide::none};
    SetGradientStopLine(strip.gradient, line);
    const TRasterImage image = RenderCanvasOverBackdrop(
        [&] {
          strip.width = std::clamp(width, 1, kRenderSizeMax);
          strip.height = 1;
          return strip;
        }(),
        kRenderSizeMax);
    return std::vector<TPixel>(image.Row(0), image.Row(0) + image.Width());
  });
  Stops->SetPickColor([this](TColor current, const std::function<void(TColor)>& tried) {
    return FServices.dialogs.PickColor(this, current, tried, GlobalRect(*Preview));
  });
  const auto edit = [](const TStopLine& line) {
    return [line](TGradientState& state) { SetGradientStopLine(state.gradient, line); };
  };
  connect(Stops, &TStopEditor::lineTried, this,
          [this, edit](const TStopLine& line) { RunHandler([&] { FDocument.Try(edit(line)); }); });
  connect(Stops, &TStopEditor::lineChanged, this,
          [this, edit](const TStopLine& line, TStopStep step) {
            RunHandler([&] { FDocument.Change(TGradientChange::Stops, edit(line), step); });
          });
  FStopRow = new TSelectedStopRow(
      *Stops, *StopSwatch, *StopPosition, *HintBox, QStringLiteral("Gradient"), Preview,
      [this](const QString& message) { FServices.status.ShowFieldLimit(message); });
}

void TGradientPage::BindHandlers() {
  Preview->SetOnRedraw([this](TVirtualScreen*, TRasterImage& bitmap) { PreviewRedraw(bitmap); });
  Preview->OnDrag = [this](const TGradientPreview::TDragPoint& point) {
    RunHandler([&] { PreviewDrag(point.at, point.modifiers, point.finished); });
  };
  Preview->OnArrow = [this](int dx, int dy, Qt::KeyboardModifiers modifiers) {
    RunHandler([&] { PreviewArrow(dx, dy, modifiers); });
  };
  connect(ViewBox, &QComboBox::currentIndexChanged, Preview, &TVirtualScreen::Redraw);
  BindHandler(BackdropSwatch, &TSwatchButton::clicked, this, &TGradientPage::BackdropSwatchClick);
  BindHandler(TextColorSwatch, &TSwatchButton::clicked, this, &TGradientPage::TextColorSwatchClick);
  BindHandler(UsePassingColor, &QPushButton::clicked, this, &TGradientPage::UsePassingColorClick);
  BindHandler(SampleText, &QCheckBox::toggled, this, &TGradientPage::SampleTextClick);
  connect(SizesBox, &QComboBox::activated, this,
          [this](int index) { RunHandler([&] { SizesBoxChosen(index); }); });
  for (TLimitedSpinBox* size : {WidthField, HeightField})
    connect(size, &TLimitedSpinBox::limitPassed, this,
            [this](const QString& message) { FServices.status.ShowFieldLimit(message); });
  NameSwatchAfterColor(*BackdropSwatch, QStringLiteral("Backdrop color"));
  NameSwatchAfterColor(*TextColorSwatch, QStringLiteral("Gradient text color"));
  FColorFields = std::make_unique<QObject>();
  new TColorField(
      TextColorCode, TextColorSwatch, QStringLiteral("Gradient text color code"),
      [this](TColor color) {
        TextColorSwatch->SetBodyNormalColor(color);
        FBinding->Take(TextColorSwatch);
      },
      FColorFields.get());
  new TColorField(
      StopCode, StopSwatch, QStringLiteral("Selected stop color code"),
      [this](TColor color) { Stops->SetSelectedColor(color); }, FColorFields.get());
  // The contrast is measured once the changes settle: a drag measures at its end.
  FContrastTimer = new QTimer(this);
  FContrastTimer->setSingleShot(true);
  FContrastTimer->setInterval(60);
  connect(FContrastTimer, &QTimer::timeout, this,
          [this] { RunHandler([&] { MeasureContrastNow(); }); });
  connect(&FDocument, &TGradientDocument::changed, this, [this] {
    ShowDocument();
    Preview->Redraw();
    FContrastTimer->start();
  });
  MeasureContrastNow();
}

// What the binding's rows do not show: which controls the kind uses, the stops, the sizes box.
void TGradientPage::ShowDocument() {
  const TGradientState& state = FDocument.State();
  const TGradientKind kind = state.gradient.kind;
  const bool linear = kind == TGradientKind::linear;
  const bool radial = kind == TGradientKind::radial;
  AngleDial->setEnabled(!radial);
  AngleField->setEnabled(!radial);
  DirectionBox->setEnabled(linear);
  ShapeBox->setEnabled(radial);
  ExtentBox->setEnabled(radial);
  const bool explicitSize = radial && state.gradient.size.extent == TRadialExtent::explicitSize;
  RadiusXField->setEnabled(explicitSize);
  RadiusYField->setEnabled(explicitSize && state.gradient.size.shape == TRadialShape::ellipse);
  CenterXField->setEnabled(!linear);
  CenterYField->setEnabled(!linear);
  HueBox->setEnabled(IsPolar(state.gradient.interpolation));
  {
    const QSignalBlocker silent(SizesBox);
    SizesBox->setCurrentIndex(SizeItem(state));
  }
  Stops->SetLine(GradientStopLine(state.gradient, state.width, state.height));
  Stops->RepaintStrip();
  FStopRow->Show();
}

void TGradientPage::SizesBoxChosen(int index) {
  if (index < 0 || index >= int(std::size(kCanvasSizes))) return;
  const TCanvasSize size = kCanvasSizes[index];
  FDocument.Change(TGradientChange::Canvas, [size](TGradientState& state) {
    state.width = size.width;
    state.height = size.height;
  });
}

void TGradientPage::PickSwatchColor(TSwatchButton* swatch) {
  const auto tried = [this, swatch](TColor color) {
    FBinding->Trying([&] { swatch->SetBodyNormalColor(color); });
  };
  const auto chosen =
      FServices.dialogs.PickColor(this, swatch->BodyNormalColor(), tried, GlobalRect(*Preview));
  if (!chosen) return;
  swatch->SetBodyNormalColor(*chosen);
  FBinding->Take(swatch);
}

void TGradientPage::BackdropSwatchClick() { PickSwatchColor(BackdropSwatch); }
void TGradientPage::TextColorSwatchClick() { PickSwatchColor(TextColorSwatch); }

// When no colour passes, the text colour stays: the message names the best any colour reaches.
void TGradientPage::UsePassingColorClick() {
  MeasureContrastNow();
  const TContrastProposal& proposal = FContrast.proposal;
  if (!proposal.found) {
    UiSeam().ShowMessage(
        this, QApplication::applicationName(),
        QString::fromStdString("No text color reaches " + FormatContrastRatio(kContrastAaNormal) +
                               " over every pixel of this gradient; the best is #" +
                               ColorToHex(proposal.color) + " at " +
                               FormatContrastRatio(proposal.lowest) + "."));
    return;
  }
  FDocument.Change(TGradientChange::TextColor,
                   [color = proposal.color](TGradientState& state) { state.textColor = color; });
}

void TGradientPage::SampleTextClick() { Preview->Redraw(); }

void TGradientPage::MeasureContrastNow() {
  FContrastTimer->stop();
  const TGradientState& state = FDocument.State();
  const TRasterImage image = RenderCanvasOverBackdrop(state, kContrastPixelsMax);
  FContrast = MeasureImageContrast(state.textColor, image, kContrastAaNormal);
  FMeasuredWidth = image.Width();
  FMeasuredHeight = image.Height();
  FMeasuredReduced = image.Width() != state.width || image.Height() != state.height;
  ShowContrast();
}

// The report's first two lines, the lowest ratio with its place and the verdicts, on one line;
// the place in the canvas's own pixels.
void TGradientPage::ShowContrast() {
  const TGradientState& state = FDocument.State();
  const int x = FMeasuredReduced ? int(FContrast.lowestX * double(state.width) / FMeasuredWidth)
                                 : FContrast.lowestX;
  const int y = FMeasuredReduced ? int(FContrast.lowestY * double(state.height) / FMeasuredHeight)
                                 : FContrast.lowestY;
  const std::string& report = FContrast.report;
  const std::size_t lineEnd = report.find('\n');
  const std::size_t verdictsEnd = report.find('\n', lineEnd + 1);
  const std::string verdicts = report.substr(lineEnd + 3, verdictsEnd - lineEnd - 3);
  QString text = QStringLiteral("Lowest contrast %1 at pixel %2, %3: %4")
                     .arg(QString::fromStdString(FormatContrastRatio(FContrast.lowest)))
                     .arg(x)
                     .arg(y)
                     .arg(QString::fromStdString(verdicts));
  if (FMeasuredReduced)
    text += QStringLiteral(" (measured on the canvas shrunk to %1 × %2)")
                .arg(FMeasuredWidth)
                .arg(FMeasuredHeight);
  ContrastLine->setText(text);
  if (SampleText->isChecked()) Preview->Redraw();
}

void TGradientPage::PreviewRedraw(TRasterImage& bitmap) {
  const TGradientState& state = FDocument.State();
  FView = CanvasInPreview(state.width, state.height, bitmap.Width(), bitmap.Height(),
                          ViewBox->currentIndex() == 0);
  DrawGradientPreview(state, FView, FromQColor(palette().color(QPalette::Window)), bitmap);
  // Readers hear of a new description only when the gradient or its canvas changed.
  const QString description =
      QStringLiteral("%1 × %2 canvas: %3")
          .arg(state.width)
          .arg(state.height)
          .arg(QString::fromStdString(WriteCssGradient(state.gradient, kPageGradientText)));
  if (Preview->accessibleDescription() != description)
    Preview->setAccessibleDescription(description);
  if (!SampleText->isChecked() || FView.width <= 0) return;
  // Across the row of the lowest contrast, as the canvas shows in the preview.
  const QFont font = SampleTextFont(this->font());
  const int lineHeight = QFontMetrics(font).height();
  const double row = FMeasuredHeight > 0 ? (FContrast.lowestY + 0.5) / FMeasuredHeight : 0.5;
  const int middle = FView.y + int(row * FView.height);
  const int top = std::clamp(middle - lineHeight / 2, FView.y,
                             std::max(FView.y, FView.y + FView.height - lineHeight));
  const TRect box{FView.x, top, FView.x + FView.width,
                  std::min(top + lineHeight, FView.y + FView.height)};
  DrawSampleText(bitmap, box, state.textColor, font);
}

bool TGradientPage::MovesCenter(Qt::KeyboardModifiers modifiers) const {
  switch (FDocument.Gradient().kind) {
    case TGradientKind::linear:
      return false;
    case TGradientKind::radial:
      return true;
    case TGradientKind::conic:
      return modifiers & Qt::ShiftModifier;
  }
  return false;
}

TPoint TGradientPage::CanvasPercentAt(QPointF at) const {
  if (FView.width <= 0 || FView.height <= 0) return {50, 50};
  return {std::clamp((at.x() - FView.x) / FView.width * 100, 0.0, 100.0),
          std::clamp((at.y() - FView.y) / FView.height * 100, 0.0, 100.0)};
}

// A linear gradient turns around the canvas's centre, a conic one around its own centre.
void TGradientPage::PreviewDrag(QPointF at, Qt::KeyboardModifiers modifiers, bool finished) {
  const TGradientState& state = FDocument.State();
  TGradientDocument::TEdit edit;
  TGradientChange change = TGradientChange::Center;
  if (MovesCenter(modifiers)) {
    const TPoint percent = CanvasPercentAt(at);
    edit = [percent](TGradientState& s) { SetCenterPercent(s.gradient, percent); };
  } else {
    const TPoint center =
        state.gradient.kind == TGradientKind::conic ? CenterPercent(state) : TPoint{50, 50};
    const double cx = FView.x + center.x / 100 * FView.width;
    const double cy = FView.y + center.y / 100 * FView.height;
    const double angle =
        std::round(AngleToward(cx, cy, at.x(), at.y(), ShownAngle(state)) * 10) / 10;
    edit = [angle](TGradientState& s) { SetAngle(s, angle); };
    change = state.gradient.kind == TGradientKind::conic ? TGradientChange::FromAngle
                                                         : TGradientChange::Angle;
  }
  if (finished)
    FDocument.Change(change, edit);
  else
    FDocument.Try(edit);
}

// Arrows turn the angle by 1° (Left and Down back, Right and Up on) or move the centre by 1 %;
// Shift makes the step a tenth. A conic gradient's centre moves with Ctrl.
void TGradientPage::PreviewArrow(int dx, int dy, Qt::KeyboardModifiers modifiers) {
  const double step = modifiers & Qt::ShiftModifier ? 0.1 : 1;
  const TGradientKind kind = FDocument.Gradient().kind;
  const bool center = kind == TGradientKind::radial ||
                      (kind == TGradientKind::conic && (modifiers & Qt::ControlModifier));
  if (center) {
    FDocument.Change(TGradientChange::Center, [=](TGradientState& s) {
      const TPoint now = CenterPercent(s);
      SetCenterPercent(s.gradient, {now.x + dx * step, now.y + dy * step});
    });
    return;
  }
  const double turn = (dx != 0 ? dx : -dy) * step;
  FDocument.Change(
      kind == TGradientKind::conic ? TGradientChange::FromAngle : TGradientChange::Angle,
      [=](TGradientState& s) {
        SetAngle(s, NormalAngle(std::round((ShownAngle(s) + turn) * 10) / 10));
      });
}
