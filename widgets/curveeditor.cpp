/*
 * Draws a cubic Bezier easing curve and lets it be edited by dragging one of its two handles or
 * typing in four number fields. The canvas holds the dialog's curve, and the fields are a second
 * view of it. A drag changes the canvas first, then the fields, then is reported through
 * OnChanged. A typed value goes the other way: the curve is rebuilt from the fields, handed to the
 * canvas and then reported.
 */
#include "widgets/curveeditor.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <limits>

#include "document/curvegeometry.h"
#include "widgets/limitedspinbox.h"

namespace {

constexpr int kFieldDecimals = kHandleDecimals;
constexpr const char* kFieldCaptions[4] = {"x1:", "y1:", "x2:", "y2:"};

QPointF ToQt(TCurvePoint point) { return {point.x, point.y}; }

TCurveView ViewOf(const QWidget& widget) { return TCurveView(widget.width(), widget.height()); }

// x is progress, within 0..1; y may be any number, as cubic-bezier() takes it.
QDoubleSpinBox* NewField(int index, QWidget* parent) {
  auto* field = new TLimitedDoubleSpinBox(parent);
  const bool isX = index % 2 == 0;
  constexpr double anyY = std::numeric_limits<double>::max();
  field->setRange(isX ? 0.0 : -anyY, isX ? 1.0 : anyY);
  field->setDecimals(kFieldDecimals);
  field->setSingleStep(0.01);
  // The caption without its colon names the field: "x1:" gives "x1".
  field->setAccessibleName(QString(kFieldCaptions[index]).chopped(1));
  return field;
}

}  // namespace

TCurveCanvas::TCurveCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CurveCanvas"));
  setMinimumSize(160, 240);
  setAccessibleName(QStringLiteral("Easing curve"));
}

// Does not call OnDragged, so FieldEdited can set the curve without the change coming back to the
// fields.
void TCurveCanvas::SetCurve(const TCurve& curve) {
  FCurve = curve;
  update();
}

void TCurveCanvas::paintEvent(QPaintEvent*) {
  const TCurveView view = ViewOf(*this);
  const QPointF start = ToQt(view.ToPixels({0, 0}));
  const QPointF end = ToQt(view.ToPixels({1, 1}));
  const QPointF first = ToQt(view.ToPixels({FCurve[0], FCurve[1]}));
  const QPointF second = ToQt(view.ToPixels({FCurve[2], FCurve[3]}));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  painter.setPen(QPen(palette().mid(), 1));
  painter.drawRect(QRectF(ToQt(view.ToPixels({0, 1})), ToQt(view.ToPixels({1, 0}))));
  painter.setPen(QPen(palette().text(), 1, Qt::DashLine));
  painter.drawLine(start, first);
  painter.drawLine(end, second);
  QPainterPath path(start);
  path.cubicTo(first, second, end);
  painter.setPen(QPen(palette().text(), 2));
  painter.drawPath(path);
  painter.setPen(QPen(palette().text(), 1));
  painter.setBrush(palette().highlight());
  for (const QPointF& handle : {first, second})
    painter.drawEllipse(handle, kHandleHitRadius - 2, kHandleHitRadius - 2);
}

void TCurveCanvas::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // With no handle at the press FDragged stays empty, and the moves that follow change nothing.
  FDragged = HandleAt(ViewOf(*this), FCurve, {at.x(), at.y()});
}

void TCurveCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!FDragged) return;
  const QPointF at = event->position();
  const TCurvePoint handle = DraggedHandle(ViewOf(*this), {at.x(), at.y()});
  // Handle 0 owns elements 0 and 1 of the curve, handle 1 owns 2 and 3.
  FCurve[2 * *FDragged] = handle.x;
  FCurve[2 * *FDragged + 1] = handle.y;
  update();
  if (OnDragged) OnDragged(FCurve);
}

void TCurveCanvas::mouseReleaseEvent(QMouseEvent*) { FDragged.reset(); }

TCurveEditor::TCurveEditor(const TCurve& curve, QWidget* parent)
    : QDialog(parent), FCanvas(new TCurveCanvas(this)) {
  setWindowTitle(QStringLiteral("Easing Curve"));
  auto* fields = new QFormLayout;
  for (int i = 0; i < 4; ++i) {
    FFields[i] = NewField(i, this);
    fields->addRow(kFieldCaptions[i], FFields[i]);
    connect(FFields[i], &QDoubleSpinBox::valueChanged, this, [this] { FieldEdited(); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FCanvas, 1);
  layout->addLayout(fields);
  layout->addWidget(buttons);

  FCanvas->SetCurve(curve);
  ShowInFields(curve);
  FCanvas->OnDragged = [this](const TCurve& dragged) {
    ShowInFields(dragged);
    if (OnChanged) OnChanged(dragged);
  };
}

// The fields show a dragged curve without reporting it a second time.
void TCurveEditor::ShowInFields(const TCurve& curve) {
  for (int i = 0; i < 4; ++i) {
    // Unblocked, the first changed field would run FieldEdited while later fields still hold old
    // values. During a drag `curve` is the canvas's own array, so that would also overwrite what
    // is being read: with handle 1 moved from (1, 1) to (0.5, 0.8), setting x2 would put y2 back
    // to 1.
    const QSignalBlocker quiet(FFields[i]);
    FFields[i]->setValue(curve[i]);
  }
}

void TCurveEditor::FieldEdited() {
  TCurve curve;
  // All four values are read back, so an edit of one field also rounds the others to
  // kFieldDecimals; until then the canvas keeps the curve as it was given.
  for (int i = 0; i < 4; ++i) curve[i] = FFields[i]->value();
  FCanvas->SetCurve(curve);
  if (OnChanged) OnChanged(curve);
}
