// The main window's text under other themes and fonts: every label reads on what it is drawn on
// and none is cut, and swatch captions read on their colour. Run at scale 1 and, through
// QT_SCALE_FACTOR=2, at scale 2 (see CMakeLists.txt).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <cstdlib>
#include <map>

#include "contrast/contrast.h"
#include "pages/gradientpage.h"
#include "tests/mainwindowfixture.h"
#include "widgets/limitedspinbox.h"
#include "widgets/swatchbutton.h"

namespace {

TColor ColorOf(QRgb rgb) {
  return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

// A dark desktop theme: light text on dark windows.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::BrightText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(0x3d, 0x6e, 0xa8));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// The contrast of a line of text with the worst of the backgrounds it lies on. Each row's
// background is the colour most of its pixels have; the ink is the pixel that contrasts most with
// the background of its row (anti-aliased edges contrast less).
double TextContrast(const QImage& area) {
  std::vector<TColor> backgrounds;
  TColor ink = 0;
  double inkContrast = 0;
  for (int y = 0; y < area.height(); ++y) {
    std::map<QRgb, int> counts;
    for (int x = 0; x < area.width(); ++x) ++counts[area.pixel(x, y)];
    const TColor background =
        ColorOf(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                  return a.second < b.second;
                })->first);
    backgrounds.push_back(background);
    for (int x = 0; x < area.width(); ++x) {
      const TColor pixel = ColorOf(area.pixel(x, y));
      if (ContrastRatio(pixel, background) > inkContrast) {
        ink = pixel;
        inkContrast = ContrastRatio(pixel, background);
      }
    }
  }
  double worst = 21;
  for (TColor background : backgrounds) worst = std::min(worst, ContrastRatio(ink, background));
  return worst;
}

// What the panel shows inside `rect` (in the panel's coordinates), in device pixels.
QImage Grab(QWidget* panel, QRect rect) {
  const QImage image = panel->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  return image.copy(QRect((rect.topLeft() * ratio), rect.size() * ratio));
}

// A label's text against what lies under each of its glyphs' pixels: the panel is drawn with the
// text and again without it, so a band that its text nearly fills, or one whose colour changes
// along it, is measured on its own pixels. The ink is the text's pixel that stands out most.
double LabelTextContrast(QWidget* panel, QLabel* label) {
  const QImage withText = Grab(panel, label->geometry());
  const QString text = label->text();
  label->setText(QString());
  const QImage without = Grab(panel, label->geometry());
  label->setText(text);
  std::vector<TColor> under;
  TColor ink = 0;
  double inkContrast = 0;
  for (int y = 0; y < withText.height(); ++y)
    for (int x = 0; x < withText.width(); ++x) {
      if (withText.pixel(x, y) == without.pixel(x, y)) continue;
      const TColor pixel = ColorOf(withText.pixel(x, y));
      const TColor background = ColorOf(without.pixel(x, y));
      under.push_back(background);
      if (ContrastRatio(pixel, background) > inkContrast) {
        ink = pixel;
        inkContrast = ContrastRatio(pixel, background);
      }
    }
  double worst = under.empty() ? 1 : 21;
  for (TColor background : under) worst = std::min(worst, ContrastRatio(ink, background));
  return worst;
}

QList<QLabel*> Labels(QWidget* panel) {
  return panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

class ReadabilityTest : public QObject, TMainWindowFixture {
  Q_OBJECT

  QPalette FPalette;
  QFont FFont;

  QList<QWidget*> Panels() const {
    return {form->BarPage().Panel1, form->ButtonPage().Panel3, form->BarPage().ContrastPanel};
  }

  // The window started under the application font made `scale` times as large; false when the
  // window was never shown.
  [[nodiscard]] bool StartWithFontScaledBy(double scale) {
    QFont font = FFont;
    font.setPointSizeF(font.pointSizeF() * scale);
    QApplication::setFont(font);
    return StartWindow();
  }

  // The text contrast strip under the bar preview, shown and with its line written.
  void ShowContrastStrip() {
    form->BarPage().MenuItemTextContrast->setChecked(true);
    QVERIFY(!form->BarPage().ContrastLine->text().isEmpty());
  }

 private slots:
  void initTestCase() {
    FPalette = QApplication::palette();
    FFont = QApplication::font();
  }

  void cleanup() {
    StopWindow();
    QApplication::setPalette(FPalette);
    QApplication::setFont(FFont);
  }

  void labelsReadOnThePanels_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
  }

  // Measured on the pixels: the labels' ink against the panel (or header) under it.
  void labelsReadOnThePanels() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(DarkPalette());
    QVERIFY(StartWindow());
    form->findChild<QTabWidget*>("FeaturesTabs")
        ->setTabVisible(1, true);  // the button page's panel is drawn as well
    form->findChild<QTabWidget*>("FeaturesTabs")->setCurrentIndex(1);
    form->findChild<QTabWidget*>("FeaturesTabs")->setCurrentIndex(0);
    ShowContrastStrip();
    for (QWidget* panel : Panels())
      for (QLabel* label : Labels(panel)) {
        const double contrast = LabelTextContrast(panel, label);
        QVERIFY2(
            contrast >= 4.5,
            qPrintable(
                QString("%1 \"%2\": %3").arg(label->objectName(), label->text()).arg(contrast)));
      }
  }

  // The panels follow the theme: under a dark one their gradient is darkened, under a light one
  // it is the stored light gradient; switching the theme while the window shows follows too.
  void panelsFollowTheTheme_data() { labelsReadOnThePanels_data(); }

  void panelsFollowTheTheme() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(DarkPalette());
    QVERIFY(StartWindow());
    const auto topColor = [](QWidget* panel) {
      return ColorOf(panel->grab(QRect(1, 1, 1, 1)).toImage().pixel(0, 0));
    };
    const TColor light = 0xE8E8E8;
    for (QWidget* panel : {form->BarPage().Panel1, form->BarPage().Panel2})
      QCOMPARE(topColor(panel), dark ? TColor(0x3A3A3A) : light);
    QApplication::setPalette(dark ? FPalette : DarkPalette());
    QCOMPARE(topColor(form->BarPage().Panel1), dark ? light : TColor(0x3A3A3A));
  }

  // The controls that paint their own face (buttons, fields, selectors) follow the theme: their
  // text reads on their face in either theme.
  void controlTextReadsOnItsFace_data() { labelsReadOnThePanels_data(); }

  void controlTextReadsOnItsFace() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(DarkPalette());
    QVERIFY(StartWindow());
    const QList<QWidget*> controls = {
        form->BarPage().SaveGradBtn,    form->BarPage().SaveGradPreset, form->BarPage().MakeGradBtn,
        form->BarPage().OpenGradPreset, form->BarPage().gwidth,         form->BarPage().gheight,
        form->BarPage().GDir,           form->BarPage().GPos1,          form->BarPage().GradPercent,
        form->BarPage().GPos2,          form->BarPage().Mix1Box,        form->BarPage().Easing1Box,
        form->BarPage().Mix2Box,        form->BarPage().Easing2Box};
    for (QWidget* control : controls) {
      // Inside the frame; a field's text starts at its left, so its arrows are left out.
      const QRect inside = control->rect().adjusted(4, 4, -control->height(), -4);
      const double contrast = TextContrast(Grab(control, inside));
      QVERIFY2(contrast >= 4.5,
               qPrintable(QString("%1: %2").arg(control->objectName()).arg(contrast)));
    }
  }

  void noLabelIsCut_data() {
    QTest::addColumn<double>("fontScale");
    QTest::newRow("stored font") << 1.0;
    QTest::newRow("one and a half") << 1.5;
    QTest::newRow("twice the font") << 2.0;
  }

  // Each label holds its text, overlaps no other control and lies inside its panel.
  void noLabelIsCut() {
    QFETCH(double, fontScale);
    QVERIFY(StartWithFontScaledBy(fontScale));
    QCOMPARE(form->BarPage().Label3->font().pointSizeF(), QApplication::font().pointSizeF());
    ShowContrastStrip();
    for (QWidget* panel : Panels()) {
      panel->show();
      for (QLabel* label : Labels(panel)) {
        const QString name = label->objectName() + " \"" + label->text() + "\"";
        if (label->wordWrap()) {
          // A wrapped line holds its text when its lines fit its height.
          QTRY_VERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
        } else {
          const QSize needed = label->sizeHint();
          QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                   qPrintable(name));
          // A label with a buddy shows its Alt key underlined, without the '&'.
          const QString shown = label->buddy() ? label->text().remove('&') : label->text();
          QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(),
                   qPrintable(name));
        }
        for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          QVERIFY2(other == label || !other->geometry().intersects(label->geometry()),
                   qPrintable(name + " overlaps " + other->objectName()));
      }
    }
    // The bar page's panel is high and wide enough for all it holds.
    int lowest = 0;
    for (QWidget* control :
         form->BarPage().Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      lowest = std::max(lowest, control->geometry().bottom());
    QTRY_VERIFY(form->BarPage().Panel1->height() >= lowest);
    QCOMPARE(form->BarPage().Panel1->width(), qRound(300 * std::max(1.0, fontScale)));
  }

  // A label stands on its field's row: its line centred where the field centres its text, and
  // its whole height there to draw it in.
  void labelsLineUpWithTheirFields_data() { noLabelIsCut_data(); }

  void labelsLineUpWithTheirFields() {
    QFETCH(double, fontScale);
    QVERIFY(StartWithFontScaledBy(fontScale));
    for (QWidget* panel : Panels())
      for (QLabel* label : Labels(panel)) {
        const QWidget* field = label->buddy();
        if (field == nullptr) continue;
        const QString name = label->objectName();
        QVERIFY2(std::abs(label->geometry().center().y() - field->geometry().center().y()) <= 1,
                 qPrintable(name));
        QVERIFY2(label->alignment() & Qt::AlignVCenter, qPrintable(name));
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(name));
      }
  }

  void checkBoxesHoldTheirText_data() { noLabelIsCut_data(); }

  // The choices beside "Save image..." show their whole caption and overlap nothing.
  void checkBoxesHoldTheirText() {
    QFETCH(double, fontScale);
    QVERIFY(StartWithFontScaledBy(fontScale));
    for (QCheckBox* box : {form->BarPage().DitherCheck, form->BarPage().Depth16Check}) {
      const QString name = box->objectName() + " \"" + box->text() + "\"";
      QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(name));
      QVERIFY2(box->sizeHint().height() <= box->height() + 2, qPrintable(name));
      for (QWidget* other :
           form->BarPage().Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == box || !other->geometry().intersects(box->geometry()),
                 qPrintable(name + " overlaps " + other->objectName()));
    }
  }

  // The "Gradient" page lays its controls out to their text: at every font each label, box and
  // button holds its whole caption, and the panel holds its controls.
  void gradientPageHoldsEveryText_data() { noLabelIsCut_data(); }

  void gradientPageHoldsEveryText() {
    QFETCH(double, fontScale);
    QVERIFY(StartWithFontScaledBy(fontScale));
    TGradientPage& page = form->GradientPage();
    form->findChild<QTabWidget*>("FeaturesTabs")->setCurrentWidget(&page);
    QTRY_VERIFY(page.Panel->isVisible());
    QList<QWidget*> captioned;
    for (QLabel* label : page.findChildren<QLabel*>())
      if (!label->wordWrap()) captioned << label;
    for (QComboBox* box : page.findChildren<QComboBox*>()) captioned << box;
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>())
      if (!button->text().isEmpty()) captioned << button;
    for (QWidget* control : captioned) {
      const QString name = control->accessibleName() + " " + control->objectName();
      QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(name));
      if (page.Panel->isAncestorOf(control)) {
        const QRect onPanel(control->mapTo(page.Panel, QPoint(0, 0)), control->size());
        QVERIFY2(onPanel.right() < page.Panel->width(), qPrintable(name + " sticks out"));
      }
    }
  }

  // The page's boxes and fields follow the theme: their text reads on their face.
  void gradientPageTextReadsOnItsFace_data() { labelsReadOnThePanels_data(); }

  void gradientPageTextReadsOnItsFace() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(DarkPalette());
    QVERIFY(StartWindow());
    TGradientPage& page = form->GradientPage();
    form->findChild<QTabWidget*>("FeaturesTabs")->setCurrentWidget(&page);
    QTRY_VERIFY(page.Panel->isVisible());
    const QList<QWidget*> controls = {page.KindBox,        page.SpaceBox,   page.SizesBox,
                                      page.AngleField,     page.WidthField, page.HeightField,
                                      page.UsePassingColor};
    for (QWidget* control : controls) {
      const QRect inside = control->rect().adjusted(4, 4, -control->height(), -4);
      const double contrast = TextContrast(Grab(control, inside));
      QVERIFY2(contrast >= 4.5,
               qPrintable(QString("%1: %2").arg(control->accessibleName()).arg(contrast)));
    }
  }

  void storedFontKeepsTheStoredPlaces() {
    QVERIFY(StartWindow());
    QCOMPARE(form->BarPage().Panel1->width(), 300);
    QCOMPARE(form->BarPage().Label3->pos(), QPoint(20, 114));  // on its field's row
    QCOMPARE(form->BarPage().gwidth->geometry(), QRect(168, 114, 112, 21));
    QCOMPARE(form->BarPage().GLine1S->geometry(), QRect(16, 250, 32, 32));
    QCOMPARE(form->size(), QSize(680, 745));
  }

  void swatchCaptionsReadOnTheirColor_data() {
    QTest::addColumn<uint>("color");
    QTest::addColumn<uint>("ink");
    QTest::newRow("black") << 0x000000u << 0xFFFFFFu;
    QTest::newRow("white") << 0xFFFFFFu << 0x000000u;
    QTest::newRow("dark grey 0x404040") << 0x404040u << 0xFFFFFFu;
    QTest::newRow("light grey 0xCACACA") << 0xCACACAu << 0x000000u;
    QTest::newRow("pure blue") << 0xFF0000u << 0xFFFFFFu;
    QTest::newRow("pure green") << 0x00FF00u << 0x000000u;
  }

  void swatchCaptionsReadOnTheirColor() {
    QFETCH(uint, color);
    QFETCH(uint, ink);
    QVERIFY(StartWindow());
    TSwatchButton* end = form->BarPage().GLine1E;
    end->SetBodyNormalColor(color);
    const QImage face = Grab(end, end->rect().adjusted(3, 3, -3, -3));  // inside frame and focus
    // The ink is the pixel that differs most from the face; the caption reads on it.
    TColor found = color;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) {
        const TColor pixel = ColorOf(face.pixel(x, y));
        if (ContrastRatio(pixel, color) > ContrastRatio(found, color)) found = pixel;
      }
    // Anti-aliased small text may not reach the ink's full value: it must lie nearer to it.
    QVERIFY(ContrastRatio(found, ink) < ContrastRatio(found, ink ^ 0xFFFFFF));
    QVERIFY(ContrastRatio(found, color) >= 4.5);
  }
};

QTEST_MAIN(ReadabilityTest)
#include "readability_test.moc"
