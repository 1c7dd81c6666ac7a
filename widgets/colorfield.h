// The colour code field beside a swatch: it shows the swatch's colour as "#RRGGBB" whatever
// changes it, and takes any colour text preset files take (names, "#RGB", "#RRGGBB",
// "RRGGBBAA", "rgb()" and "rgba()"), applied on Enter or when the field loses the focus. Alpha
// is dropped, as swatches are opaque. A text that is no colour marks the field, says why in its
// tool tip and changes nothing; the next colour clears the mark. Pasting into the field (its
// paste keys or its context menu's Paste) applies the clipboard's text at once. Escape puts the
// swatch's colour back in the field.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

#include "gradient/types.h"

class QLabel;
class QLineEdit;
class QWidget;
class QPoint;
class TSwatchButton;

// A part's header and the codes of its two swatches.
struct TColorCodeHeaderRow {
  QLabel* header;
  QLineEdit* start;
  QLineEdit* end;
};

// Places the codes of each part's swatches, in their order, at the end of the part's header row.
void PlaceColorCodesBesideHeaders(std::initializer_list<TColorCodeHeaderRow> rows, int right);
// A field for a colour code, in the header rows' slightly smaller font.
QLineEdit* ColorCodeEdit(QWidget* parent, const QString& objectName);

// Wide enough for "#RRGGBB" in the field's font, however wide its widest hex digit is.
int ColorCodeWidth(const QLineEdit& edit);

class TColorField : public QObject {
  Q_OBJECT

 public:
  // The dynamic property that is true while the field shows a text that is no colour; the
  // field's style sheet draws the mark from it.
  static constexpr const char* kErrorProperty = "colorError";

  using TApply = std::function<void(TColor)>;

  // `apply` gives the swatch a colour typed or pasted, as the swatch's own pick does (the
  // field does not set the swatch itself). `parent` must go before `edit` and `swatch` do, and
  // before whatever `apply` works on: a field losing the focus while its window is destroyed
  // must not apply anything.
  TColorField(QLineEdit* edit, TSwatchButton* swatch, const QString& accessibleName, TApply apply,
              QObject* parent);

  // The colour of `text` goes to the swatch when the text is one; nothing changes, and the field
  // keeps what it shows, when it is not. True for a colour.
  bool TakeColorText(const QString& text);

  QLineEdit* Edit() const { return FEdit; }
  TSwatchButton* Swatch() const { return FSwatch; }
  bool ShowsError() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyTypedText();
  void Apply(TPixel pixel);
  void PasteClipboard();
  void ShowContextMenu(const QPoint& globalPos);
  void ShowColor(TColor color);
  void SetError(const QString& reason);

  QLineEdit* FEdit;
  TSwatchButton* FSwatch;
  TApply FApply;
};
