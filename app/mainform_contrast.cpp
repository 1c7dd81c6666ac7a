// The text contrast strip under the bar preview: a text colour, the lowest contrast it has over
// the bar with its verdicts and place, a passing colour on request, and sample text on the preview.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "widgets/accessiblecontrols.h"
#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "app/main.h"
#include "widgets/sampletextpainter.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"
#include "widgets/windowplace.h"
#include "contrast/contrast.h"
#include "contrast/sampletext.h"

namespace {

// When no colour passes, the swatch keeps the designer's choice: the message names the best any
// colour reaches, so they know the bar itself has to change.
QString NoPassingColorText(const TContrastProposal& proposal) {
  return QString::fromStdString("No text colour reaches " + FormatContrastRatio(kContrastAaNormal) +
                                " over every pixel of this bar; the best is #" +
                                ColorToHex(proposal.color) + " at " +
                                FormatContrastRatio(proposal.lowest) +
                                ". Lighten or darken the bar where its contrast is lowest.");
}

}  // namespace

const TBarLineColors& TMainForm::SavedBarLineColors(const TBarSettings& settings) {
  return FSavedBarColors.Get(settings, DitherCheck->isChecked());
}

void TMainForm::BindContrastHandlers() {
  BindHandler(TextColorS, &TSwatchButton::clicked, this, &TMainForm::TextColorSClick);
  BindHandler(UsePassingColor, &QPushButton::clicked, this, &TMainForm::UsePassingColorClick);
  BindHandler(SampleText, &QCheckBox::toggled, this, &TMainForm::SampleTextClick);
  BindHandler(MenuItemTextContrast, &QAction::toggled, this, &TMainForm::MenuItemTextContrastClick);
  // The strip measures the bar as it is saved: dithered or not.
  BindHandler(DitherCheck, &QCheckBox::toggled, this, &TMainForm::RefreshBarPreview);
  const TAppSettings settings;
  TextColorS->SetBodyNormalColor(settings.TextColor(TextColorS->BodyNormalColor()));
  MenuItemTextContrast->setChecked(settings.TextContrastShown());
  NameSwatchAfterColour(*TextColorS, QStringLiteral("Text colour"));
}

void TMainForm::SetTextColor(TColor color) {
  TextColorS->SetBodyNormalColor(color);
  TAppSettings().SetTextColor(color);
  RefreshBarPreview();
}

// The colours tried are shown but remembered only once the dialog confirms one.
void TMainForm::TextColorSClick() {
  const auto show = [this](TColor tried) {
    TextColorS->SetBodyNormalColor(tried);
    RefreshBarPreview();
  };
  if (const auto chosen = ExecuteColorsLive(TextColorS->BodyNormalColor(), show))
    SetTextColor(*chosen);
}

void TMainForm::UsePassingColorClick() {
  const TContrastProposal proposal = ProposePassingColor(
      TextColorS->BodyNormalColor(), SavedBarLineColors(ReadBarSettings()), kContrastAaNormal);
  if (proposal.found)
    SetTextColor(proposal.color);
  else
    UiSeam().ShowMessage(this, QApplication::applicationName(), NoPassingColorText(proposal));
}

void TMainForm::SampleTextClick() { RefreshBarPreview(); }

void TMainForm::MenuItemTextContrastClick() {
  const bool shown = MenuItemTextContrast->isChecked();
  ContrastPanel->setVisible(shown);
  if (shown) MakeRoomForContrastStrip();
  TAppSettings().SetTextContrastShown(shown);
  RefreshBarPreview();
}

// The strip's row of controls lies under the preview, between the page's two fixed panels: with a
// larger font the window widens (and may no longer be made narrower) to keep the row whole, as
// far as the screen has room.
void TMainForm::MakeRoomForContrastStrip() {
  // The panels' widths are fixed; the preview's may not be laid out yet.
  const int aroundPage = width() - GradientMaker->width();
  const int needed =
      aroundPage + Panel2->width() + ContrastPanel->minimumSizeHint().width() + Panel1->width();
  setMinimumWidth(std::max(minimumWidth(), needed));
  resize(size().expandedTo(minimumSize()));
  FitWindowToScreen(*this);
}

// Measures the bar as it is saved (dithered with "Dither" on), then writes the line and lays the
// sample text; nothing while the strip is hidden, so the preview is then the plain bar.
void TMainForm::ShowTextContrast(TRasterImage& preview, const TPreviewScene& scene,
                                 const TBarSettings& settings) {
  if (!MenuItemTextContrast->isChecked()) return;
  const TColor text = TextColorS->BodyNormalColor();
  const TBarContrast contrast = MeasureBarContrast(text, SavedBarLineColors(settings));
  // The line's text is its accessible name; a new text is announced to screen readers as a
  // change of that name, which they speak although the focus is elsewhere.
  ContrastLine->setText(QString::fromStdString(ContrastReportLine(contrast)));
  if (!SampleText->isChecked()) return;
  const QFont sampleFont = SampleTextFont(font());
  const TBarPlacement placement =
      BarPlacement(scene, {settings.width, settings.height}, {preview.Width(), preview.Height()});
  const TRect box =
      SampleTextBox(placement, settings.height, LowestContrastRow(contrast, settings.height),
                    QFontMetrics(sampleFont).height());
  DrawSampleText(preview, box, text, sampleFont);
}
