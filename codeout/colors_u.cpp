/*
 * Builds the dialog as a tool window at a fixed position.
 */
#include "codeout/colors_u.h"

TColorCodes* ColorCodes = nullptr;

TColorCodes::TColorCodes(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setupUi(this);
  move(615, 232);
}
