#include "button/gradbox_u.h"

TGradientBox* GradientBox = nullptr;

// A dialog with a parent opens centred on it.
TGradientBox::TGradientBox(QWidget* parent) : QDialog(parent, Qt::Tool) { setupUi(this); }
