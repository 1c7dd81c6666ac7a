/*
 * Turns the already split words of a CSS position into one offset per axis, and numbers with units
 * into px or degrees. ResolvePosition chooses a helper by the number of words; the helpers check
 * the order and axis of the keywords and build the axes. The unit functions share one table
 * lookup. Input that fits no rule gives nullopt, and nothing is kept between calls.
 */
#include "cssgradient/gradientmodel.h"

#include <algorithm>
#include <cctype>
#include <numbers>
#include <utility>

namespace {

// Sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts matter too: std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Taking the table by reference lets N be deduced from it, so a unit can be added without updating
// a count.
template <std::size_t N>
std::optional<double> ScaleByUnit(double value, std::string_view unit,
                                  const std::pair<std::string_view, double> (&units)[N]) {
  for (const auto& [name, scale] : units)
    if (SameLetters(unit, name)) return value * scale;
  return std::nullopt;
}

// `center` is neither horizontal nor vertical, so callers that accept it test for the absence of
// the other axis.
bool IsHorizontal(TPositionKeyword k) {
  return k == TPositionKeyword::left || k == TPositionKeyword::right;
}
bool IsVertical(TPositionKeyword k) {
  return k == TPositionKeyword::top || k == TPositionKeyword::bottom;
}

// A keyword as the percentage CSS computes it to: left and top 0%, center 50%, right and
// bottom 100%.
TPositionAxis KeywordAxis(TPositionKeyword k) {
  switch (k) {
    case TPositionKeyword::left:
    case TPositionKeyword::top:
      return {TLengthPercentage::Percent(0), false};
    case TPositionKeyword::center:
      return {TLengthPercentage::Percent(50), false};
    case TPositionKeyword::right:
    case TPositionKeyword::bottom:
      return {TLengthPercentage::Percent(100), false};
  }
  return {};
}

TPositionAxis PartAxis(const TPositionPart& part) {
  return part.keyword ? KeywordAxis(*part.keyword) : TPositionAxis{part.length, false};
}

std::optional<TGradientPosition> OneWord(const TPositionPart& part) {
  TGradientPosition position;
  // `top` sets y; anything else, `center` included, sets x. The other axis keeps its default.
  if (part.keyword && IsVertical(*part.keyword))
    position.y = KeywordAxis(*part.keyword);
  else
    position.x = PartAxis(part);
  return position;
}

// [ left | center | right | <lp> ] [ top | center | bottom | <lp> ], or two keywords in either
// order ([ left | center | right ] && [ top | center | bottom ]).
std::optional<TGradientPosition> TwoWords(const TPositionPart& first, const TPositionPart& second) {
  if (first.keyword && second.keyword) {
    const TPositionKeyword a = *first.keyword, b = *second.keyword;
    // `center left` fails here because `left` is horizontal, then passes the swapped test below as
    // x left, y center.
    if (!IsVertical(a) && !IsHorizontal(b))
      return TGradientPosition{KeywordAxis(a), KeywordAxis(b)};
    if (!IsHorizontal(a) && !IsVertical(b))
      return TGradientPosition{KeywordAxis(b), KeywordAxis(a)};
    return std::nullopt;  // two keywords of one axis
  }
  // Once a length is present the order is fixed, x first: `20px top` is valid, `top 20px` is not.
  if (first.keyword && IsVertical(*first.keyword)) return std::nullopt;
  if (second.keyword && IsHorizontal(*second.keyword)) return std::nullopt;
  return TGradientPosition{PartAxis(first), PartAxis(second)};
}

// [ [ left | right ] <lp> ] && [ [ top | bottom ] <lp> ]: each offset from the edge named.
std::optional<TGradientPosition> FourWords(std::span<const TPositionPart> parts) {
  const TPositionPart& a = parts[0];
  const TPositionPart& b = parts[2];
  if (!a.keyword || parts[1].keyword || !b.keyword || parts[3].keyword) return std::nullopt;
  const auto edge = [](TPositionKeyword k, const TLengthPercentage& offset) {
    return TPositionAxis{offset, k == TPositionKeyword::right || k == TPositionKeyword::bottom};
  };
  // `center` names no edge, so it fails both tests and gives nullopt.
  if (IsHorizontal(*a.keyword) && IsVertical(*b.keyword))
    return TGradientPosition{edge(*a.keyword, parts[1].length), edge(*b.keyword, parts[3].length)};
  if (IsVertical(*a.keyword) && IsHorizontal(*b.keyword))
    return TGradientPosition{edge(*b.keyword, parts[3].length), edge(*a.keyword, parts[1].length)};
  return std::nullopt;
}

}  // namespace

std::optional<TGradientPosition> ResolvePosition(std::span<const TPositionPart> parts) {
  switch (parts.size()) {
    case 1:
      return OneWord(parts[0]);
    case 2:
      return TwoWords(parts[0], parts[1]);
    case 4:
      return FourWords(parts);
    // No words, three words or more than four are refused.
    default:
      return std::nullopt;
  }
}

std::optional<double> AbsoluteLengthToPx(double value, std::string_view unit) {
  // An inch is 96 px, 2.54 cm or 72 pt, so 12pt is 16 px. The `96.0` keeps that division from
  // truncating to 1.
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"px", 1},         {"in", 96},        {"cm", 96 / 2.54}, {"mm", 96 / 25.4},
      {"q", 96 / 101.6}, {"pt", 96.0 / 72}, {"pc", 16},
  };
  return ScaleByUnit(value, unit, kUnits);
}

std::optional<double> AngleToDegrees(double value, std::string_view unit) {
  // Angles are not reduced to one turn: 2turn gives 720.
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"deg", 1}, {"grad", 0.9}, {"rad", 180 / std::numbers::pi}, {"turn", 360}};
  return ScaleByUnit(value, unit, kUnits);
}
