// CSS gradient presets (".cgp"): the whole state of the "Gradient" page in an XML document whose
// root is "CssGradientFile" and whose "settings" element holds one child per value:
//   <CssGradientFile>
//     <settings>
//       <gradient>linear-gradient(135deg in oklch, #1E3C72, ease-in, #F0A)</gradient>
//       <width>1200</width> <height>630</height>
//       <backdrop>FFFFFF</backdrop> <text>000000</text>
//       <dither>0</dither> <bitdepth>8</bitdepth>
//     </settings>
//   </CssGradientFile>
#pragma once

#include <string_view>

#include "presets/gradientstate.h"
#include "presets/gradlinepreset.h"
#include "presets/presetxml.h"

// The file dialogs' filter and default extension for CSS gradient presets.
inline constexpr std::string_view kGradientPresetFilter = "CSS Gradient Preset|*.cgp";
inline constexpr std::string_view kGradientPresetExtension = ".cgp";
// The root element that makes a document a CSS gradient preset, whatever its file is called.
inline constexpr std::string_view kGradientPresetRoot = "CssGradientFile";

// Whether the document's root is kGradientPresetRoot: a CSS gradient preset, not a bar's.
bool IsGradientPreset(const TPresetXml& document);

// Names the root "CssGradientFile" and replaces its children by a "settings" element holding
// every value of the state, each always (the gradient as its text with easing hints, the colours
// as the bar's presets write them, "dither" 0 or 1, "bitdepth" 8 or 16); the prolog and the
// root's attributes stay. Returns "settings".
TPresetXmlElem& WriteGradientPreset(TPresetXml& document, const TGradientState& state);

// Reads the state a CSS gradient preset holds, all or nothing (child order and case do not
// matter; the first of two children with one name counts; the spaces, tabs and line ends around
// a value do not count; other children are passed over). Throws EPresetFormatError, the value
// quoted cut by QuotedExcerpt, when the root is not "CssGradientFile", "settings" or one of its
// seven values is missing, the gradient does not read (the message gives the reader's column and
// what it expected there), a side is no whole number from 1 to kGradientSizeMax, a colour is
// no colour, or "dither" or "bitdepth" holds another value.
TGradientState ReadGradientPreset(const TPresetXml& document);
