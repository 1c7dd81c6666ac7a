// Undo and redo of the bar's document: its state, its changes and their names.
#pragma once

#include <QString>
#include <memory>

#include "document/statehistory.h"
#include "document/stopstep.h"
#include "gradient/bar.h"
#include "imagefile/barimage.h"

class TPresetXml;

// The text colour the contrast strip starts with.
constexpr TColor kDefaultTextColor = 0x000000;

// What undo puts back: the ten settings, the rotation flag that decides the next rotation, the
// image choices kept in presets, the preset document a save writes into (whose prolog and root
// come from the preset opened last), and the colour of the text that will sit on the bar, which
// no preset holds. Documents count as equal only when they are one.
struct TBarState {
  TBarSettings settings;
  bool rotated = false;
  TBarImageOptions imageOptions;
  std::shared_ptr<TPresetXml> presetDocument;
  TColor textColor = kDefaultTextColor;

  bool operator==(const TBarState&) const = default;
};

// Where a change came from. Consecutive changes of one field, selector or check box (typing,
// stepping, scrolling, clicking) make one step; every colour pick, rotation, opened preset and
// choice in a part's "Mix" or "Easing" box is a step of its own, and so is every finished edit of a
// part's line of stops, named after what it did (TStopStep).
enum class TBarChange {
  Width,
  Height,
  Split,
  Direction,
  Orientation1,
  Orientation2,
  Dither,
  Depth16,
  Color,  // a colour whose swatch is not known
  Start1Color,
  End1Color,
  Start2Color,
  End2Color,
  Rotate,
  OpenPreset,
  Mix1,
  Easing1,
  Mix2,
  Easing2,
  Stops1,
  Stops2,
  TextColor
};

// The change as Edit > Undo and Redo name it: "Width", "Primary Start Colour"; a change of a part's
// stops by what `stop` did: "Move Primary Stop 2".
QString BarChangeName(TBarChange change, TStopStep stop = {});

// What the bar's changes are to its history.
struct TBarHistoryTraits {
  using TState = TBarState;
  using TChange = TBarChange;
  static bool Merges(TBarChange change);
  // Steps of the text colour alone, which no preset holds, leave nothing unsaved.
  static bool Unsaved(TBarChange change) { return change != TBarChange::TextColor; }
  static QString Name(TBarChange change, TStopStep stop) { return BarChangeName(change, stop); }
};

using TBarHistory = TStateHistory<TBarHistoryTraits>;
