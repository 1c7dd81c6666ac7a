#include "widgets/colorfield.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "presets/colortext.h"
#include "widgets/errorreport.h"
#include "widgets/qtcolor.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"

namespace {

// A red frame reads on light and dark palettes alike; the field keeps its palette's colours
// inside it, so the text stays as readable as in any other field.
QString ErrorStyle() {
  return QStringLiteral(
             "QLineEdit[%1=\"true\"] { border: 2px solid #d32f2f; border-radius: 2px; "
             "background: palette(base); color: palette(text); }")
      .arg(QLatin1String(TColorField::kErrorProperty));
}

const QString kHint = QStringLiteral(
    "A color name such as \"navy\", #RRGGBB, or any CSS color such as oklch(60% 0.15 250); "
    "Enter applies it");

// The paste command of a line edit's standard menu, known by its caption as the menu gives it.
QAction* PasteAction(const QMenu& menu) {
  for (QAction* action : menu.actions())
    if (action->text().startsWith(QLineEdit::tr("&Paste"))) return action;
  return nullptr;
}

}  // namespace

int ColorCodeWidth(const QLineEdit& edit) {
  const QFontMetrics metrics = edit.fontMetrics();
  int text = 0;
  for (QChar digit : QStringLiteral("0123456789ABCDEF"))
    text = std::max(text, metrics.horizontalAdvance('#' + QString(6, digit)));
  // The frame as the style draws it, the line edit's margin of 2 on each side and the cursor.
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  option.rect = QRect(0, 0, 1000, edit.sizeHint().height());
  const int frame =
      1000 - edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width();
  return frame + 2 * 2 + text + 1;
}

TColorField::TColorField(QLineEdit* edit, TSwatchButton* swatch, const QString& accessibleName,
                         TApply apply, QObject* parent)
    : QObject(parent), FEdit(edit), FSwatch(swatch), FApply(std::move(apply)) {
  FEdit->setAccessibleName(accessibleName);
  FEdit->setStyleSheet(ErrorStyle());
  FEdit->installEventFilter(this);
  ShowColor(FSwatch->BodyNormalColor());
  connect(FSwatch, &TSwatchButton::colorChanged, this, &TColorField::ShowColor);
  // Passing through the field, without typing, applies nothing.
  connect(FEdit, &QLineEdit::editingFinished, this, [this] {
    if (FEdit->isModified()) RunHandler([this] { ApplyTypedText(); });
  });
}

bool TColorField::TakeColorText(const QString& text) {
  const TColorTextCheck check = CheckColorText(text.toStdString());
  if (check.pixel) Apply(*check.pixel);
  return check.pixel.has_value();
}

bool TColorField::ShowsError() const { return FEdit->property(kErrorProperty).toBool(); }

void TColorField::ApplyTypedText() {
  const TColorTextCheck check = CheckColorText(FEdit->text().toStdString());
  if (check.pixel)
    Apply(*check.pixel);
  else
    SetError(QString::fromStdString(check.reason));
}

void TColorField::Apply(TPixel pixel) {
  FApply(PixelToColor(pixel));
  // The swatch may already have had the colour: the field shows its code all the same.
  ShowColor(FSwatch->BodyNormalColor());
}

void TColorField::PasteClipboard() {
  FEdit->setText(UiSeam().ClipboardText().trimmed());
  ApplyTypedText();
}

bool TColorField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FEdit) return false;
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    RunHandler([this] { PasteClipboard(); });
    return true;
  }
  // Escape gives up the text typed: the field shows its swatch's colour again.
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      FEdit->text() != ToHexCode(FSwatch->BodyNormalColor())) {
    ShowColor(FSwatch->BodyNormalColor());
    return true;
  }
  if (event->type() == QEvent::ContextMenu) {
    ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return false;
}

// The field's own menu, whose Paste reads the clipboard through the seam and applies at once.
void TColorField::ShowContextMenu(const QPoint& globalPos) {
  QMenu* menu = FEdit->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (QAction* paste = PasteAction(*menu)) {
    paste->disconnect();
    paste->setEnabled(!FEdit->isReadOnly());
    connect(paste, &QAction::triggered, this, [this] { RunHandler([this] { PasteClipboard(); }); });
  }
  menu->popup(globalPos);
}

void TColorField::ShowColor(TColor color) {
  FEdit->setText(ToHexCode(color));
  SetError(QString());
}

// An empty reason clears the mark.
void TColorField::SetError(const QString& reason) {
  const bool error = !reason.isEmpty();
  FEdit->setToolTip(error ? reason : kHint);
  if (ShowsError() == error) return;
  FEdit->setProperty(kErrorProperty, error);
  // Style sheets read dynamic properties only when the widget is polished again.
  FEdit->style()->unpolish(FEdit);
  FEdit->style()->polish(FEdit);
  FEdit->update();
}

// The codes of each part's swatches, in their order, at the end of the part's header row, which
// they share with the header's band: the rows under the headers are full, and the window keeps
// its size. The bands end before the codes and keep the room their text needs; the codes narrow
// to fit, alike in both rows, when the font leaves less than a code's full width.
void PlaceColorCodesBesideHeaders(std::initializer_list<TColorCodeHeaderRow> rows, int right) {
  constexpr int gap = 2;
  int width = ColorCodeWidth(*rows.begin()->start);
  for (const TColorCodeHeaderRow& row : rows) {
    const int textEnd = row.header->x() + row.header->sizeHint().width();
    width = std::min(width, (right - textEnd - 2 * gap) / 2);
  }
  for (const TColorCodeHeaderRow& row : rows) {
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
QLineEdit* ColorCodeEdit(QWidget* parent, const QString& objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  QFont font = edit->font();
  font.setPointSizeF(font.pointSizeF() * 11 / 12);
  edit->setFont(font);
  return edit;
}
