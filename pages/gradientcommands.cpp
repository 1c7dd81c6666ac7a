#include "pages/gradientcommands.h"

#include <QAction>
#include <QWidget>

#include "document/gradientdocument.h"

TGradientCommands::TGradientCommands(QWidget& page, TGradientDocument& document,
                                     TPageServices services)
    : QObject(&page),
      FPage(page),
      FDocument(document),
      FServices(services),
      FPasteGradient(NewAction(QStringLiteral("&Paste Gradient"))),
      FOpenPreset(NewAction(QStringLiteral("&Open preset..."))),
      FSavePreset(NewAction(QStringLiteral("&Save Preset"))),
      FSavePresetAs(NewAction(QStringLiteral("Save Preset &As..."))),
      FSaveImage(NewAction(QStringLiteral("Save &image..."))),
      FExportSvg(NewAction(QStringLiteral("Export S&VG..."))),
      FExportTokens(NewAction(QStringLiteral("Export Design &Tokens..."))),
      FExportTailwind(NewAction(QStringLiteral("Export Tail&wind Classes..."))),
      FMakeHtml(NewAction(QStringLiteral("Make &HTML"))),
      FCopyCss(NewAction(QStringLiteral("&Copy CSS"))),
      FSaveCss(NewAction(QStringLiteral("Save &CSS..."))) {}

QAction* TGradientCommands::NewAction(const QString& text) { return new QAction(text, this); }

void TGradientCommands::AcceptDrops(QWidget&) {}

bool TGradientCommands::MayLoseChanges() { return true; }

void TGradientCommands::OpenPresetFile(const QString&) {}
