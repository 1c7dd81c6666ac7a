#include "codeout/tailwindclasses.h"

#include <cmath>
#include <optional>
#include <vector>

#include "codeout/plaingradient.h"
#include "cssgradient/colorspaces.h"
#include "cssgradient/colorwriter.h"
#include "cssgradient/gradientwriter.h"
#include "cssgradient/interpolation.h"
#include "cssgradient/textutil.h"

namespace {

// Tailwind reads an arbitrary value with its underscores as spaces, and "\_" as an underscore.
std::string ArbitraryValue(const std::string& css) {
  std::string value;
  for (const char c : css) {
    if (c == '_')
      value += "\\_";
    else
      value += c == ' ' ? '_' : c;
  }
  return "[" + value + "]";
}

// Tailwind's bare numbers (bg-linear-45, from-10%) are whole and not negative; a negative angle
// is the utility's negative form (-bg-linear-45).
bool IsBareNumber(double value) { return value >= 0 && value < 1e9 && value == std::floor(value); }

// The colour stops one by one, a stop of two positions as two stops of its colour.
struct TFlatStop {
  TCssColor color;
  std::optional<TLinePosition> position;
};

// Engines draw these colours in sRGB as CSS does; alpha, a colour beyond sRGB (clipped by the
// engines, mapped by CSS) and a missing component (each engine its own way) they do not.
bool IsPlainColor(const TCssColor& color) {
  return color.alpha == 1 && color.missing == 0 && InGamut(color);
}

std::optional<std::vector<TFlatStop>> FlatStops(const TCssGradient& gradient) {
  std::vector<TFlatStop> stops;
  for (const TColorStop& stop : gradient.stops) {
    if (stop.hintAfter || !IsPlainColor(stop.color)) return std::nullopt;
    stops.push_back({stop.color, stop.position});
    if (stop.secondPosition) stops.push_back({stop.color, stop.secondPosition});
  }
  if (stops.size() < 2 || stops.size() > 3) return std::nullopt;
  return stops;
}

// A place along the line in one unit: % of the line, or px. A conic stop's degrees are a share
// of the turn, 360deg being 100%.
struct TPlace {
  double value = 0;
  bool px = false;
};

std::optional<TPlace> PlaceOf(const TLinePosition& position, TGradientKind kind) {
  if (kind == TGradientKind::conic) return TPlace{position.percent + position.amount / 3.6};
  if (position.amount != 0 && position.percent != 0) return std::nullopt;
  if (position.amount != 0) return TPlace{position.amount, true};
  return TPlace{position.percent};
}

// The places of the stops as CSS Images 4 fixes them up, where Tailwind's from-, via- and to-
// would put them otherwise: a first stop of none is at 0% and a last at 100% (Tailwind's
// defaults too); a middle one of none halfway between its neighbours, the last clamped to the
// first ("a position less than any before it takes the largest"), where Tailwind puts 50%. The
// engines clamp the places written themselves.
std::optional<std::vector<TPlace>> Places(const std::vector<TFlatStop>& stops, TGradientKind kind) {
  std::vector<std::optional<TPlace>> places;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (stops[i].position) {
      const auto place = PlaceOf(*stops[i].position, kind);
      if (!place) return std::nullopt;
      places.push_back(place);
    } else if (i == 0 || i + 1 == stops.size()) {
      places.push_back(TPlace{i == 0 ? 0.0 : 100.0});
    } else {
      places.push_back(std::nullopt);
    }
  }
  if (stops.size() == 3 && !places[1]) {
    const TPlace first = *places[0], last = *places[2];
    if (first.px != last.px) return std::nullopt;  // halfway depends on the box
    places[1] = TPlace{(first.value + std::max(first.value, last.value)) / 2, first.px};
  }
  std::vector<TPlace> fixed;
  for (const auto& place : places) fixed.push_back(*place);
  return fixed;
}

// from-10%, via-[12.5%], to-[20px]; nothing at Tailwind's own place for the stop.
std::string PositionClass(const std::string& prefix, const TPlace& place, double tailwindPercent) {
  if (!place.px && place.value == tailwindPercent) return {};
  const std::string text = ShortestText(place.value + 0.0) + (place.px ? "px" : "%");  // no "-0"
  return " " + prefix + "-" +
         (IsBareNumber(place.value) && !place.px ? text : ArbitraryValue(text));
}

std::string StopClasses(const std::vector<TFlatStop>& stops, const std::vector<TPlace>& places) {
  static const char* const kPrefixes[] = {"from", "via", "to"};
  static const double kTailwindPlaces[] = {0, 50, 100};
  std::string classes;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const std::size_t role = i == 0 ? 0 : i + 1 == stops.size() ? 2 : 1;
    classes += std::string(" ") + kPrefixes[role] + "-" +
               ArbitraryValue(WriteCssColor(stops[i].color)) +
               PositionClass(kPrefixes[role], places[i], kTailwindPlaces[role]);
  }
  return classes;
}

// The gradient's first argument as the canonical text writes it (its geometry, and `in srgb`
// where CSS's default would mix in oklab): the text before the only stop of a copy.
std::string Prelude(const TCssGradient& gradient, bool legacyColors) {
  TCssGradient geometry = gradient;
  geometry.interpolation = legacyColors ? TInterpolationMethod{}
                                        : TInterpolationMethod{.kind = TInterpolationKind::css,
                                                               .space = TColorSpace::srgb};
  geometry.stops = {TColorStop{}};
  const std::string text = WriteCssGradient(geometry);
  const std::size_t open = text.find('('), comma = text.rfind(", ");
  return comma == std::string::npos ? std::string() : text.substr(open + 1, comma - open - 1);
}

// A side or corner's utility suffix (`to-tr`), vertical word first as Tailwind has it.
std::string SideSuffix(const TLinearDirection& direction) {
  std::string suffix = "to-";
  if (direction.toY != TVerticalSide::none)
    suffix += direction.toY == TVerticalSide::top ? 't' : 'b';
  if (direction.toX != THorizontalSide::none)
    suffix += direction.toX == THorizontalSide::left ? 'l' : 'r';
  return suffix;
}

// `bg-linear-45/srgb` or `-bg-linear-45/srgb` for a whole angle; the bare utility mixes in oklab
// and the modifier makes it sRGB. Tailwind takes no modifier on a bracketed value, which holds
// `in srgb` itself where CSS's default would not be sRGB.
std::string AngleClass(const std::string& utility, double angle, bool bareDefault,
                       const TCssGradient& gradient, bool legacyColors) {
  if (IsBareNumber(std::abs(angle)))
    return std::string(angle < 0 ? "-" : "") + utility +
           (bareDefault && angle == 0 ? "" : "-" + ShortestText(std::abs(angle))) + "/srgb";
  return utility + "-" + ArbitraryValue(Prelude(gradient, legacyColors));
}

std::string GeometryClass(const TCssGradient& gradient, bool legacyColors) {
  switch (gradient.kind) {
    case TGradientKind::linear:
      if (gradient.direction.IsToSideOrCorner())
        return "bg-linear-" + SideSuffix(gradient.direction) + "/srgb";
      return AngleClass("bg-linear", gradient.direction.angle, false, gradient, legacyColors);
    case TGradientKind::radial:
      if (gradient.size == TRadialSize{} && gradient.position == TGradientPosition{})
        return "bg-radial/srgb";
      return "bg-radial-" + ArbitraryValue(Prelude(gradient, legacyColors));
    case TGradientKind::conic:
      if (gradient.position == TGradientPosition{})
        return AngleClass("bg-conic", gradient.fromAngle, true, gradient, legacyColors);
      return "bg-conic-" + ArbitraryValue(Prelude(gradient, legacyColors));
  }
  return {};
}

// The utilities, where they say the gradient exactly. Only a mix in sRGB: the engines depart
// from CSS in every other space and hue method (Tailwind's bare utilities mix in oklab) and at
// hints, so a gradient of those is the plain form's.
std::optional<std::string> UtilityClasses(const TCssGradient& gradient) {
  if (gradient.repeating) return std::nullopt;
  const TInterpolationSpace space =
      ResolveInterpolationSpace(gradient.interpolation, gradient.stops);
  if (space.hueloomGamma || space.space != TColorSpace::srgb) return std::nullopt;
  const auto stops = FlatStops(gradient);
  if (!stops) return std::nullopt;
  const auto places = Places(*stops, gradient.kind);
  if (!places) return std::nullopt;
  bool legacyColors = true;
  for (const TFlatStop& stop : *stops) legacyColors = legacyColors && IsLegacySrgbColor(stop.color);
  return GeometryClass(gradient, legacyColors) + StopClasses(*stops, *places);
}

}  // namespace

// Any other gradient goes whole into bg-[...]. The plain form rather than the gradient's own
// text: the engines draw the own text of a gradient the utilities could not say (another space, a
// hue method, a hint, alpha, a colour beyond sRGB) each their own way, while its plain form, made
// for the box, every engine draws within a level of the exact image. The space after a comma
// goes, as CSS needs none.
std::string TailwindClasses(const TCssGradient& gradient, int width, int height) {
  if (auto classes = UtilityClasses(gradient)) return *classes;
  std::string css = WriteCssGradient(PlainGradient(gradient, width, height).gradient);
  for (std::size_t at = css.find(", "); at != std::string::npos; at = css.find(", ", at))
    css.erase(at + 1, 1);
  return "bg-" + ArbitraryValue(css);
}
