// What every whole-window test sets up before each test function: a scripted seam, the main
// window with the two code windows as start-up creates them, shown, and a scratch folder.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
// The window and the pages, panels and status bar parts the tests drive.
#include "app/main.h"
#include "pages/barpage.h"
#include "pages/buttonpage.h"
#include "pages/codecommands.h"
#include "pages/codepanel.h"
#include "pages/colors_u.h"
#include "pages/contraststrip.h"
#include "pages/csscode.h"
#include "pages/recentpresets.h"
#include "widgets/backgroundjob.h"
#include "widgets/jobprogress.h"
#include "widgets/mixboxes.h"
#include "widgets/scriptedseam.h"
#include "widgets/statusfeedback.h"
#include "widgets/viewmodemenu.h"

// A preset of a 30 x 20 bar, split vertically at 25 %: red to blue, then green to white.
inline const QByteArray kPreset =
    "<?xml version=\"1.0\"?>\n<GradientLineFile><settings><height>20</height><width>30</width>"
    "<direction>1</direction><g1s>FF0000FF</g1s><g1e>0000FFFF</g1e><g2s>00FF00FF</g2s>"
    "<g2e>FFFFFFFF</g2e><percentage>0.25</percentage><gpos1>1</gpos1><gpos2>0</gpos2>"
    "</settings></GradientLineFile>\n";

class TMainWindowFixture {
 protected:
  std::unique_ptr<TScriptedUiSeam> seam;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<QTemporaryDir> folder;

  // A part's mix: its space and its easing's kind as the boxes show them, the easing's numbers as
  // the window keeps them.
  TPartMix PageMix(const QComboBox* mixBox, const QComboBox* easingBox, int part) const {
    TPartMix mix{static_cast<TMixSpace>(mixBox->currentIndex()),
                 form->BarPage().PartMixBoxes(part).Mix().easing};
    mix.easing.kind = static_cast<TEasingKind>(easingBox->currentIndex());
    return mix;
  }

  // The bar the page's controls describe; each part's stops as its editor shows them.
  TBarSettings PageBarSettings() const {
    return {form->BarPage().gwidth->value(),
            form->BarPage().gheight->value(),
            float(form->BarPage().GradPercent->value()),
            SplitDirectionAtBoxIndex(form->BarPage().GDir->currentIndex()),
            form->BarPage().GPos1->currentIndex(),
            form->BarPage().GPos2->currentIndex(),
            form->BarPage().GLine1S->BodyNormalColor(),
            form->BarPage().GLine1E->BodyNormalColor(),
            form->BarPage().GLine2S->BodyNormalColor(),
            form->BarPage().GLine2E->BodyNormalColor(),
            PageMix(form->BarPage().Mix1Box, form->BarPage().Easing1Box, 0),
            PageMix(form->BarPage().Mix2Box, form->BarPage().Easing2Box, 1),
            SplitStopLine(form->BarPage().Stops1->Line()).stops,
            SplitStopLine(form->BarPage().Stops2->Line()).stops};
  }

  // An image's pixels as bytes, to compare whole previews.
  static QByteArray Pixels(const TRasterImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.Bits()),
                      static_cast<qsizetype>(image.PixelCount() * sizeof(TPixel)));
  }

  // A path in the scratch folder.
  QString File(const QString& name) const { return folder->filePath(name); }

  // Call from the test's init(); false when the window was never shown.
  [[nodiscard]] bool StartWindow() {
    QSettings().clear();  // nothing remembered from the test before (a scratch store)
    return OpenWindow();
  }

  // The window closed and opened again, as by a restart of the program: what it remembers stays.
  [[nodiscard]] bool RestartWindow() {
    StopWindow();
    return OpenWindow();
  }

  // Call from the test's cleanup(): the window, with the code windows it owns, then the seam.
  void StopWindow() {
    form.reset();
    FInstalledSeam.reset();
    seam.reset();
    folder.reset();
  }

 private:
  [[nodiscard]] bool OpenWindow() {
    QApplication::setApplicationName("Hueloom");  // the caption of every message
    seam = std::make_unique<TScriptedUiSeam>();
    FInstalledSeam = std::make_unique<TScopedUiSeam>(*seam);
    folder = std::make_unique<QTemporaryDir>();
    form = std::make_unique<TMainForm>();
    // As at start-up: the CSS window first, then the colour codes window.
    CSSForm = new TCSSForm(form.get());
    ColorCodes = new TColorCodes(form.get());
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
  }

  std::unique_ptr<TScopedUiSeam> FInstalledSeam;
};
