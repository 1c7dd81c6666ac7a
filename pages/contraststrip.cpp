#include "pages/contraststrip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "contrast/sampletext.h"
#include "document/bardocument.h"
#include "pages/barpage.h"
#include "widgets/accessiblecontrols.h"
#include "widgets/appsettings.h"
#include "widgets/errorreport.h"
#include "widgets/sampletextpainter.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"
#include "widgets/windowplace.h"

namespace {

// When no colour passes, the swatch keeps the designer's choice: the message names the best any
// colour reaches, so they know the bar itself has to change.
QString NoPassingColorText(const TContrastProposal& proposal) {
  return QString::fromStdString("No text color reaches " + FormatContrastRatio(kContrastAaNormal) +
                                " over every pixel of this bar; the best is #" +
                                ColorToHex(proposal.color) + " at " +
                                FormatContrastRatio(proposal.lowest) +
                                ". Lighten or darken the bar where its contrast is lowest.");
}

}  // namespace

TContrastStrip::TContrastStrip(TBarPage& page, TBarDocument& document)
    : QObject(&page), FPage(page), FDocument(document) {
  const TAppSettings settings;
  FDocument.StartWithTextColor(settings.TextColor(FPage.TextColorS->BodyNormalColor()));
  FDocument.SetContrastShown(settings.TextContrastShown());
  FDocument.SetSampleTextShown(FPage.SampleText->isChecked());
  BindHandlers();
  ShowDocument();
  NameSwatchAfterColor(*FPage.TextColorS, QStringLiteral("Text color"));
}

void TContrastStrip::BindHandlers() {
  BindHandler(FPage.TextColorS, &TSwatchButton::clicked, this, &TContrastStrip::TextColorSClick);
  BindHandler(FPage.UsePassingColor, &QPushButton::clicked, this,
              &TContrastStrip::UsePassingColorClick);
  BindHandler(FPage.SampleText, &QCheckBox::toggled, this, &TContrastStrip::SampleTextClick);
  BindHandler(FPage.MenuItemTextContrast, &QAction::toggled, this,
              &TContrastStrip::MenuItemTextContrastClick);
  connect(&FDocument, &TBarDocument::viewChanged, this, [this] { ShowDocument(); });
  // Whatever sets the swatch sets the text colour: a pick, a typed code, a passing colour. The
  // swatch showing the document's colour (tried, undone) makes no step.
  connect(FPage.TextColorS, &TSwatchButton::colorChanged, this, [this](TColor color) {
    if (color != FDocument.TextColor()) FDocument.SetTextColor(color);
  });
}

void TContrastStrip::ShowDocument() {
  FPage.TextColorS->SetBodyNormalColor(FDocument.TextColor());
  FPage.MenuItemTextContrast->setChecked(FDocument.ContrastShown());
  FPage.SampleText->setChecked(FDocument.SampleTextShown());
}

const TBarLineColors& TContrastStrip::SavedBarLineColors() {
  return FSavedBarColors.Get(FDocument.Settings(), FDocument.ImageOptions().dither);
}

void TContrastStrip::SetTextColor(TColor color) {
  FDocument.SetTextColor(color);
  TAppSettings().SetTextColor(color);
}

// The colours tried are shown but remembered only once the dialog confirms one.
void TContrastStrip::TextColorSClick() {
  const auto show = [this](TColor tried) { FDocument.TryTextColor(tried); };
  if (const auto chosen =
          FPage.Dialogs().PickColor(&FPage, FDocument.TextColor(), show, GlobalRect(*FPage.Zone)))
    SetTextColor(*chosen);
}

void TContrastStrip::UsePassingColorClick() {
  const TContrastProposal proposal =
      ProposePassingColor(FDocument.TextColor(), SavedBarLineColors(), kContrastAaNormal);
  if (proposal.found)
    SetTextColor(proposal.color);
  else
    UiSeam().ShowMessage(&FPage, QApplication::applicationName(), NoPassingColorText(proposal));
}

void TContrastStrip::SampleTextClick() {
  FDocument.SetSampleTextShown(FPage.SampleText->isChecked());
}

void TContrastStrip::MenuItemTextContrastClick() {
  const bool shown = FPage.MenuItemTextContrast->isChecked();
  FPage.ContrastPanel->setVisible(shown);
  if (shown) MakeRoomForContrastStrip();
  TAppSettings().SetTextContrastShown(shown);
  FDocument.SetContrastShown(shown);
}

// The strip's row of controls lies under the preview, between the page's two fixed panels: with a
// larger font the window widens (and may no longer be made narrower) to keep the row whole, as
// far as the screen has room.
void TContrastStrip::MakeRoomForContrastStrip() {
  QWidget& window = *FPage.window();
  // The panels' widths are fixed; the preview's may not be laid out yet.
  const int aroundPage = window.width() - FPage.width();
  const int needed = aroundPage + FPage.Panel2->width() +
                     FPage.ContrastPanel->minimumSizeHint().width() + FPage.Panel1->width();
  window.setMinimumWidth(std::max(window.minimumWidth(), needed));
  window.resize(window.size().expandedTo(window.minimumSize()));
  FitWindowToScreen(window);
}

// Measures the bar as it is saved (dithered with "Dither" on), then writes the line and lays the
// sample text; nothing while the strip is hidden, so the preview is then the plain bar.
void TContrastStrip::ShowTextContrast(TRasterImage& preview, const TPreviewScene& scene) {
  if (!FDocument.ContrastShown()) return;
  const TBarSettings& settings = FDocument.Settings();
  const TColor text = FDocument.TextColor();
  const TBarContrast contrast = MeasureBarContrast(text, SavedBarLineColors());
  // The line's text is its accessible name; a new text is announced to screen readers as a
  // change of that name, which they speak although the focus is elsewhere.
  FPage.ContrastLine->setText(QString::fromStdString(ContrastReportLine(contrast)));
  if (!FDocument.SampleTextShown()) return;
  const QFont sampleFont = SampleTextFont(FPage.font());
  const TBarPlacement placement =
      BarPlacement(scene, {settings.width, settings.height}, {preview.Width(), preview.Height()});
  const TRect box =
      SampleTextBox(placement, settings.height, LowestContrastRow(contrast, settings.height),
                    QFontMetrics(sampleFont).height());
  DrawSampleText(preview, box, text, sampleFont);
}
