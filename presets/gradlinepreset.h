// Gradient line presets (".glp"): the ten settings of a bar in an XML document whose root is
// "GradientLineFile" and whose "settings" element holds one child per setting.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gradient/bar.h"
#include "imagefile/barimage.h"
#include "presets/presetxml.h"

// A document that does not hold a usable gradient line preset; the message says what is wrong.
class EPresetFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file dialogs' filter and default extension for gradient line presets.
inline constexpr std::string_view kGradLinePresetFilter = "Gradient Line Preset|*.glp";
inline constexpr std::string_view kGradLinePresetExtension = ".glp";
// The name the files made from a bar take when no preset names it.
inline constexpr std::string_view kUnnamedBarName = "bar";
// A preset's name for the files made from it: its file's name less the folder and ".glp" (in any
// case), "header" for "/home/me/header.glp"; kUnnamedBarName when that leaves nothing.
std::string PresetBaseName(const std::string& fileName);
// The address written as "MoreGradientsAt": the maker's web site.
extern const std::string_view kMoreGradientsAt;

// Names the root "GradientLineFile" and replaces its children by a "settings" element holding
// the bar's settings; the prolog and the root's attributes and prefix stay. Returns "settings".
// The image choices follow the ten settings, each only when it is on ("dither" 1, "bitdepth"
// 16), and after them each part's mix ("g1space", "g1easing", "g2space", "g2easing"), each only
// when it is not the default, then each part's line of stops ("g1stops", "g2stops", a CSS colour
// stop list as WriteStopList gives it) when the part has more than its two plain stops: with all
// of them off the file is the one earlier versions wrote, and readers that do not know the
// elements skip them ("g1s" and "g1e" still hold the line's first and last colours).
TPresetXmlElem& WriteGradLinePreset(TPresetXml& document, const TBarSettings& settings,
                                    TBarImageOptions options = {});

// What the reader says of the values it could not read and took as their fallback, one line
// each, in the order of the file's table: "<g1s> "nonsense" is no color; read as black".
using TPresetNotices = std::vector<std::string>;

// Reads every value of the "settings" element into a bar (root name and child order and case
// do not matter; the first of two children with one name counts; the spaces, tabs and line ends
// around a value do not count). Sizes and selector indexes are taken as the file gives them (the
// low 32 bits), the split as the split field holds it (limited to 0..1, the number read rounded
// to two decimals). A size or index that is no whole number is read as -1 (the size fields then
// hold 1, the selectors none), a colour that is none as the reader reads it (black for most), and
// each of these is told in `notices` when given. A part's space or easing that is missing is the
// default one. A part's line of stops, when given, is the whole part: its first and last colours
// (as the bar shows them) replace "g1s" and "g1e" ("g2s", "g2e"), which must still be there but
// whose values are then neither used nor told. Throws EPresetFormatError when
// "settings" or one of its ten values is missing, the percentage is not a number, a space or an
// easing is none the bar knows, or a line of stops does not read (the message names the column);
// nothing is half read.
TBarSettings ReadGradLinePreset(const TPresetXml& document, TPresetNotices* notices = nullptr);

// The image choices of the "settings" element: each is on only when its element holds the value
// WriteGradLinePreset gives it, and off when the element is missing (a preset of an earlier
// version) or holds anything else. A document without "settings" gives both off.
TBarImageOptions ReadGradLinePresetOptions(const TPresetXml& document);
