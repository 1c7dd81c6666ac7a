// The Tab order of a page laid out by hand: each area's controls as they are read, rows from top
// to bottom and each row from left to right, the areas one after the other. The order in which
// the controls were created (the form file's, then those added in code) is not where they show.
#pragma once

#include <QList>
#include <initializer_list>

class QWidget;

// The area, if it takes the focus by Tab, and each of its controls that does, in reading order.
// Controls share a row when each one's top lies above the middle of the row's first control.
QList<QWidget*> ReadingOrder(QWidget* area);

// Chains the controls of the areas, in turn, each area in reading order, into the Tab order.
void SetTabOrderByAreas(std::initializer_list<QWidget*> areas);
