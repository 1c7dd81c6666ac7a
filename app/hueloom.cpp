// Hueloom: background gradient images for web pages, with their CSS and HTML.
#include <QApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/main.h"
#include "cssgradient/gamma.h"
#include "imagefile/bytesink.h"
#include "pages/colors_u.h"
#include "pages/csscode.h"
#include "pages/gradbox_u.h"
#include "widgets/accessiblecontrols.h"
#include "widgets/errorreport.h"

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

// Writes the text asked for and returns the exit status. The text is the output: a full disk
// or a reader that went away is a failure with a message, as hueloom-render has it. SIGPIPE is
// ignored so that a closed pipe gives EPIPE instead of ending the program silently; the program
// ends right after.
int WriteInformation(const std::string& text) {
  std::signal(SIGPIPE, SIG_IGN);
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "hueloom: cannot write to the standard output%s%s\n", error ? ": " : "",
               error ? std::strerror(error) : "");
  return 1;
}

// Answers --help and --version before any window, so they work without a display. Returns the
// exit status when the program should stop there.
std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
      return WriteInformation(kUsage);
    if (std::strcmp(argv[i], "--version") == 0)
      return WriteInformation(std::string("hueloom ") + HUELOOM_VERSION + "\n");
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = AnswerInformationOptions(argc, argv)) return *status;
  GammaTables();  // built once, before any window
  // Ended by a signal (a logout, Ctrl+C in the terminal), the window leaves no temporary file.
  RemoveTemporaryFilesOnSignals();
  QApplication::setApplicationName(QStringLiteral("Hueloom"));
  // The store of remembered settings: ~/.config/Hueloom/Hueloom.conf.
  QApplication::setOrganizationName(QStringLiteral("Hueloom"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.hueloom.Hueloom"));  // its desktop entry
  TApplication application(argc, argv);
  InstallAccessibleComboBoxes();  // before the window makes its boxes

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
