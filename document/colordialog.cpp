/*
 * Translates between the dialog's stored text lines and colour values. Reading goes line by line
 * through one strict parser, and a line it refuses leaves its slot as it was. Slots that no line
 * fills stay 0, which is black.
 */
#include "document/colordialog.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// The slot and colour of a line "ColorX=hex", if it has that form.
std::optional<std::pair<int, TColor>> ParseCustomColorLine(std::string_view line) {
  constexpr std::string_view kPrefix = "Color";
  // Five prefix characters, the letter, the equals sign and at least one digit: "ColorC=" has only
  // seven and is refused before its characters are read by index.
  if (line.size() < kPrefix.size() + 3 || !line.starts_with(kPrefix)) return std::nullopt;
  const char letter = line[kPrefix.size()];
  if (letter < 'A' || letter > 'P' || line[kPrefix.size() + 1] != '=') return std::nullopt;
  const std::string_view digits = line.substr(kPrefix.size() + 2);
  TColor color = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), color, 16);
  // from_chars stops at the first character that is no hex digit, so "12G456" ends early and is
  // refused; "1FFFFFFFF" is refused as out of range.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return std::pair{letter - 'A', color};
}

}  // namespace

TColorDialogModel::TColorDialogModel()
    : CustomColors{"ColorA=000000", "ColorB=000080", "ColorC=008000", "ColorD=008080",
                   "ColorE=800000", "ColorF=800080", "ColorG=808000", "ColorH=808080",
                   "ColorI=C0C0C0", "ColorJ=0000FF", "ColorK=00FF00", "ColorL=00FFFF",
                   "ColorM=FF0000", "ColorN=FF00FF", "ColorO=FFFF00", "ColorP=FFFFFF",
                   "ColorQ=C0DCC0", "ColorR=F0CAA6", "ColorS=F0FBFF", "ColorT=A4A0A0"} {}

std::array<TColor, 16> TColorDialogModel::CustomColorSlots() const {
  std::array<TColor, 16> slots{};
  for (const std::string& line : CustomColors)
    if (const auto parsed = ParseCustomColorLine(line)) slots[parsed->first] = parsed->second;
  return slots;
}

std::string CustomColorLine(char letter, TColor color) {
  char digits[16];
  // The mask and the padding give exactly six digits: 0x1FF0000 becomes FF0000.
  std::snprintf(digits, sizeof digits, "%06X", color & 0xFFFFFF);
  return std::string("Color") + letter + "=" + digits;
}
