#include "codeout/designtokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "codeout/moderncss.h"
#include "imagefile/bytesink.h"

namespace {

using TJson = nlohmann::ordered_json;

const char* const kCaptions[2] = {"Primary", "Secondary"};

std::string LowerHex(TPixel pixel) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", pixel.r, pixel.g, pixel.b);
  return hex;
}

// The format's colour object: sRGB components from 0 to 1, the alpha, and the hex form.
TJson ColorObject(TPixel pixel) {
  return {{"colorSpace", "srgb"},
          {"components", {pixel.r / 255.0, pixel.g / 255.0, pixel.b / 255.0}},
          {"alpha", 1},
          {"hex", LowerHex(pixel)}};
}

const char* DirectionWord(int direction) {
  return direction == bdHorizontal ? "horizontal" : direction == bdVertical ? "vertical" : "none";
}

// "an 800" but "a 380": the article as the number is spoken.
std::string WithArticle(int number) {
  const std::string digits = std::to_string(number);
  const bool vowel = digits[0] == '8' || number == 11 || number == 18;
  return (vowel ? "an " : "a ") + digits;
}

// "Primary gradient of an 800 × 60 bar, #1E3C72 to #2A5298", and for a part of more stops
// "..., #1E3C72 to #FFFFFF through 2 more stops".
std::string Description(const TBarSettings& s, int part) {
  const TPartColors colors = PartColors(s, part);
  std::string text = std::string(kCaptions[part]) + " gradient of " + WithArticle(s.width) +
                     " \u00D7 " + std::to_string(s.height) + " bar, #" + ColorToHex(colors.start) +
                     " to #" + ColorToHex(colors.end);
  const int between = colors.stops.StopCount() - 2;
  if (between > 0)
    text += " through " + std::to_string(between) + (between == 1 ? " more stop" : " more stops");
  return text;
}

// A stop's colour as the format's colour object, in the space it was written in: the
// components in CSS's units for that space (which the format takes), "none" for a missing one,
// and the alpha; an sRGB colour has its hex form too, of its components held within 0 to 1.
TJson StopColorObject(const TCssColor& color) {
  TJson components = TJson::array();
  for (int c = 0; c < 3; ++c)
    components.push_back(color.IsMissing(c) ? TJson("none") : TJson(color.components[c]));
  TJson object = {{"colorSpace", std::string(ColorSpaceName(color.space))},
                  {"components", components},
                  {"alpha", color.IsAlphaMissing() ? 0.0 : color.alpha}};
  if (color.space == TColorSpace::srgb) {
    const auto level = [&](int c) {
      return color.IsMissing(c) ? 0
                                : int(std::lround(std::clamp(color.components[c], 0.0, 1.0) * 255));
    };
    object["hex"] = LowerHex(MakePixel(level(0), level(1), level(2)));
  }
  return object;
}

// The part's own line, for a part of more than its two colours at its ends: each stop's colour
// as written, its place from 0 to 1 and the hint after it (a midpoint from 0 to 1, or an easing
// as the stop list writes it). The token's gradient draws the line; this keeps what made it.
TJson LineStops(const TStopLine& line) {
  TJson stops = TJson::array();
  for (std::size_t i = 0; i < line.size(); ++i) {
    TJson stop = {{"color", StopColorObject(line[i].color)}, {"position", line[i].position / 100}};
    const TStopHint& hint = line[i].hintAfter;
    if (i + 1 < line.size() && hint.kind == THintKind::midpoint)
      stop["midpoint"] = hint.midpoint / 100;
    else if (i + 1 < line.size() && hint.kind == THintKind::easing)
      stop["easing"] = EasingText(hint.easing);
    stops.push_back(stop);
  }
  return stops;
}

// What a reader needs to put the part back in its bar.
TJson HueloomSettings(const TBarSettings& s, const TPartGradient& gradient) {
  const TRect& r = gradient.part.rect;
  const TPartMix& mix = gradient.index == 0 ? s.mix1 : s.mix2;
  const int orientation = gradient.index == 0 ? s.orientation1 : s.orientation2;
  TJson settings = {
      {"width", s.width},
      {"height", s.height},
      {"split", SplitAsDecimal(s.split)},
      {"direction", DirectionWord(s.splitDirection)},
      {"orientation", DirectionWord(orientation == bdVertical ? bdVertical : bdHorizontal)},
      {"box", {{"x", r.left}, {"y", r.top}, {"width", r.Width()}, {"height", r.Height()}}},
      {"space", MixSpaceText(mix.space)},
      {"easing", EasingText(mix.easing)}};
  if (!PartColors(s, gradient.index).stops.IsPlain())
    settings["stops"] = LineStops(PartStopLine(s, gradient.index));
  return settings;
}

TJson GradientToken(const TBarSettings& s, const TPartGradient& gradient) {
  std::vector<TGradientStop> kept = gradient.stops;
  // A gradient takes two stops at least: a part of one colour has it at its first and last pixel.
  if (kept.size() == 1) kept.push_back({kept[0].color, 2 * gradient.length - 1});
  TJson stops = TJson::array();
  for (const TGradientStop& stop : kept)
    stops.push_back({{"color", ColorObject(stop.color)},
                     {"position", stop.halfPixels / (2.0 * gradient.length)}});
  return {{"$type", "gradient"},
          {"$description", Description(s, gradient.index)},
          {"$value", stops},
          {"$extensions", {{"org.hueloom", HueloomSettings(s, gradient)}}}};
}

// The text as valid UTF-8, each maximal subpart of an ill-formed sequence replaced by U+FFFD, as
// the Encoding Standard's UTF-8 decoder does (Unicode's "substitution of maximal subparts"): a
// lead byte and the continuation bytes that may follow it, up to the first that may not.
std::string ValidUtf8(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int needed = 0;
    unsigned char lower = 0x80, upper = 0xBF;  // the range of the next continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      if (lead == 0xE0) lower = 0xA0;  // no overlong forms
      if (lead == 0xED) upper = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      if (lead == 0xF0) lower = 0x90;  // no overlong forms
      if (lead == 0xF4) upper = 0x8F;  // nothing above U+10FFFF
    }
    if (lead < 0x80 || needed == 0) {
      out.append(lead < 0x80 ? text.substr(i, 1) : kReplacement);
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    for (int seen = 0; seen < needed && end < text.size(); ++seen, ++end) {
      const auto next = static_cast<unsigned char>(text[end]);
      if (next < lower || next > upper) break;
      lower = 0x80;
      upper = 0xBF;
    }
    const bool complete = end - i == static_cast<std::size_t>(needed) + 1;
    out.append(complete ? text.substr(i, end - i) : kReplacement);
    i = end;
  }
  return out;
}

}  // namespace

std::string DesignTokensGroupName(const std::string& fileName) {
  std::string name = fileName.substr(fileName.find_last_of('/') + 1);
  if (name.ends_with(kDesignTokensExtension))
    name.resize(name.size() - kDesignTokensExtension.size());
  else if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
    name.resize(dot);
  // A group's name may not begin with "$" nor hold braces or dots, which name references.
  for (char& c : name)
    if (c == '{' || c == '}' || c == '.') c = '-';
  if (name.starts_with('$')) name[0] = '-';
  // JSON is UTF-8; a file name may be any bytes.
  return name.empty() ? "bar" : ValidUtf8(name);
}

std::string DesignTokensText(const TBarSettings& settings, const TRasterImage& bar,
                             const std::string& groupName) {
  TJson group = TJson::object();
  for (const TPartGradient& gradient : PartGradients(settings, bar, false))
    group[kPartNames[gradient.index]] = GradientToken(settings, gradient);
  const TJson document = {{ValidUtf8(groupName), group}};
  try {
    return document.dump(2) + "\n";
  } catch (const nlohmann::json::exception&) {
    // Every text is UTF-8 by now; should one not be, the library's words are not the program's.
    throw EDesignTokensError("Cannot write the design tokens: a text in them is not UTF-8");
  }
}

void SaveDesignTokens(const TBarSettings& settings, const TRasterImage& bar,
                      const std::string& fileName) {
  const std::string text = DesignTokensText(settings, bar, DesignTokensGroupName(fileName));
  TFileSink file(fileName);
  file.Write(text.data(), text.size());
  file.Commit();
}
