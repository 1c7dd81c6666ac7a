/*
 * Lets a person set two colours, two points and a style, and previews the gradient they give. Each
 * handled change ends in RefreshGradientPreview, whose redraw calls back into PrevBoxRedraw; that
 * reads the controls afresh through ReadSettings, so the controls themselves are the store of the
 * settings. The colour dialog's own memory lives apart in GColors, shared by both swatches.
 */
#include "pages/gradbox_u.h"

#include "widgets/errorreport.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"
#include "widgets/virtualscreen.h"

TGradientBox* GradientBox = nullptr;

// A dialog with a parent opens centred on it.
TGradientBox::TGradientBox(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setupUi(this);
  PrevBox->SetOnRedraw(
      [this](TVirtualScreen* sender, TRasterImage& bitmap) { PrevBoxRedraw(sender, bitmap); });
  BindHandler(GStartColor, &TSwatchButton::clicked, this, &TGradientBox::GStartColorClick);
  BindHandler(GEndColor, &TSwatchButton::clicked, this, &TGradientBox::GEndColorClick);
  // Typing into the box changes its text without selecting an item; both redraw.
  BindHandler(GStylesBox, &QComboBox::currentIndexChanged, this, &TGradientBox::GStylesBoxChange);
  BindHandler(GStylesBox, &QComboBox::editTextChanged, this, &TGradientBox::GStylesBoxChange);
  for (QSpinBox* field : {Point1X, Point1Y, Point2X, Point2Y})
    BindHandler(field, &QSpinBox::valueChanged, this, &TGradientBox::GStylesBoxChange);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  RunHandler([this] { FormCreate(); });
}

// Qt widgets paint through an off-screen buffer already: nothing to switch on.
void TGradientBox::FormCreate() {}

void TGradientBox::PickColor(TSwatchButton* button) {
  // The dialog starts from the colour last picked for either swatch, not from this button's own:
  // after black for the end colour, the start swatch opens at black.
  const auto chosen =
      UiSeam().PickColor(this, {QString(), GColors.Color, GColors.CustomColorSlots(), {}, {}});
  if (!chosen) return;
  GColors.Color = *chosen;
  // The swatch must hold the colour before the redraw, which reads it back from there.
  button->SetBodyNormalColor(*chosen);
  RefreshGradientPreview();
}

void TGradientBox::GStartColorClick() { PickColor(GStartColor); }
void TGradientBox::GEndColorClick() { PickColor(GEndColor); }
void TGradientBox::GStylesBoxChange() { RefreshGradientPreview(); }
void TGradientBox::RefreshGradientPreview() { PrevBox->Redraw(); }

// Style names match in any letter case, so "diamond" finds its item; text that matches none gives
// the index -1.
TGradientBoxSettings TGradientBox::ReadSettings() const {
  TGradientBoxSettings s;
  s.startColor = GStartColor->BodyNormalColor();
  s.endColor = GEndColor->BodyNormalColor();
  // Typed text that names no item leaves no item selected.
  s.styleIndex = GStylesBox->findText(GStylesBox->currentText(), Qt::MatchFixedString);
  s.point1X = Point1X->value();
  s.point1Y = Point1Y->value();
  s.point2X = Point2X->value();
  s.point2Y = Point2Y->value();
  return s;
}

void TGradientBox::PrevBoxRedraw(TVirtualScreen*, TRasterImage& Bitmap) {
  PaintGradientBoxPreview(Bitmap, ReadSettings(), width(), height());
}
