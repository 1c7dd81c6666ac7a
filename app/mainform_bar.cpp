// The "Gradient Bar" page of the main window: its commands, the bar rebuild and the preview. Its
// image files ("Save image...") are in imagefile/mainform_image.cpp.
#include <QMenu>

#include "widgets/accessiblecontrols.h"
#include "widgets/accessiblenames.h"
#include "pages/codepanel.h"
#include "widgets/errorreport.h"
#include "app/main.h"
#include "widgets/mixboxes.h"
#include "widgets/qtcolor.h"
#include "widgets/swatchbutton.h"
#include "widgets/viewmodemenu.h"
#include "codeout/codetexts.h"
#include "gradient/previewmode.h"

// Turns the bar page's controls into a drawn preview. Colours, sizes and directions are not stored
// apart: ReadBarSettings reads them from the widgets whenever they are needed. Most handlers
// change a control or a field and call RefreshBarPreview, which reaches ZoneRedraw through the
// handler set on Zone; that hands PaintPreview a callback which rebuilds FBarBitmap, the image the
// code commands also use. ViewModes and the two mix boxes must exist before the first redraw, as
// ZoneRedraw and ReadBarSettings dereference them unchecked.
void TMainForm::BindBarHandlers() {
  ViewModes = new TViewModeMenu(MenuItemActualSize, MenuItemFitToWindow, MenuItemAsOnPage, this);
  BindHandler(ViewModes, &TViewModeMenu::modeChanged, this, &TMainForm::RefreshBarPreview);
  Zone->SetOnRedraw(
      [this](TVirtualScreen* sender, TRasterImage& bitmap) { ZoneRedraw(sender, bitmap); });
  // Qt emits this signal only under the custom context menu policy and gives the point in Zone's
  // coordinates, while popup expects screen coordinates.
  connect(Zone, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { GradientsPopup->popup(Zone->mapToGlobal(at)); });
  BindHandler(MenuItem3, &QAction::triggered, this, &TMainForm::MenuItem3Click);

  BindHandler(GLine1S, &TSwatchButton::clicked, this, &TMainForm::GLine1SClick);
  BindHandler(GLine1E, &TSwatchButton::clicked, this, &TMainForm::GLine1EClick);
  BindHandler(GLine2S, &TSwatchButton::clicked, this, &TMainForm::GLine2SClick);
  BindHandler(GLine2E, &TSwatchButton::clicked, this, &TMainForm::GLine2EClick);
  BindHandler(GLine1S, &TSwatchButton::mouseEntered, this, &TMainForm::GLine1SMouseEnter);
  BindHandler(GLine1E, &TSwatchButton::mouseEntered, this, &TMainForm::GLine1EMouseEnter);
  BindHandler(GLine2S, &TSwatchButton::mouseEntered, this, &TMainForm::GLine2SMouseEnter);
  BindHandler(GLine2E, &TSwatchButton::mouseEntered, this, &TMainForm::GLine2EMouseEnter);

  BindHandler(gwidth, &QSpinBox::valueChanged, this, &TMainForm::gwidthChange);
  BindHandler(gheight, &QSpinBox::valueChanged, this, &TMainForm::gwidthChange);
  BindHandler(GradPercent, &QDoubleSpinBox::valueChanged, this, &TMainForm::gwidthChange);
  for (QComboBox* selector : {GDir, GPos1, GPos2})
    BindHandler(selector, &QComboBox::currentIndexChanged, this, &TMainForm::GDirChange);

  BindHandler(RotateGrad, &QToolButton::clicked, this, &TMainForm::RotateGradClick);
  BindHandler(GrayBack, &TSwatchButton::clicked, this, &TMainForm::GrayBackClick);
  BindHandler(BlackBack, &TSwatchButton::clicked, this, &TMainForm::BlackBackClick);
  BindHandler(WhiteBack, &TSwatchButton::clicked, this, &TMainForm::WhiteBackClick);
  BindHandler(SaveGradBtn, &QPushButton::clicked, this, &TMainForm::SaveGradBtnClick);
  BindMixHandlers();
  NameSwatchAfterColour(*GLine1S, QStringLiteral("Primary start colour"));
  NameSwatchAfterColour(*GLine1E, QStringLiteral("Primary end colour"));
  NameSwatchAfterColour(*GLine2S, QStringLiteral("Secondary start colour"));
  NameSwatchAfterColour(*GLine2E, QStringLiteral("Secondary end colour"));
}

void TMainForm::BindMixHandlers() {
  FMixBoxes1 = new TPartMixBoxes(Mix1Box, Easing1Box, QStringLiteral("Primary"), this);
  FMixBoxes2 = new TPartMixBoxes(Mix2Box, Easing2Box, QStringLiteral("Secondary"), this);
  WireMixBoxes(*FMixBoxes1, TBarChange::Mix1, TBarChange::Easing1);
  WireMixBoxes(*FMixBoxes2, TBarChange::Mix2, TBarChange::Easing2);
}

// A choice is a step of its own; what a dialog shows while it is open is only drawn.
void TMainForm::WireMixBoxes(TPartMixBoxes& boxes, TBarChange mixChange, TBarChange easingChange) {
  // The change kinds are captured by value because these callbacks run long after this method's
  // parameters are gone.
  boxes.OnMixChosen = [this, mixChange] { PartMixChosen(mixChange); };
  boxes.OnEasingChosen = [this, easingChange] { PartMixChosen(easingChange); };
  boxes.OnTrying = [this] { RefreshBarPreview(); };
}

void TMainForm::PartMixChosen(TBarChange change) {
  FBarHistory->Changed(change);
  RefreshBarPreview();
}

// Needs BindMixHandlers to have run, since the mixes come from the boxes it creates.
TBarSettings TMainForm::ReadBarSettings() const {
  TBarSettings s;
  s.width = gwidth->value();
  s.height = gheight->value();
  s.split = static_cast<float>(GradPercent->value());
  s.splitDirection = SplitDirectionAtBoxIndex(GDir->currentIndex());
  // Unlike GDir's index, which is translated, these two indexes are stored as they are, so the
  // order of the entries in GPos1 and GPos2 carries meaning.
  s.orientation1 = GPos1->currentIndex();
  s.orientation2 = GPos2->currentIndex();
  s.start1 = GLine1S->BodyNormalColor();
  s.end1 = GLine1E->BodyNormalColor();
  s.start2 = GLine2S->BodyNormalColor();
  s.end2 = GLine2E->BodyNormalColor();
  s.mix1 = FMixBoxes1->Mix();
  s.mix2 = FMixBoxes2->Mix();
  return s;
}

void TMainForm::RebuildBar() {
  const TBarSettings settings = ReadBarSettings();
  FBarBitmap = TRasterImage();  // release the old bar before the new one is made
  FBarBitmap = RenderBar(settings);
  // Told only once the new bar is in place, because the panel's source points at FBarBitmap
  // itself. The check allows a rebuild while there is no panel.
  if (CodePanel) CodePanel->BarMayHaveChanged();
}

// In the View menu's mode; as on the page, the bar lies on the colour and repeats as the CSS
// and the HTML page have it.
void TMainForm::ZoneRedraw(TVirtualScreen*, TRasterImage& Bitmap) {
  const TBarSettings settings = ReadBarSettings();
  // Readers hear of a new description: only when the bar changed, not at every redraw.
  const QString description = BarAccessibleDescription(settings);
  if (Zone->accessibleDescription() != description) Zone->setAccessibleDescription(description);
  const TPreviewScene scene{ViewModes->Mode(), FBarBackColor, CssBackgroundColor(settings),
                            BarRepeat(settings.splitDirection)};
  // The explicit return type makes the callback hand out FBarBitmap by reference; a deduced one
  // would copy the whole image.
  PaintPreview(Bitmap, scene, [this]() -> const TRasterImage& {
    RebuildBar();
    return FBarBitmap;
  });
  // Comes last because the sample text is drawn over the finished preview.
  ShowTextContrast(Bitmap, scene, settings);
}

void TMainForm::RefreshBarPreview() { Zone->Redraw(); }

// Identifies the swatch by its address, so SetBarColor can record which colour changed; a button
// that is none of the four yields the general Color.
TBarChange TMainForm::SwatchChange(const TSwatchButton* button) const {
  if (button == GLine1S) return TBarChange::Start1Color;
  if (button == GLine1E) return TBarChange::End1Color;
  if (button == GLine2S) return TBarChange::Start2Color;
  if (button == GLine2E) return TBarChange::End2Color;
  return TBarChange::Color;
}

// Slots A to D of the dialog always show the four bar colours.
void TMainForm::PickBarColor(TSwatchButton* button) {
  // The order here fixes the letters: A and B are the primary start and end, C and D the secondary
  // ones.
  const TSwatchButton* barColors[] = {GLine1S, GLine1E, GLine2S, GLine2E};
  for (char letter = 'A'; const TSwatchButton* source : barColors)
    Colors.CustomColors.push_back(CustomColorLine(letter++, source->BodyNormalColor()));
  // The dialog opens on the swatch's colour and the bar follows it; only OK makes a step.
  const auto chosen = ExecuteColorsLive(
      button->BodyNormalColor(), [this, button](TColor tried) { ShowBarColor(button, tried); });
  // On cancel nothing is left to do here: ExecuteColorsLive has already shown the swatch's former
  // colour again through the callback.
  if (chosen) SetBarColor(button, *chosen);
}

void TMainForm::GLine1SClick() { PickBarColor(GLine1S); }
void TMainForm::GLine1EClick() { PickBarColor(GLine1E); }
void TMainForm::GLine2SClick() { PickBarColor(GLine2S); }
void TMainForm::GLine2EClick() { PickBarColor(GLine2E); }

// Built as the mouse enters, so the hint gives the swatch's colour of that moment.
void TMainForm::ShowColorHint(TSwatchButton* button) {
  button->setToolTip("Color: " + ToHexCode(button->BodyNormalColor()));
}

void TMainForm::GLine1SMouseEnter() { ShowColorHint(GLine1S); }
void TMainForm::GLine1EMouseEnter() { ShowColorHint(GLine1E); }
void TMainForm::GLine2SMouseEnter() { ShowColorHint(GLine2S); }
void TMainForm::GLine2EMouseEnter() { ShowColorHint(GLine2E); }

// Serves width, height and split percentage alike. Rebuilding first brings FBarBitmap and the code
// panel up to date without waiting for a redraw.
void TMainForm::gwidthChange() {
  RebuildBar();
  RefreshBarPreview();
}

void TMainForm::GDirChange() { RefreshBarPreview(); }

// Swaps width and height, then points all three selectors the way the rotation count says,
// whatever they showed before.
void TMainForm::RotateGradClick() {
  // Lives until the method returns, so it spans all the setters below, whose change signals run
  // gwidthChange and GDirChange along the way.
  const TBarHistory::TGroup step(*FBarHistory, TBarChange::Rotate);
  // Both sizes are read before either is set: 300 by 50 becomes 50 by 300, whereas reading the
  // width after the first setValue would give 50 twice.
  const int width = gwidth->value();
  const int height = gheight->value();
  FRotated = !FRotated;
  gwidth->setValue(height);
  gheight->setValue(width);
  // Used directly as an entry index, so bdVertical and bdHorizontal must match the entry order of
  // all three selectors.
  const int direction = FRotated ? bdVertical : bdHorizontal;
  for (QComboBox* selector : {GDir, GPos1, GPos2}) selector->setCurrentIndex(direction);
  RefreshBarPreview();
}

// The background is not part of TBarSettings, and changing it reports nothing to FBarHistory.
void TMainForm::SetBarBackColor(TColor color) {
  FBarBackColor = color;
  RefreshBarPreview();
}

void TMainForm::GrayBackClick() { SetBarBackColor(0x878787); }
void TMainForm::BlackBackClick() { SetBarBackColor(0x000000); }
void TMainForm::WhiteBackClick() { SetBarBackColor(0xFFFFFF); }

void TMainForm::MenuItem3Click() {
  const auto show = [this](TColor tried) { SetBarBackColor(tried); };
  // The current colour is passed by value, so it survives although each colour tried overwrites
  // FBarBackColor; on cancel ExecuteColorsLive passes it to show, which puts it back.
  if (const auto chosen = ExecuteColorsLive(FBarBackColor, show)) SetBarBackColor(*chosen);
}
