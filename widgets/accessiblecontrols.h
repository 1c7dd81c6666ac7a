// Keeps what a screen reader says about a control in step with what the control shows.
#pragma once

#include <QString>

class TSwatchButton;

// Makes every combo box known to a screen reader by its name (set, or its label's caption)
// rather than by its current item, which becomes its value. Call once the application exists and
// before the boxes are made: Qt keeps the interface it made for a box first.
void InstallAccessibleComboBoxes();

// Names `swatch` after its role and its colour (app/accessiblenames.h), now and after every
// change of its colour.
void NameSwatchAfterColor(TSwatchButton& swatch, const QString& role);
