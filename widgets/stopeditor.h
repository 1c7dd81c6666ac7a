// The editor of a line of colour stops: a strip of the gradient as drawn (0 % on the left, 100 %
// on the right), each stop a small pointed swatch under it, and each hint a diamond between two
// stops (a midpoint at its place, an easing in the middle of its segment). It works on a
// TStopLine alone; whoever uses it paints the strip, names the line and keeps the line it reports.
//
// Mouse: a click on the strip adds a stop of the colour there; a stop dragged moves between its
// neighbours (Shift: to whole percents), and dragged well off the strip goes; a double-click on
// a stop asks for its colour; a midpoint's diamond dragged moves it between its stops; a
// right-click selects the stop it is on, or the one that begins the segment it is in, and opens
// the menu of the hint after that stop.
// Keys: Left and Right select, Alt+Left and Alt+Right move by 1 % (with Shift by 0.1 %),
// Ctrl+Left and Ctrl+Right move the midpoint after the selected stop likewise, Insert
// adds a stop midway to the next, Delete removes, Enter or Space asks for the colour, the Menu
// key or Shift+F10 opens the hint menu at the selected stop.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "document/stopstep.h"
#include "gradient/partstops.h"

class QMenu;

class TStopEditor : public QWidget {
  Q_OBJECT

 public:
  // The strip's colour in each of `width` pixel columns, the line drawn as it will be used.
  using TPaintStrip = std::function<std::vector<TPixel>(const TStopLine& line, int width)>;
  // Opens a colour dialog on `current`; `tried` takes each colour the person moves to. The
  // colour confirmed, or nothing when cancelled.
  using TPickColor = std::function<std::optional<TColor>(TColor current,
                                                         const std::function<void(TColor)>& tried)>;

  explicit TStopEditor(QWidget* parent = nullptr);

  // The line's name in its steps: "Primary" gives "Move Primary Stop 2".
  void SetLineName(const QString& name) { FLineName = name; }
  void SetPaintStrip(TPaintStrip paint);
  // Paints the strip anew, for a change of how it is painted (the part's mix) the line does not
  // show.
  void RepaintStrip();
  // Without one, the colour dialog of the UI seam opens.
  void SetPickColor(TPickColor pick) { FPickColor = std::move(pick); }

  const TStopLine& Line() const { return FLine; }
  // Shows `line`, as its owner keeps it, with no signal; the selection stays where it can.
  void SetLine(const TStopLine& line);
  int Selected() const { return FSelected; }
  void SetSelected(int index);

  // The edits the page's fields make on the selected stop, each a finished step.
  void SetSelectedColor(TColor color);
  void SetSelectedPosition(double position);
  // Asks for the selected stop's colour, as a double-click does.
  void PickSelectedColor();
  // Makes the hint after the selected stop the choice `item` (kHintItemNone ...; see
  // widgets/mixboxes.h), as its menu does: "Midpoint" puts one halfway between the stops unless
  // the segment has one; "Curve..." and "Steps..." open their dialog on the segment's easing, and
  // the line shows what it holds until OK or Cancel. Nothing on the last stop.
  void ChooseHint(int item);
  // The preview the easing dialogs open beside.
  void SetEasingPreview(const QWidget* preview) { FEasingPreview = preview; }
  // The hint menu, for tests: its actions are the choices in turn.
  QMenu* HintMenu() const { return FHintMenu; }

  // Where the stop `index` and the hint after it are drawn, for tests and readers.
  QRect StripRect() const;
  QPoint StopPoint(int index) const;
  // The centre of the hint's diamond after stop `index`; none when its segment has no hint.
  std::optional<QPoint> HintPoint(int index) const;
  // "Stop 2 of 4, #2A5298 at 35 %".
  QString SelectedStopText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // An edit in progress, tried and not recorded: each move of a drag, each colour tried.
  void lineTried(const TStopLine& line, TStopStep step, const QString& stepName);
  // A finished edit: one step.
  void lineChanged(const TStopLine& line, TStopStep step, const QString& stepName);
  void selectionChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // What the mouse button holds down.
  struct TDrag {
    enum { stop, midpoint } kind;
    int index;
    TStopLine before;  // the line as the drag found it
    TStopStep step;    // what the drag does now; none until it changes the line
  };

  int FocusMargin() const;
  int HandleHeight() const;
  int HandleHalfWidth() const;
  double PercentAtX(double x) const;
  int XAtPercent(double percent) const;
  std::optional<int> StopAt(const QPoint& point) const;
  std::optional<int> MidpointAt(const QPoint& point) const;
  // The stop a right-click at `point` is for: the one under it, the one before the midpoint
  // under it, or the one that begins the segment at its place.
  int StopForMenuAt(const QPoint& point) const;
  bool FarOffStrip(const QPoint& point) const;
  // The colour the line shows at `percent`, as the strip paints it.
  TCssColor ColorAt(double percent) const;

  void Emit(bool finished, TStopStep step);
  void Try(TStopLine line, TStopStep step);
  void Finish(TStopLine line, TStopStep step);
  void AddStopAt(double percent);
  void InsertAfterSelected();
  void RemoveSelected();
  void MoveSelectedBy(double percent);
  // Moves the midpoint after the selected stop, when it has one.
  void MoveMidpointBy(double percent);
  void DragTo(const QPoint& point, Qt::KeyboardModifiers modifiers);
  void EndDrag();
  void BuildHintMenu();
  void OpenHintMenu(const QPoint& at);
  // The stop's text changed: the readers hear it.
  void Describe();

  QString FLineName;
  TPaintStrip FPaint;
  TPickColor FPickColor;
  TStopLine FLine;
  int FSelected = 0;
  std::optional<TDrag> FDrag;
  QMenu* FHintMenu = nullptr;
  const QWidget* FEasingPreview = nullptr;
  QImage FStrip;  // the strip as painted for the line and width now; null when stale
};
