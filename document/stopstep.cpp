/*
 * Names an undo step by putting the line's name and the stop's number into the pattern of its
 * action.
 */
#include "document/stopstep.h"

QString StopStepName(const QString& lineName, TStopStep step) {
  const QString number = QString::number(step.number);
  switch (step.action) {
    case TStopAction::none:
      // Without a single stop to name, the step gets the general name after the switch, "Primary
      // Stops", and its number is not used.
      break;
    case TStopAction::move:
      return QStringLiteral("Move %1 Stop %2").arg(lineName, number);
    case TStopAction::add:
      return QStringLiteral("Add %1 Stop %2").arg(lineName, number);
    case TStopAction::remove:
      return QStringLiteral("Remove %1 Stop %2").arg(lineName, number);
    case TStopAction::color:
      return QStringLiteral("%1 Stop %2 Color").arg(lineName, number);
    case TStopAction::moveMidpoint:
      return QStringLiteral("Move %1 Midpoint %2").arg(lineName, number);
    case TStopAction::hint:
      return QStringLiteral("%1 Hint %2").arg(lineName, number);
  }
  return lineName + QStringLiteral(" Stops");
}
