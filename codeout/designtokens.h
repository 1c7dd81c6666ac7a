// The bar as design tokens in the Design Tokens Community Group format (its 2025.10 report): a
// group holding a gradient token for each part, its stops those of the modern CSS, so that a
// design system's CSS draws the bar as it looks here.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "gradient/bar.h"

// The design tokens cannot be made; the message says why.
class EDesignTokensError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The format's own extension, and the file dialog's filter.
inline constexpr std::string_view kDesignTokensExtension = ".tokens.json";
inline constexpr std::string_view kDesignTokensFilter = "Design Tokens|*.tokens.json";

// The group's name for a file: its name less the folder and ".tokens.json" (or less its last
// extension when it has another): "header" for "/home/me/header.tokens.json". The name's bytes
// that are not UTF-8 become U+FFFD, its valid characters stay.
std::string DesignTokensGroupName(const std::string& fileName);

// The file's text (UTF-8 JSON): one group named `groupName` holding "primary" and "secondary"
// (a part with no pixels has no token), each of $type "gradient" with its stops, colours as the
// format's colour objects (sRGB components, alpha, hex) and positions at the pixel centres
// ((k + 0.5) / n), a $description in words and, under $extensions, "org.hueloom" with the bar's
// settings and the part's place in it; a part of more stops than its two ends keeps its own
// line there too ("stops": each stop's colour as a colour object in its own space, with its
// alpha, its place from 0 to 1, and a "midpoint" or an "easing" after it). `bar` is the bar
// rendered from `settings`; when its size is not theirs, the bar is rendered again. A group name
// that is not UTF-8 is made so, as DesignTokensGroupName makes it.
std::string DesignTokensText(const TBarSettings& settings, const TRasterImage& bar,
                             const std::string& groupName);

// Writes DesignTokensText, the group named after the file, whole or not at all; throws
// EFileError on failure.
void SaveDesignTokens(const TBarSettings& settings, const TRasterImage& bar,
                      const std::string& fileName);
