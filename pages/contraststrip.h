// The text contrast strip under the bar preview: the text colour, the lowest contrast it has over
// the bar with its verdicts and place, a passing colour on request, and sample text on the
// preview. Its controls are the page's; its state (the colour, whether it shows) is the document's.
#pragma once

#include <QObject>

#include "contrast/contrast.h"
#include "gradient/previewmode.h"

class TBarDocument;
class TBarPage;

class TContrastStrip : public QObject {
 public:
  TContrastStrip(TBarPage& page, TBarDocument& document);

  void TextColorSClick();
  void UsePassingColorClick();
  void SampleTextClick();
  void MenuItemTextContrastClick();  // View > Text Contrast

  // The text colour, as a pick, a typed code or a passing colour sets it.
  void SetTextColor(TColor color);
  // Writes the line and lays the sample text on the preview; nothing while the strip is hidden.
  void ShowTextContrast(TRasterImage& preview, const TPreviewScene& scene);

 private:
  void BindHandlers();
  void ShowDocument();
  void MakeRoomForContrastStrip();
  // The colours of the bar as "Save image..." writes it, dithered or not: for the line, the
  // sample text and the passing colour. Kept while the bar stays the same, so that redraws for
  // the text colour, the view or the window's size need not dither it again.
  const TBarLineColors& SavedBarLineColors();

  TBarPage& FPage;
  TBarDocument& FDocument;
  TBarLineColorsCache FSavedBarColors;
};
