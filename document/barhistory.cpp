/*
 * Tells the undo history which changes of the bar may join the step before them, and gives each
 * step its name. Both answers are switches over TBarChange and keep no state. The history reaches
 * them through TBarHistoryTraits, whose Name passes straight on to BarChangeName.
 */
#include "document/barhistory.h"

// The listed changes stay steps of their own; the sizes, split, direction, orientations and check
// boxes fall to the default and merge. A new TBarChange value merges too unless it is added to the
// list, and the default keeps compilers from pointing out that it was left off.
bool TBarHistoryTraits::Merges(TBarChange change) {
  switch (change) {
    case TBarChange::Color:
    case TBarChange::Start1Color:
    case TBarChange::End1Color:
    case TBarChange::Start2Color:
    case TBarChange::End2Color:
    case TBarChange::Rotate:
    case TBarChange::OpenPreset:
    case TBarChange::Mix1:
    case TBarChange::Easing1:
    case TBarChange::Mix2:
    case TBarChange::Easing2:
    case TBarChange::Stops1:
    case TBarChange::Stops2:
    case TBarChange::TextColor:
      return false;
    default:
      return true;
  }
}

// Only Stops1 and Stops2 read `stop`; for the other changes it has no effect.
QString BarChangeName(TBarChange change, TStopStep stop) {
  switch (change) {
    case TBarChange::Width:
      return QStringLiteral("Width");
    case TBarChange::Height:
      return QStringLiteral("Height");
    case TBarChange::Split:
      return QStringLiteral("Percentage");
    case TBarChange::Direction:
      return QStringLiteral("Direction");
    case TBarChange::Orientation1:
      return QStringLiteral("Primary Orientation");
    case TBarChange::Orientation2:
      return QStringLiteral("Secondary Orientation");
    case TBarChange::Dither:
      return QStringLiteral("Dither");
    case TBarChange::Depth16:
      return QStringLiteral("16-bit PNG");
    case TBarChange::Color:
      return QStringLiteral("Color");
    case TBarChange::Start1Color:
      return QStringLiteral("Primary Start Color");
    case TBarChange::End1Color:
      return QStringLiteral("Primary End Color");
    case TBarChange::Start2Color:
      return QStringLiteral("Secondary Start Color");
    case TBarChange::End2Color:
      return QStringLiteral("Secondary End Color");
    case TBarChange::Rotate:
      return QStringLiteral("Rotate");
    case TBarChange::OpenPreset:
      return QStringLiteral("Open Preset");
    case TBarChange::Mix1:
      return QStringLiteral("Primary Mix");
    case TBarChange::Easing1:
      return QStringLiteral("Primary Easing");
    case TBarChange::Mix2:
      return QStringLiteral("Secondary Mix");
    case TBarChange::Easing2:
      return QStringLiteral("Secondary Easing");
    case TBarChange::Stops1:
      // The part's name is handed over so that both lines of stops share one wording.
      return StopStepName(QStringLiteral("Primary"), stop);
    case TBarChange::Stops2:
      return StopStepName(QStringLiteral("Secondary"), stop);
    case TBarChange::TextColor:
      return QStringLiteral("Text Color");
  }
  // Reached by a value that has no case above. Without a default in the switch, compilers can warn
  // when a new change lacks a name.
  return QStringLiteral("Change");
}
