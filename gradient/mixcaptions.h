// What the bar page's "Mix" and "Easing" boxes list, in the order of TMixSpace and TEasingKind,
// and what the steps dialog lists for TStepPosition: the window fills its boxes from here and
// the tests read the same table.
#pragma once

#include <array>
#include <string_view>

#include "gradient/partmix.h"

constexpr std::array<std::string_view, kMixSpaceCount> kMixSpaceCaptions = {
    "Gamma 1.7", "sRGB", "Linear light", "OKLab", "OKLCH", "OKLCH longer hue"};

constexpr std::array<std::string_view, kEasingKindCount> kEasingCaptions = {
    "Linear", "Ease", "Ease in", "Ease out", "Ease in and out", "Curve...", "Steps..."};

// The CSS keywords, as designers know them from steps().
constexpr std::array<std::string_view, kStepPositionCount> kStepPositionCaptions = {
    "jump-start", "jump-end", "jump-none", "jump-both", "start", "end"};
