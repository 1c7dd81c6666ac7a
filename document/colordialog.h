// The state of the main window's colour dialog "Colors", shared by every colour command: the
// custom colour list it is fed from and the colour chosen last.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gradient/types.h"

class TColorDialogModel {
 public:
  static constexpr const char* kTitle = "Pick a color sweetie...";

  // Starts with the 20 stored lines and black preselected.
  TColorDialogModel();

  // Lines "Color" + letter + "=" + hex digits of a TColor (blue first: "ColorR=F0CAA6" is a light
  // sky blue). The list is never cleared.
  std::vector<std::string> CustomColors;
  // Preselected when the dialog opens; the chosen colour after every confirmed pick.
  TColor Color = 0x000000;

  // The 16 custom colour slots the list shows: a line for letter A fills slot 0 up to P for
  // slot 15, a later line for a slot replaces an earlier one, and malformed lines are skipped.
  std::array<TColor, 16> CustomColorSlots() const;
};

// "ColorA=0000FF" for letter 'A' and pure red.
std::string CustomColorLine(char letter, TColor color);
