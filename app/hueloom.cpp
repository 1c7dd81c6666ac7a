// Hueloom: background gradient images for web pages, with their CSS and HTML.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/errorreport.h"
#include "app/main.h"
#include "button/gradbox_u.h"
#include "codeout/colors_u.h"
#include "codeout/csscode.h"
#include "gradient/bytesink.h"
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

constexpr const char* kUsage =
    "Usage: hueloom [FILE.glp]\n"
    "Opens the Hueloom window, with the gradient line preset FILE.glp when one is named.\n"
    "  -h, --help     show this text\n"
    "  --version      show the version\n";

// Answers --help and --version before any window, so they work without a display. Returns
// whether the program should stop.
bool AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("hueloom %s\n", HUELOOM_VERSION);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswerInformationOptions(argc, argv)) return 0;
  GammaTables();  // built once, before any window
  // Ended by a signal (a logout, Ctrl+C in the terminal), the window leaves no temporary file.
  RemoveTemporaryFilesOnSignals();
  QApplication::setApplicationName(QStringLiteral("Hueloom"));
  // The store of remembered settings: ~/.config/Hueloom/Hueloom.conf.
  QApplication::setOrganizationName(QStringLiteral("Hueloom"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.hueloom.Hueloom"));  // its desktop entry
  TApplication application(argc, argv);

  auto mainForm = std::make_unique<TMainForm>();
  MainForm = mainForm.get();
  // The other windows belong to the main window and live as long as it does.
  CSSForm = new TCSSForm(MainForm);
  ColorCodes = new TColorCodes(MainForm);
  GradientBox = new TGradientBox(MainForm);
  MainForm->show();
  // Qt has taken its own options out of the arguments by now.
  OpenStartupFile(*MainForm, QApplication::arguments().mid(1));
  return application.exec();
}
