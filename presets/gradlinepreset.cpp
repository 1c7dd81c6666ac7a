#include "presets/gradlinepreset.h"

#include <charconv>
#include <string>

#include "gradient/printable.h"
#include "gradient/textutil.h"
#include "presets/colortext.h"

#ifndef HUELOOM_WEBSITE_URL
#define HUELOOM_WEBSITE_URL "https://hueloom.org/"
#endif

const std::string_view kMoreGradientsAt = HUELOOM_WEBSITE_URL;

namespace {

constexpr std::string_view kSettings = "settings";
// The image choices and the values that turn them on.
constexpr std::string_view kDither = "dither";
constexpr std::int64_t kDitherOn = 1;
constexpr std::string_view kBitDepth = "bitdepth";
constexpr std::int64_t kBitDepth16 = 16;

// Each part's mix: its colour space and its easing, in the texts of MixSpaceText and EasingText.
struct TMixElements {
  std::string_view space, easing;
};
constexpr TMixElements kMix1{"g1space", "g1easing"};
constexpr TMixElements kMix2{"g2space", "g2easing"};

const TPresetXmlElem& Required(const TPresetXmlElem& settings, std::string_view name) {
  const TPresetXmlElem* element = settings.Items().Find(name);
  if (!element)
    throw EPresetFormatError("Invalid preset: the \"settings\" element has no \"" +
                             std::string(name) + "\" value");
  return *element;
}

int IntOf(const TPresetXmlElem& settings, std::string_view name) {
  return static_cast<int>(static_cast<std::uint32_t>(Required(settings, name).IntValue()));
}

TColor ColorOf(const TPresetXmlElem& settings, std::string_view name) {
  return PixelToColor(ColorTextToPixel(Required(settings, name).Value()));
}

// Whether the element is there and holds exactly `value`.
bool Holds(const TPresetXmlElem& settings, std::string_view name, std::int64_t value) {
  const TPresetXmlElem* element = settings.Items().Find(name);
  return element && element->IntValue() == value;
}

// A part's mix, each half only when it is not the default: a bar of the engine's own ramps gives
// the file earlier versions wrote.
void AddMix(TPresetXmlElems& settings, TMixElements names, const TPartMix& mix) {
  if (mix.space != TPartMix{}.space) settings.Add(names.space, MixSpaceText(mix.space));
  if (mix.easing != TPartMix{}.easing) settings.Add(names.easing, EasingText(mix.easing));
}

[[noreturn]] void RefuseValue(std::string_view name, const std::string& value,
                              const std::string& what, const std::string& choices) {
  throw EPresetFormatError("Invalid preset: the \"" + std::string(name) + "\" value " +
                           QuotedExcerpt(value) + " is not " + what + " (" + choices + ")");
}

// A missing element is the default half of the mix; a value that names no space or easing is
// refused, since the bar it stands for cannot be drawn.
TPartMix MixOf(const TPresetXmlElem& settings, TMixElements names) {
  TPartMix mix;
  if (const TPresetXmlElem* space = settings.Items().Find(names.space)) {
    const auto parsed = ParseMixSpace(space->Value());
    if (!parsed) RefuseValue(names.space, space->Value(), "a color space", MixSpaceChoices());
    mix.space = *parsed;
  }
  if (const TPresetXmlElem* easing = settings.Items().Find(names.easing)) {
    const auto parsed = ParseEasing(easing->Value());
    if (!parsed) RefuseValue(names.easing, easing->Value(), "an easing", EasingChoices());
    mix.easing = *parsed;
  }
  return mix;
}

}  // namespace

TPresetXmlElem& WriteGradLinePreset(TPresetXml& document, const TBarSettings& s,
                                    TBarImageOptions options) {
  TPresetXmlElemClassic& root = document.Root();
  root.SetName("GradientLineFile");
  root.Items().Clear();
  TPresetXmlElems& settings = root.Items().Add(kSettings).Items();
  settings.Add("height", std::int64_t{s.height});
  settings.Add("width", std::int64_t{s.width});
  settings.Add("direction", std::int64_t{s.splitDirection});
  settings.Add("g1s", PixelToColorText(ColorToPixel(s.start1)));
  settings.Add("g1e", PixelToColorText(ColorToPixel(s.end1)));
  settings.Add("g2s", PixelToColorText(ColorToPixel(s.start2)));
  settings.Add("g2e", PixelToColorText(ColorToPixel(s.end2)));
  settings.Add("percentage", SplitAsDecimal(s.split));
  settings.Add("gpos1", std::int64_t{s.orientation1});
  settings.Add("gpos2", std::int64_t{s.orientation2});
  settings.Add("MoreGradientsAt", kMoreGradientsAt);
  if (options.dither) settings.Add(kDither, kDitherOn);
  if (options.depth16) settings.Add(kBitDepth, kBitDepth16);
  AddMix(settings, kMix1, s.mix1);
  AddMix(settings, kMix2, s.mix2);
  return *settings.Owner();
}

TBarSettings ReadGradLinePreset(const TPresetXml& document) {
  const TPresetXmlElem* settings = document.Root().Items().Find(kSettings);
  if (!settings) throw EPresetFormatError("Invalid preset: the file has no \"settings\" element");
  TBarSettings s;
  s.height = IntOf(*settings, "height");
  s.width = IntOf(*settings, "width");
  s.splitDirection = IntOf(*settings, "direction");
  s.start1 = ColorOf(*settings, "g1s");
  s.end1 = ColorOf(*settings, "g1e");
  s.start2 = ColorOf(*settings, "g2s");
  s.end2 = ColorOf(*settings, "g2e");
  s.orientation1 = IntOf(*settings, "gpos1");
  s.orientation2 = IntOf(*settings, "gpos2");
  s.mix1 = MixOf(*settings, kMix1);
  s.mix2 = MixOf(*settings, kMix2);
  const TPresetXmlElem& percentage = Required(*settings, "percentage");
  try {
    // The field is given the double; rounding its float instead would move 0.995 to 1.
    s.split = RoundSplit(percentage.FloatValue());
  } catch (const EConvertError&) {
    RefuseValue("percentage", percentage.Value(), "a number",
                "the split from 0 to 1, such as 0.35 or 0,35");
  }
  return s;
}

TBarImageOptions ReadGradLinePresetOptions(const TPresetXml& document) {
  const TPresetXmlElem* settings = document.Root().Items().Find(kSettings);
  if (!settings) return {};
  return {Holds(*settings, kDither, kDitherOn), Holds(*settings, kBitDepth, kBitDepth16)};
}

std::string PresetBaseName(const std::string& fileName) {
  std::string name = fileName.substr(fileName.rfind('/') + 1);
  const std::size_t extension = kGradLinePresetExtension.size();
  if (name.size() >= extension) {
    const std::string ending =
        AsciiLowerCase(std::string_view(name).substr(name.size() - extension));
    if (ending == kGradLinePresetExtension) name.resize(name.size() - extension);
  }
  return name.empty() ? std::string(kUnnamedBarName) : name;
}
