#include "widgets/errorreport.h"

#include <QApplication>
#include <cstdlib>
#include <stdexcept>

#include "widgets/uiseam.h"

namespace {

QString MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("An unknown error occurred.");
  }
}

}  // namespace

void ShowErrorReport(std::exception_ptr error) noexcept {
  try {
    // Bounded here too, so that no seam is handed a message of megabytes.
    const QString message = MessageBoxText(MessageOf(error));
    const TErrorChoice choice = UiSeam().AskContinueOrQuit(
        QApplication::activeWindow(), QApplication::applicationName(), message);
    if (choice == TErrorChoice::Quit) QApplication::exit(EXIT_FAILURE);
  } catch (...) {
    // The report itself failed (no memory for a message box): nothing sensible is left to do.
    std::abort();
  }
}
