#include "widgets/stopeditor.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "gradient/stopedits.h"
#include "widgets/accessiblenames.h"
#include "widgets/mixboxes.h"
#include "widgets/qtcolor.h"
#include "widgets/swatchbutton.h"
#include "widgets/uiseam.h"

namespace {

// A place set with the mouse, to a tenth of a percent: finer than a pixel of any strip that fits
// a panel, and short in the CSS it ends up in. Shift snaps to whole percents.
double MousePosition(double percent, bool snap) {
  return snap ? std::round(percent) : std::round(percent * 10) / 10;
}

// The keys that ask for a context menu: Menu alone, or Shift+F10.
bool MenuKey(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Menu) return event.modifiers() == Qt::NoModifier;
  return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

// A place moved by keys, rid of the binary fraction a tenth leaves behind.
double KeyPosition(double percent) { return std::round(percent * 1000) / 1000; }

// The columns of the strip that ColorAt reads: one per tenth of a percent.
constexpr int kSampleColumns = 1001;

}  // namespace

TStopEditor::TStopEditor(QWidget* parent) : QWidget(parent) {
  // Tab reaches the strip, and a click gives it the keys.
  setFocusPolicy(Qt::StrongFocus);
  setToolTip(
      QStringLiteral("Click the strip to add a stop. Drag a stop to move it (Shift: whole "
                     "percents) or off the strip to remove it; double-click it for its "
                     "color. Right-click for the hint after a stop."));
  FLine = PartStopLine(0x000000, 0xFFFFFF, {});
  BuildHintMenu();
  Describe();
}

void TStopEditor::SetPaintStrip(TPaintStrip paint) {
  FPaint = std::move(paint);
  RepaintStrip();
}

// A line other than the one tried (an undo in the middle of a drag) ends the drag: what it held
// is gone.
void TStopEditor::SetLine(const TStopLine& line) {
  if (line == FLine) return;
  FDrag.reset();
  FLine = line;
  const int selected = std::clamp(FSelected, 0, int(FLine.size()) - 1);
  RepaintStrip();
  if (selected != FSelected) {
    FSelected = selected;
    emit selectionChanged(FSelected);
  }
  Describe();
}

void TStopEditor::SetSelected(int index) {
  index = std::clamp(index, 0, int(FLine.size()) - 1);
  if (index == FSelected) return;
  FSelected = index;
  update();
  Describe();
  emit selectionChanged(FSelected);
}

void TStopEditor::RepaintStrip() {
  FStrip = QImage();
  update();
}

// Layout: the focus mark's margin all round; the strip across the top, inset on either side by
// half a handle so that the stops at 0 and 100 % show whole; the handles' row under it.
int TStopEditor::FocusMargin() const { return kFocusMarkWidth + 1; }

int TStopEditor::HandleHeight() const { return std::max(8, fontMetrics().height() * 9 / 10); }

int TStopEditor::HandleHalfWidth() const { return std::max(4, HandleHeight() * 2 / 5); }

QRect TStopEditor::StripRect() const {
  const int margin = FocusMargin();
  const int side = margin + HandleHalfWidth();
  const int stripHeight = std::max(4, height() - 2 * margin - HandleHeight());
  return {side, margin, std::max(1, width() - 2 * side), stripHeight};
}

int TStopEditor::XAtPercent(double percent) const {
  const QRect strip = StripRect();
  return strip.left() + int(std::lround(percent / 100 * (strip.width() - 1)));
}

double TStopEditor::PercentAtX(double x) const {
  const QRect strip = StripRect();
  const double percent = (x - strip.left()) / std::max(1, strip.width() - 1) * 100;
  return std::clamp(percent, 0.0, 100.0);
}

QPoint TStopEditor::StopPoint(int index) const {
  return {XAtPercent(FLine[index].position), StripRect().bottom() + 1 + HandleHeight() / 2};
}

std::optional<QPoint> TStopEditor::HintPoint(int index) const {
  if (index + 1 >= int(FLine.size())) return std::nullopt;
  const TStopHint& hint = FLine[index].hintAfter;
  const int y = StripRect().bottom() + 1 + HandleHeight() / 2;
  switch (hint.kind) {
    case THintKind::none:
      return std::nullopt;
    case THintKind::midpoint:
      return QPoint(XAtPercent(hint.midpoint), y);
    case THintKind::easing:
      return QPoint(XAtPercent((FLine[index].position + FLine[index + 1].position) / 2), y);
  }
  return std::nullopt;
}

// The selected stop first, so that of stops at one place the one in hand is the one dragged.
std::optional<int> TStopEditor::StopAt(const QPoint& point) const {
  const QRect strip = StripRect();
  if (point.y() <= strip.bottom() || point.y() > strip.bottom() + HandleHeight() + 1) return {};
  const auto hits = [&](int index) {
    return std::abs(point.x() - XAtPercent(FLine[index].position)) <= HandleHalfWidth();
  };
  if (hits(FSelected)) return FSelected;
  for (int i = 0; i < int(FLine.size()); ++i)
    if (hits(i)) return i;
  return {};
}

std::optional<int> TStopEditor::MidpointAt(const QPoint& point) const {
  const int reach = HandleHeight() / 3 + 1;
  for (int i = 0; i + 1 < int(FLine.size()); ++i) {
    if (FLine[i].hintAfter.kind != THintKind::midpoint) continue;
    const QPoint at = *HintPoint(i);
    if (std::abs(point.x() - at.x()) <= reach && std::abs(point.y() - at.y()) <= reach) return i;
  }
  return {};
}

bool TStopEditor::FarOffStrip(const QPoint& point) const {
  const QRect strip = StripRect();
  const int far = 2 * HandleHeight();
  return point.y() < strip.top() - far || point.y() > strip.bottom() + HandleHeight() + far;
}

TCssColor TStopEditor::ColorAt(double percent) const {
  if (!FPaint) return FLine.front().color;
  const std::vector<TPixel> columns = FPaint(FLine, kSampleColumns);
  const int column = std::clamp(int(std::lround(percent * 10)), 0, kSampleColumns - 1);
  return StopColor(PixelToColor(columns[column]));
}

QString TStopEditor::SelectedStopText() const {
  return StopAccessibleDescription(FLine, FSelected);
}

// A new description is what a reader announces: Qt tells the accessibility bus of the change.
void TStopEditor::Describe() {
  const QString text = SelectedStopText();
  if (accessibleDescription() != text) setAccessibleDescription(text);
}

void TStopEditor::Emit(bool finished, TStopStep step) {
  const QString name = StopStepName(FLineName, step);
  if (finished)
    emit lineChanged(FLine, step, name);
  else
    emit lineTried(FLine, step, name);
}

void TStopEditor::Try(TStopLine line, TStopStep step) {
  if (line == FLine) return;
  FLine = std::move(line);
  RepaintStrip();
  Describe();
  Emit(false, step);
}

// Sent also when the line is the one tried last: the step confirms it.
void TStopEditor::Finish(TStopLine line, TStopStep step) {
  FLine = std::move(line);
  RepaintStrip();
  Describe();
  Emit(true, step);
}

void TStopEditor::AddStopAt(double percent) {
  if (!CanInsertStop(FLine)) return;
  TStopLine line = FLine;
  const TCssColor color = ColorAt(percent);
  const int index = InsertLineStop(line, percent, color);
  FSelected = index;
  Finish(std::move(line), {TStopAction::add, index + 1});
  emit selectionChanged(FSelected);
}

void TStopEditor::InsertAfterSelected() {
  const int next = std::min(FSelected + 1, int(FLine.size()) - 1);
  const int before = next - 1;
  AddStopAt(KeyPosition((FLine[before].position + FLine[next].position) / 2));
}

void TStopEditor::RemoveSelected() {
  if (!CanRemoveStop(FLine, FSelected)) return;
  TStopLine line = FLine;
  const int removed = FSelected;
  RemoveLineStop(line, removed);
  FSelected = removed - 1;
  Finish(std::move(line), {TStopAction::remove, removed + 1});
  emit selectionChanged(FSelected);
}

void TStopEditor::MoveSelectedBy(double percent) {
  SetSelectedPosition(KeyPosition(FLine[FSelected].position + percent));
}

void TStopEditor::MoveMidpointBy(double percent) {
  const TStopHint& hint = FLine[FSelected].hintAfter;
  if (FSelected + 1 >= int(FLine.size()) || hint.kind != THintKind::midpoint) return;
  TStopLine line = FLine;
  MoveLineMidpoint(line, FSelected, KeyPosition(hint.midpoint + percent));
  if (line == FLine) return;
  Finish(std::move(line), {TStopAction::moveMidpoint, FSelected + 1});
}

void TStopEditor::SetSelectedPosition(double position) {
  TStopLine line = FLine;
  MoveLineStop(line, FSelected, position);
  if (line == FLine) return;
  Finish(std::move(line), {TStopAction::move, FSelected + 1});
}

void TStopEditor::SetSelectedColor(TColor color) {
  TStopLine line = FLine;
  line[FSelected].color = StopColor(color);
  Finish(std::move(line), {TStopAction::color, FSelected + 1});
}

// Each colour tried shows on the line; a cancel puts back the line the dialog opened on.
void TStopEditor::PickSelectedColor() {
  const int index = FSelected;
  const TStopLine before = FLine;
  const TStopStep step{TStopAction::color, index + 1};
  const auto tried = [this, index, before, step](TColor color) {
    TStopLine line = before;
    line[index].color = StopColor(color);
    Try(std::move(line), step);
  };
  const TColor current = StopColorOnBar(FLine[index].color);
  std::optional<TColor> chosen;
  if (FPickColor) {
    chosen = FPickColor(current, tried);
  } else {
    TColorDialogRequest request;
    request.initialColor = current;
    request.onColorTried = tried;
    chosen = UiSeam().PickColor(this, request);
  }
  if (!chosen) return Try(before, step);
  TStopLine line = before;
  line[index].color = StopColor(*chosen);
  Finish(std::move(line), step);
}

// A choice that leaves the segment as it was makes no step; a dialog cancelled puts back the line
// it opened on.
void TStopEditor::ChooseHint(int item) {
  const int index = FSelected;
  if (index + 1 >= int(FLine.size())) return;
  const TStopLine before = FLine;
  const TStopHint& former = before[index].hintAfter;
  const TStopStep step{TStopAction::hint, index + 1};
  TStopLine line = before;
  if (item == kHintItemNone) {
    SetLineHint(line, index, {});
  } else if (item == kHintItemMidpoint) {
    if (former.kind != THintKind::midpoint) SetLineHint(line, index, HalfwayMidpoint(line, index));
  } else {
    const auto tried = [this, index, before, step](const TEasing& easing) {
      TStopLine triedLine = before;
      SetLineHint(triedLine, index, TStopHint::Eased(easing));
      Try(std::move(triedLine), step);
    };
    const auto kind = static_cast<TEasingKind>(item - kHintItemFirstEasing);
    const TEasing opened = former.kind == THintKind::easing ? former.easing : TEasing{};
    const std::optional<TEasing> chosen = ChooseEasing(kind, opened, this, FEasingPreview, tried);
    if (chosen) SetLineHint(line, index, TStopHint::Eased(*chosen));
  }
  if (line == before) return Try(before, step);
  Finish(std::move(line), step);
}

void TStopEditor::BuildHintMenu() {
  FHintMenu = new QMenu(this);
  FHintMenu->setAccessibleName(QStringLiteral("Hint after the selected stop"));
  auto* group = new QActionGroup(FHintMenu);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int item = 0; item < kHintItemCount; ++item) {
    QAction* action = FHintMenu->addAction(HintItemCaption(item));
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, item] { ChooseHint(item); });
  }
}

// The choices are for the segment after the selected stop, its own one checked; the last stop
// has no segment after it, and its menu says so by offering nothing.
void TStopEditor::OpenHintMenu(const QPoint& at) {
  const bool segment = FSelected + 1 < int(FLine.size());
  const int current = segment ? HintItem(FLine[FSelected].hintAfter) : -1;
  const QList<QAction*> actions = FHintMenu->actions();
  for (int item = 0; item < int(actions.size()); ++item) {
    actions[item]->setEnabled(segment);
    actions[item]->setChecked(item == current);
  }
  FHintMenu->popup(mapToGlobal(at));
  // The keys start from the choice the segment has.
  if (segment) FHintMenu->setActiveAction(actions[current]);
}

int TStopEditor::StopForMenuAt(const QPoint& point) const {
  if (const auto stop = StopAt(point)) return *stop;
  if (const auto midpoint = MidpointAt(point)) return *midpoint;
  const double percent = PercentAtX(point.x());
  int index = 0;
  while (index + 2 < int(FLine.size()) && FLine[index + 1].position <= percent) ++index;
  return index;
}

void TStopEditor::contextMenuEvent(QContextMenuEvent* event) {
  if (FHintMenu->isVisible()) return;
  if (event->reason() == QContextMenuEvent::Mouse) {
    if (FDrag) return;
    SetSelected(StopForMenuAt(event->pos()));
    return OpenHintMenu(event->pos());
  }
  OpenHintMenu(StopPoint(FSelected));
}

void TStopEditor::DragTo(const QPoint& point, Qt::KeyboardModifiers modifiers) {
  TDrag& drag = *FDrag;
  TStopLine line = drag.before;
  const double percent = MousePosition(PercentAtX(point.x()), modifiers & Qt::ShiftModifier);
  if (drag.kind == TDrag::midpoint) {
    MoveLineMidpoint(line, drag.index, percent);
    drag.step = {TStopAction::moveMidpoint, drag.index + 1};
  } else if (FarOffStrip(point) && CanRemoveStop(line, drag.index)) {
    RemoveLineStop(line, drag.index);
    drag.step = {TStopAction::remove, drag.index + 1};
  } else {
    MoveLineStop(line, drag.index, percent);
    drag.step = {TStopAction::move, drag.index + 1};
  }
  const int selected = drag.step.action == TStopAction::remove ? drag.index - 1 : drag.index;
  if (drag.kind == TDrag::stop && selected != FSelected) {
    FSelected = selected;
    emit selectionChanged(FSelected);
  }
  Try(std::move(line), drag.step);
}

// The drag's one step, unless it ended where it started.
void TStopEditor::EndDrag() {
  const TDrag drag = std::move(*FDrag);
  FDrag.reset();
  if (drag.step.action == TStopAction::none || FLine == drag.before) return;
  Finish(FLine, drag.step);
}

void TStopEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || FDrag) return QWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  if (const auto stop = StopAt(point)) {
    SetSelected(*stop);
    FDrag = TDrag{TDrag::stop, *stop, FLine, {}};
  } else if (const auto midpoint = MidpointAt(point)) {
    FDrag = TDrag{TDrag::midpoint, *midpoint, FLine, {}};
  } else if (StripRect().contains(point)) {
    AddStopAt(MousePosition(PercentAtX(point.x()), event->modifiers() & Qt::ShiftModifier));
  }
}

void TStopEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!FDrag) return QWidget::mouseMoveEvent(event);
  DragTo(event->position().toPoint(), event->modifiers());
}

void TStopEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (!FDrag || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  DragTo(event->position().toPoint(), event->modifiers());
  EndDrag();
}

void TStopEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  // The press before this one began no drag: the dialog's colour must not meet its release.
  FDrag.reset();
  const auto stop = StopAt(event->position().toPoint());
  if (!stop) return;
  SetSelected(*stop);
  PickSelectedColor();
}

void TStopEditor::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  const bool control = (event->modifiers() & Qt::ControlModifier) && !alt;
  const double step = event->modifiers() & Qt::ShiftModifier ? 0.1 : 1;
  switch (event->key()) {
    case Qt::Key_Left:
      if (control) return MoveMidpointBy(-step);
      return alt ? MoveSelectedBy(-step) : SetSelected(FSelected - 1);
    case Qt::Key_Right:
      if (control) return MoveMidpointBy(step);
      return alt ? MoveSelectedBy(step) : SetSelected(FSelected + 1);
    case Qt::Key_Insert:
      return InsertAfterSelected();
    case Qt::Key_Delete:
      return RemoveSelected();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      return PickSelectedColor();
    case Qt::Key_Menu:
    case Qt::Key_F10:
      if (MenuKey(*event)) {
        // Not every platform turns these keys into a request for the menu, and a key sent to
        // the widget alone, as tests do, never becomes one.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, StopPoint(FSelected),
                                  mapToGlobal(StopPoint(FSelected)));
        QApplication::sendEvent(this, &request);
        return;
      }
      [[fallthrough]];
    default:
      QWidget::keyPressEvent(event);
  }
}

void TStopEditor::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void TStopEditor::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void TStopEditor::resizeEvent(QResizeEvent* event) {
  RepaintStrip();
  QWidget::resizeEvent(event);
}

QSize TStopEditor::sizeHint() const {
  return {fontMetrics().averageCharWidth() * 30, minimumSizeHint().height()};
}

QSize TStopEditor::minimumSizeHint() const {
  const int margin = FocusMargin();
  return {fontMetrics().averageCharWidth() * 10,
          2 * margin + fontMetrics().height() + HandleHeight()};
}

void TStopEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect strip = StripRect();
  // A column per device pixel: sharp on a high-density screen too.
  if (FStrip.isNull() && FPaint) {
    const int columns = std::max(1, int(std::lround(strip.width() * devicePixelRatioF())));
    const std::vector<TPixel> colors = FPaint(FLine, columns);
    FStrip = QImage(columns, 1, QImage::Format_ARGB32);
    std::copy(colors.begin(), colors.begin() + std::min<int>(colors.size(), columns),
              reinterpret_cast<TPixel*>(FStrip.bits()));
  }
  if (FStrip.isNull())
    painter.fillRect(strip, palette().color(QPalette::Mid));
  else
    painter.drawImage(QRectF(strip), FStrip);
  const QColor ink = palette().color(QPalette::WindowText);
  if (hasFocus()) DrawFocusMark(painter, rect(), ink);
  painter.setRenderHint(QPainter::Antialiasing);

  // The hints: a midpoint's diamond filled, an easing's drawn in outline.
  const int half = HandleHeight() / 3;
  for (int i = 0; i + 1 < int(FLine.size()); ++i) {
    const auto at = HintPoint(i);
    if (!at) continue;
    QPainterPath diamond;
    diamond.moveTo(at->x(), at->y() - half);
    diamond.lineTo(at->x() + half, at->y());
    diamond.lineTo(at->x(), at->y() + half);
    diamond.lineTo(at->x() - half, at->y());
    diamond.closeSubpath();
    painter.setPen(QPen(ink, 1));
    painter.setBrush(FLine[i].hintAfter.kind == THintKind::midpoint ? QBrush(ink) : Qt::NoBrush);
    painter.drawPath(diamond);
  }

  // The stops: a point touching the strip over a swatch of the stop's colour; the selected one
  // in the highlight colour, thicker.
  const int top = strip.bottom() + 1;
  const int halfWidth = HandleHalfWidth();
  const int point = HandleHeight() / 3;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < int(FLine.size()); ++i) {
      const bool selected = i == FSelected;
      if (selected != (pass == 1)) continue;  // the selected one on top
      const int x = XAtPercent(FLine[i].position);
      QPainterPath handle;
      handle.moveTo(x, top);
      handle.lineTo(x + halfWidth, top + point);
      handle.lineTo(x + halfWidth, top + HandleHeight() - 1);
      handle.lineTo(x - halfWidth, top + HandleHeight() - 1);
      handle.lineTo(x - halfWidth, top + point);
      handle.closeSubpath();
      painter.setBrush(ToQColor(StopColorOnBar(FLine[i].color)));
      painter.setPen(selected ? QPen(palette().color(QPalette::Highlight), 2) : QPen(ink, 1));
      painter.drawPath(handle);
    }
}
