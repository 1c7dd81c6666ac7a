/*
 * Joins a menu command and its step name with one space.
 */
#include "document/statehistory.h"

QString StepCommandText(const QString& command, const QString& stepName) {
  return stepName.isEmpty() ? command : command + " " + stepName;
}
