// The pages' panels place their controls by hand, at the positions of the stored layout, which
// was drawn for a 9-point font. With a larger font the whole panel is scaled by the ratio of the
// font sizes, so text and controls keep their proportions and their distances, and a label that
// still falls short of its text grows to it; at the stored font only labels move, onto the rows
// of their fields.
#pragma once

#include <QFont>
#include <initializer_list>

class QWidget;

// The pixel size of the font the stored layout was drawn for (9 points at 96 dots per inch).
constexpr int kLayoutFontPixels = 12;

// How much larger than the stored layout's font `font` is; never below 1.
double LayoutScale(const QFont& font);

// Scales the panel's fixed width and the place and size of each control on it by `factor`, and
// makes the panel at least as high as its lowest control.
void ScalePanel(QWidget* panel, double factor);

// Widens (and heightens) every label on the panel whose text needs more room than it has; its
// top-left corner stays, and a control it would now reach on its right moves out of its way.
void FitLabelsToText(QWidget* panel);

// Puts every label whose buddy is on the same panel on its buddy's row: the buddy's height, its
// line centred, so that label and field share a baseline.
void AlignLabelsWithFields(QWidget* panel);

// All three, for every panel, in the scale of the window's font; then lets the window grow to what
// the panels now need.
void AdaptPanelsToFont(QWidget* window, std::initializer_list<QWidget*> panels);
