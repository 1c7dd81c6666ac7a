// The colour codes beside the swatches, paste onto the swatches, and colour picks that show each
// colour tried at once, for the bar's four swatches, the text colour and the preview's background.
#include <QLabel>
#include <QLineEdit>

#include "widgets/colorfield.h"
#include "app/main.h"
#include "widgets/swatchbutton.h"
#include "widgets/swatchpaste.h"

namespace {

// A part's header and the codes of its two swatches.
struct THeaderRow {
  QLabel* header;
  QLineEdit* start;
  QLineEdit* end;
};

// The codes of each part's swatches, in their order, at the end of the part's header row, which
// they share with the header's band: the rows under the headers are full, and the window keeps
// its size. The bands end before the codes and keep the room their text needs; the codes narrow
// to fit, alike in both rows, when the font leaves less than a code's full width.
void PlaceBesideHeaders(std::initializer_list<THeaderRow> rows, int right) {
  constexpr int gap = 2;
  int width = ColorCodeWidth(*rows.begin()->start);
  for (const THeaderRow& row : rows) {
    const int textEnd = row.header->x() + row.header->sizeHint().width();
    width = std::min(width, (right - textEnd - 2 * gap) / 2);
  }
  for (const THeaderRow& row : rows) {
    const QRect band = row.header->geometry();
    const int height = std::min(band.height(), row.start->sizeHint().height());
    const int top = band.top() + (band.height() - height) / 2;
    row.end->setGeometry(right - width, top, width, height);
    row.start->setGeometry(row.end->x() - gap - width, top, width, height);
    row.header->resize(row.start->x() - gap - band.left(), band.height());
  }
}

// A header row holds its band's text and two codes only in a slightly smaller font: the codes
// would otherwise leave the band no room beyond its text.
QLineEdit* CodeEdit(QWidget* parent, const QString& objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  QFont font = edit->font();
  font.setPointSizeF(font.pointSizeF() * 11 / 12);
  edit->setFont(font);
  return edit;
}

}  // namespace

void TMainForm::BindColourFieldHandlers() {
  FColourFields = std::make_unique<QObject>();
  std::vector<TColorField*> fields;
  const struct {
    TSwatchButton* swatch;
    const char* name;
  } barSwatches[] = {{GLine1S, "Primary start colour code"},
                     {GLine1E, "Primary end colour code"},
                     {GLine2S, "Secondary start colour code"},
                     {GLine2E, "Secondary end colour code"}};
  for (const auto& [swatch, name] : barSwatches) {
    QLineEdit* edit = CodeEdit(Panel1, swatch->objectName() + "Code");
    fields.push_back(new TColorField(
        edit, swatch, QString::fromUtf8(name),
        [this, swatch](TColor color) { SetBarColor(swatch, color); }, FColourFields.get()));
  }
  PlaceBesideHeaders({{MakeGradBtn5, fields[0]->Edit(), fields[1]->Edit()},
                      {MakeGradBtn6, fields[2]->Edit(), fields[3]->Edit()}},
                     Panel1->width());
  TextColorCode->setFixedWidth(ColorCodeWidth(*TextColorCode));
  fields.push_back(new TColorField(
      TextColorCode, TextColorS, QStringLiteral("Text colour code"),
      [this](TColor color) { SetTextColor(color); }, FColourFields.get()));
  new TSwatchPaste(this, fields, FColourFields.get());
}

std::optional<TColor> TMainForm::ExecuteColorsLive(TColor current,
                                                   const std::function<void(TColor)>& show) {
  const auto chosen = UiSeam().PickColor(
      this, {TColorDialogModel::kTitle, current, Colors.CustomColorSlots(), show});
  if (!chosen) {
    if (show) show(current);
    return std::nullopt;
  }
  Colors.Color = *chosen;
  return chosen;
}

// One step of the swatch's change, as a pick confirmed or a code entered makes it.
void TMainForm::SetBarColor(TSwatchButton* button, TColor color) {
  ShowBarColor(button, color);
  FBarHistory->Changed(SwatchChange(button));
}

// A colour tried in the dialog: drawn, but no step until the dialog confirms it.
void TMainForm::ShowBarColor(TSwatchButton* button, TColor color) {
  button->SetBodyNormalColor(color);
  RefreshBarPreview();
}
