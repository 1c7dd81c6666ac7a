// The "Gradient Bar" page of the main window: reading its controls, rebuilding the bar and
// showing it in the preview.
#include <QMenu>

#include "app/errorreport.h"
#include "app/main.h"

void TMainForm::BindBarHandlers() {
  Zone->SetOnRedraw(
      [this](TVirtualScreen* sender, TRasterImage& bitmap) { ZoneRedraw(sender, bitmap); });
  connect(Zone, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { GradientsPopup->popup(Zone->mapToGlobal(at)); });
}

TBarSettings TMainForm::ReadBarSettings() const {
  TBarSettings s;
  s.width = gwidth->value();
  s.height = gheight->value();
  s.split = static_cast<float>(GradPercent->value());
  s.splitDirection = GDir->currentIndex();
  s.orientation1 = GPos1->currentIndex();
  s.orientation2 = GPos2->currentIndex();
  s.start1 = GLine1S->BodyNormalColor();
  s.end1 = GLine1E->BodyNormalColor();
  s.start2 = GLine2S->BodyNormalColor();
  s.end2 = GLine2E->BodyNormalColor();
  return s;
}

// If RenderBar throws, FBarBitmap stays empty and does not go back to the former bar.
void TMainForm::RebuildBar() {
  const TBarSettings settings = ReadBarSettings();
  FBarBitmap = TRasterImage();  // release the old bar before the new one is made
  FBarBitmap = RenderBar(settings);
}

void TMainForm::ZoneRedraw(TVirtualScreen*, TRasterImage& Bitmap) {
  RebuildBar();
  PaintBarPreview(Bitmap, FBarBackColor, FBarBitmap);
}

// The redraw comes back to ZoneRedraw through the callback set in BindBarHandlers, so a changed
// control needs no other hand-over.
void TMainForm::RefreshBarPreview() { Zone->Redraw(); }
