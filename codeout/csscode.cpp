/*
 * Builds the dialog as a tool window with its icon and position.
 */
#include "codeout/csscode.h"

#include <QIcon>

TCSSForm* CSSForm = nullptr;

TCSSForm::TCSSForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setupUi(this);
  setWindowIcon(QIcon(QStringLiteral(":/icons/csscode.png")));
  move(585, 304);
}
