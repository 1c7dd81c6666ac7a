#include "presets/gradlinepreset.h"

#include <array>
#include <charconv>
#include <string>

#include "cssgradient/csstokens.h"
#include "cssgradient/textutil.h"
#include "gradient/printable.h"
#include "gradient/stoplisttext.h"
#include "presets/colortext.h"

#ifndef HUELOOM_WEBSITE_URL
#define HUELOOM_WEBSITE_URL "https://hueloom.org/"
#endif

// A const at namespace scope is private to its file unless declared extern first; the header's
// extern declaration, included above, is what lets other files link to it.
const std::string_view kMoreGradientsAt = HUELOOM_WEBSITE_URL;

namespace {

constexpr std::string_view kSettings = "settings";
// The image choices and the values that turn them on.
constexpr std::string_view kDither = "dither";
// Compared for equality on reading, so "2" or "yes" leaves the choice off.
constexpr std::int64_t kDitherOn = 1;
constexpr std::string_view kBitDepth = "bitdepth";
constexpr std::int64_t kBitDepth16 = 16;

// Each part's mix: its colour space and its easing, in the texts of MixSpaceText and EasingText.
struct TMixElements {
  std::string_view space, easing;
};
constexpr TMixElements kMix1{"g1space", "g1easing"};
constexpr TMixElements kMix2{"g2space", "g2easing"};
// Each part's whole line of stops, as a CSS colour stop list, only when it is not the default.
constexpr std::string_view kStops1 = "g1stops";
constexpr std::string_view kStops2 = "g2stops";

// The reference points into the document, so it must not outlive it.
const TPresetXmlElem& Required(const TPresetXmlElem& settings, std::string_view name) {
  const TPresetXmlElem* element = settings.Items().Find(name);
  if (!element)
    throw EPresetFormatError("Invalid preset: the \"settings\" element has no \"" +
                             std::string(name) + "\" value");
  return *element;
}

// A value as it is read: without the spaces, tabs and line ends that an editor put around it.
std::string_view ValueOf(const TPresetXmlElem& element) { return Trimmed(element.Value()); }

// Collects what the reader says of the values it could not read; says nothing without a list.
class TNoticeList {
 public:
  explicit TNoticeList(TPresetNotices* notices) : FNotices(notices) {}
  void Add(std::string_view name, std::string_view text, const char* what,
           const std::string& readAs) const {
    if (FNotices)
      FNotices->push_back(std::string("<")
                              .append(name)
                              .append("> ")
                              .append(QuotedExcerpt(text))
                              .append(" is no ")
                              .append(what)
                              .append("; read as ")
                              .append(readAs));
  }

 private:
  TPresetNotices* FNotices;
};

// What XmlTextToInt reads as a number, not as its -1 for a text that is none.
bool IsWholeNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// `fallback` names what -1 stands for in the control the value goes to.
int IntOf(const TPresetXmlElem& settings, std::string_view name, const TNoticeList& notices,
          const char* fallback) {
  const std::string_view text = ValueOf(Required(settings, name));
  if (!IsWholeNumber(text)) notices.Add(name, text, "whole number", fallback);
  return static_cast<int>(static_cast<std::uint32_t>(XmlTextToInt(text)));
}

int SizeOf(const TPresetXmlElem& settings, std::string_view name, const TNoticeList& notices) {
  return IntOf(settings, name, notices, "1");
}

int SelectorOf(const TPresetXmlElem& settings, std::string_view name, const TNoticeList& notices) {
  return IntOf(settings, name, notices, "none");
}

// Read as the reader reads any text; a text that is no colour is told with what it became.
TColor ColorOf(const TPresetXmlElem& settings, std::string_view name, const TNoticeList& notices) {
  const std::string_view text = ValueOf(Required(settings, name));
  const TColor color = PixelToColor(ColorTextToPixel(text));
  const TColorTextCheck check = CheckColorText(text);
  const std::string readAs = color == 0 ? "black" : std::string("#").append(ColorToHex(color));
  if (!check.pixel)
    notices.Add(name, text, "color", readAs);
  else if (PixelToColor(*check.pixel) != color)  // a CSS colour the preset's forms do not take
    notices.Add(name, text, "color a preset holds", readAs);
  return color;
}

// Whether the element is there and holds exactly `value`.
// An image option is off when its element is missing; one whose value is neither `off` nor `on`
// is off too, and told.
void CheckImageOption(const TPresetXmlElem& settings, std::string_view name,
                      std::array<std::int64_t, 2> offAndOn, const char* what, const char* offText,
                      const TNoticeList& notices) {
  const TPresetXmlElem* element = settings.Items().Find(name);
  if (!element) return;
  const std::string_view text = ValueOf(*element);
  const std::int64_t value = XmlTextToInt(text);
  if (!IsWholeNumber(text) || (value != offAndOn[0] && value != offAndOn[1]))
    notices.Add(name, text, what, offText);
}

bool Holds(const TPresetXmlElem& settings, std::string_view name, std::int64_t value) {
  const TPresetXmlElem* element = settings.Items().Find(name);
  return element && XmlTextToInt(ValueOf(*element)) == value;
}

// A part's mix, each half only when it is not the default: a bar of the engine's own ramps gives
// the file earlier versions wrote.
void AddMix(TPresetXmlElems& settings, TMixElements names, const TPartMix& mix) {
  // Comparing with a fresh TPartMix keeps the writer in step with MixOf, which starts from the
  // same defaults for elements that are missing.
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
    const auto parsed = ParseMixSpace(ValueOf(*space));
    if (!parsed) RefuseValue(names.space, space->Value(), "a color space", MixSpaceChoices());
    mix.space = *parsed;
  }
  if (const TPresetXmlElem* easing = settings.Items().Find(names.easing)) {
    const auto parsed = ParseEasing(ValueOf(*easing));
    if (!parsed) RefuseValue(names.easing, easing->Value(), "an easing", EasingChoices());
    mix.easing = *parsed;
  }
  return mix;
}

// A part of many stops keeps its whole line; its first and last colours are also the part's
// start and end values, so that a reader that skips the line still sees the part's two ends.
void AddStops(TPresetXmlElems& settings, std::string_view name, TColor start, TColor end,
              const TPartStops& stops) {
  if (!stops.IsPlain()) settings.Add(name, WriteStopList(PartStopLine(start, end, stops)));
}

// The element holds the whole line, so it wins over the start and end values: they are what a
// reader of two-colour parts opens. A list that is no line of stops is refused with the column
// of its fault, counted in the value without the padding around it.
void ReadStops(const TPresetXmlElem& settings, std::string_view name, TColor& start, TColor& end,
               TPartStops& stops) {
  const TPresetXmlElem* element = settings.Items().Find(name);
  if (!element) return;
  const std::string_view text = ValueOf(*element);
  TStopLine line;
  try {
    line = ReadStopList(text);
  } catch (const ECssSyntaxError& e) {
    throw EPresetFormatError("Invalid preset: the \"" + std::string(name) + "\" value " +
                             QuotedExcerpt(text) + " is not a color stop list: " + e.Problem() +
                             " at column " + std::to_string(e.Column()));
  }
  const TSplitLine split = SplitStopLine(line);
  start = split.start;
  end = split.end;
  stops = split.stops;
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
  AddStops(settings, kStops1, s.start1, s.end1, s.stops1);
  AddStops(settings, kStops2, s.start2, s.end2, s.stops2);
  return *settings.Owner();
}

TBarSettings ReadGradLinePreset(const TPresetXml& document, TPresetNotices* noticeList) {
  const TPresetXmlElem* settings = document.Root().Items().Find(kSettings);
  if (!settings) throw EPresetFormatError("Invalid preset: the file has no \"settings\" element");
  // Told only once the whole file has been read: a file that is refused has nothing to tell.
  TPresetNotices found;
  const TNoticeList notices(&found);
  TBarSettings s;
  s.height = SizeOf(*settings, "height", notices);
  s.width = SizeOf(*settings, "width", notices);
  s.splitDirection = SelectorOf(*settings, "direction", notices);
  // A part's line of stops gives its ends: what its start and end values hold is not used, so
  // it is not told either.
  const TNoticeList unused(nullptr);
  const TNoticeList& ends1 = settings->Items().Find(kStops1) ? unused : notices;
  const TNoticeList& ends2 = settings->Items().Find(kStops2) ? unused : notices;
  s.start1 = ColorOf(*settings, "g1s", ends1);
  s.end1 = ColorOf(*settings, "g1e", ends1);
  s.start2 = ColorOf(*settings, "g2s", ends2);
  s.end2 = ColorOf(*settings, "g2e", ends2);
  s.orientation1 = SelectorOf(*settings, "gpos1", notices);
  s.orientation2 = SelectorOf(*settings, "gpos2", notices);
  s.mix1 = MixOf(*settings, kMix1);
  s.mix2 = MixOf(*settings, kMix2);
  ReadStops(*settings, kStops1, s.start1, s.end1, s.stops1);
  ReadStops(*settings, kStops2, s.start2, s.end2, s.stops2);
  CheckImageOption(*settings, kDither, {0, kDitherOn}, "dither setting (0 or 1)", "off", notices);
  CheckImageOption(*settings, kBitDepth, {8, kBitDepth16}, "bit depth (8 or 16)", "8", notices);
  const TPresetXmlElem& percentage = Required(*settings, "percentage");
  try {
    // The field is given the double; rounding its float instead would move 0.995 to 1.
    s.split = RoundSplit(XmlTextToFloat(ValueOf(percentage)));
  } catch (const EConvertError&) {
    RefuseValue("percentage", percentage.Value(), "a number",
                "the split from 0 to 1, such as 0.35 or 0,35");
  }
  if (noticeList) *noticeList = std::move(found);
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
