// The "Curve..." editor of the bar page's easing boxes: a cubic-bezier() curve drawn in its unit
// square with its two handles, which the designer drags or types. Every change is reported at
// once, so the bar can follow before the dialog closes.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QDoubleSpinBox;

// The drawing: the unit square, the curve, and a handle on a line from each end point. A press on
// a handle drags it; x stays within 0..1 and y within the shown range.
class TCurveCanvas : public QWidget {
 public:
  using TCurve = std::array<double, 4>;

  explicit TCurveCanvas(QWidget* parent = nullptr);

  const TCurve& Curve() const { return FCurve; }
  void SetCurve(const TCurve& curve);
  // Called with the curve after each move of a handle by the mouse.
  std::function<void(const TCurve&)> OnDragged;

  QSize sizeHint() const override { return {220, 340}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TCurve FCurve{0, 0, 1, 1};
  std::optional<int> FDragged;  // the handle under the mouse button
};

class TCurveEditor : public QDialog {
 public:
  using TCurve = TCurveCanvas::TCurve;

  TCurveEditor(const TCurve& curve, QWidget* parent = nullptr);

  const TCurve& Curve() const { return FCanvas->Curve(); }
  TCurveCanvas* Canvas() const { return FCanvas; }
  // The field of x1, y1, x2 or y2 (0 to 3).
  QDoubleSpinBox* Field(int index) const { return FFields[index]; }
  // Called with the curve after each change, dragged or typed.
  std::function<void(const TCurve&)> OnChanged;

 private:
  void ShowInFields(const TCurve& curve);
  void FieldEdited();

  TCurveCanvas* FCanvas;
  std::array<QDoubleSpinBox*, 4> FFields{};
};
