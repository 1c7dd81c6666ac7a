// Hueloom: background gradient images for web pages, with their CSS and HTML.
#include <QApplication>
#include <memory>

#include "app/errorreport.h"
#include "app/main.h"
#include "button/gradbox_u.h"
#include "codeout/colors_u.h"
#include "codeout/csscode.h"
#include "gradient/gamma.h"

namespace {

// Exceptions that escape an event handler of Qt's own still reach the error report.
class TApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      ShowErrorReport(std::current_exception());
      return false;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  GammaTables();  // built once, before any window
  QApplication::setApplicationName(QStringLiteral("Hueloom"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.hueloom.Hueloom"));  // its desktop entry
  TApplication application(argc, argv);

  auto mainForm = std::make_unique<TMainForm>();
  MainForm = mainForm.get();
  // The other windows belong to the main window and live as long as it does.
  CSSForm = new TCSSForm(MainForm);
  ColorCodes = new TColorCodes(MainForm);
  GradientBox = new TGradientBox(MainForm);
  MainForm->show();
  return application.exec();
}
