#include "codeout/tailwindclasses.h"

#include <algorithm>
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

// Whether the engines draw the colour as CSS does: they clip a colour beyond sRGB where CSS maps
// it, and each fills a missing component its own way.
bool IsPlainColor(const TCssColor& color) { return color.missing == 0 && InGamut(color); }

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

// The gradient's first argument as the canonical text writes it, its geometry and its `in`: the
// text before the only stop of a copy. The engines resolve CSS's default method from the same
// colours as the gradient's.
std::string Prelude(const TCssGradient& gradient) {
  TCssGradient geometry = gradient;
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

// The modifier of a bare utility for the space: none for oklab, Tailwind's own; the hue
// methods of oklch by name (/longer); another space's hue method in brackets.
std::string Modifier(const TInterpolationSpace& space) {
  static const char* const kHues[] = {"shorter", "longer", "increasing", "decreasing"};
  if (space.space == TColorSpace::oklab) return {};
  const std::string name(ColorSpaceName(space.space));
  // Appended to a literal's string: GCC 12 takes `"/" + ...` for an overlapping copy (-Wrestrict).
  std::string modifier = "/";
  if (!IsPolarSpace(space.space) || space.hue == THueMethod::shorter) return modifier.append(name);
  if (space.space == TColorSpace::oklch) return modifier.append(kHues[int(space.hue)]);
  return modifier.append(ArbitraryValue(
      std::string("in ").append(name).append(" ").append(kHues[int(space.hue)]).append(" hue")));
}

// `bg-linear-45/srgb` or `-bg-linear-45/srgb` for a whole angle. Tailwind takes no modifier on a
// bracketed value, which holds the gradient's own `in`.
std::string AngleClass(const std::string& utility, double angle, bool bareDefault,
                       const TCssGradient& gradient, const TInterpolationSpace& space) {
  if (IsBareNumber(std::abs(angle))) {
    std::string text = angle < 0 ? "-" : "";
    text.append(utility);
    if (!bareDefault || angle != 0) text.append("-").append(ShortestText(std::abs(angle)));
    return text.append(Modifier(space));
  }
  return utility + "-" + ArbitraryValue(Prelude(gradient));
}

std::string GeometryClass(const TCssGradient& gradient, const TInterpolationSpace& space) {
  switch (gradient.kind) {
    case TGradientKind::linear:
      if (gradient.direction.IsToSideOrCorner())
        return "bg-linear-" + SideSuffix(gradient.direction) + Modifier(space);
      return AngleClass("bg-linear", gradient.direction.angle, false, gradient, space);
    case TGradientKind::radial:
      if (gradient.size == TRadialSize{} && gradient.position == TGradientPosition{})
        return "bg-radial" + Modifier(space);
      return "bg-radial-" + ArbitraryValue(Prelude(gradient));
    case TGradientKind::conic:
      if (gradient.position == TGradientPosition{})
        return AngleClass("bg-conic", gradient.fromAngle, true, gradient, space);
      return "bg-conic-" + ArbitraryValue(Prelude(gradient));
  }
  return {};
}

// Where a mixed colour lies beyond sRGB, CSS maps it into sRGB and the engines clip it: they
// agree (within a quarter of a level) where the mapping gives the clipped colour, as it does for
// a colour that clipping moves by less than a just-noticeable difference.
bool MapsAsItClips(const TCssColor& color) {
  const TCssColor mapped = MapToGamut(color), clipped = ClipToGamut(color);
  for (int i = 0; i < 3; ++i)
    if (std::abs(mapped.components[i] - clipped.components[i]) > 0.25 / 255) return false;
  return true;
}

// Whether the engines mix each two neighbouring stops as CSS does. Measured (the departures of
// tests/gradientbrowser_test.cpp), they do in every space but for colours mixed beyond sRGB
// (clipped, not mapped), a powerless hue, hues 180deg apart (either arc) and alpha premultiplied
// in a space other than sRGB; a mix in sRGB of colours within it stays within it.
bool EnginesMixAlike(const std::vector<TFlatStop>& stops, const TInterpolationSpace& space) {
  if (space.space == TColorSpace::srgb) return true;
  const bool polar = IsPolarSpace(space.space);
  std::vector<TCssColor> colors;
  for (const TFlatStop& stop : stops) {
    if (stop.color.alpha != 1) return false;
    colors.push_back(ConvertCarryingForward(stop.color, space.space));
    if (polar && colors.back().IsMissing(HueComponent(space.space))) return false;
  }
  // Samples a 64th of a segment apart: a mix's way out of sRGB and back is no sharper.
  constexpr int kSamples = 64;
  for (std::size_t i = 0; i + 1 < colors.size(); ++i) {
    if (polar) {
      const int hue = HueComponent(space.space);
      const double apart =
          std::fmod(std::abs(colors[i].components[hue] - colors[i + 1].components[hue]), 360);
      if (apart == 180) return false;
    }
    const TColorPair pair = PrepareColorPair(colors[i], colors[i + 1], space);
    for (int k = 0; k <= kSamples; ++k)
      if (!MapsAsItClips(MixColorPair(pair, double(k) / kSamples))) return false;
  }
  return true;
}

// Chromium draws the box beyond the first and the last stop as a mix of each with a copy of
// itself, which a hue method other than shorter takes round the circle (measured: a linear
// gradient from 43.2% to 60.2% in hsl increasing hue, 98 levels off there). So with such a
// method the stops must reach from 0% to 100% and the line cover the box: a radial gradient to
// its farthest corner.
bool FillsTheBox(const TCssGradient& gradient, const std::vector<TPlace>& places,
                 const TInterpolationSpace& space) {
  if (!IsPolarSpace(space.space) || space.hue == THueMethod::shorter) return true;
  const TPlace first = places.front(), last = places.back();
  if (first.px || first.value != 0 || last.px || last.value != 100) return false;
  return gradient.kind != TGradientKind::radial ||
         gradient.size.extent == TRadialExtent::farthestCorner;
}

// The utilities, where they say the gradient exactly.
std::optional<std::string> UtilityClasses(const TCssGradient& gradient) {
  if (gradient.repeating) return std::nullopt;
  const TInterpolationSpace space =
      ResolveInterpolationSpace(gradient.interpolation, gradient.stops);
  if (space.hueloomGamma) return std::nullopt;
  const auto stops = FlatStops(gradient);
  if (!stops || !EnginesMixAlike(*stops, space)) return std::nullopt;
  const auto places = Places(*stops, gradient.kind);
  if (!places || !FillsTheBox(gradient, *places, space)) return std::nullopt;
  return GeometryClass(gradient, space) + StopClasses(*stops, *places);
}

}  // namespace

// Any other gradient goes whole into bg-[...]. The plain form rather than the gradient's own
// text: the engines draw the own text of most gradients the utilities cannot say (a hint, a mix
// beyond sRGB, a powerless hue, a colour beyond sRGB, a repeat in another space) each their own
// way, while its plain form, made for the box, every engine draws within a level of the exact
// image. The space after a comma goes, as CSS needs none.
std::string TailwindClasses(const TCssGradient& gradient, int width, int height) {
  if (auto classes = UtilityClasses(gradient)) return *classes;
  std::string css = WriteCssGradient(PlainGradient(gradient, width, height).gradient);
  for (std::size_t at = css.find(", "); at != std::string::npos; at = css.find(", ", at))
    css.erase(at + 1, 1);
  return "bg-" + ArbitraryValue(css);
}
