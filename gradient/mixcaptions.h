// What the bar page's "Mix", "Easing" and "Hint after" boxes list, in the order of TMixSpace,
// TEasingKind and THintKind, and what the steps dialog lists for TStepPosition: the window fills
// its boxes from here and the tests read the same table.
#pragma once

#include <array>
#include <string_view>

#include "gradient/partmix.h"

constexpr std::array<std::string_view, kMixSpaceCount> kMixSpaceCaptions = {
    "Gamma 1.7", "sRGB", "Linear light", "OKLab", "OKLCH", "OKLCH longer hue"};

constexpr std::array<std::string_view, kEasingKindCount> kEasingCaptions = {
    "Linear", "Ease", "Ease in", "Ease out", "Ease in and out", "Curve...", "Steps..."};

// What a "Hint after" box and a stop editor's menu list before the easings, in the order of
// THintKind: a segment with no hint of its own, and one with a midpoint.
constexpr std::array<std::string_view, 2> kHintCaptions = {"None", "Midpoint"};

// The CSS keywords, as designers know them from steps().
constexpr std::array<std::string_view, kStepPositionCount> kStepPositionCaptions = {
    "jump-start", "jump-end", "jump-none", "jump-both", "start", "end"};
