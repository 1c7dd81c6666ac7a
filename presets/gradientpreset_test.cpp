/*
 * Checks writing, reading and refusing of CSS gradient presets through real XML text, not through
 * hand-built elements. The reading tests start from GoodValues, change some entries, turn the map
 * into a document with PresetText and pass it to Read. The writing tests save into a TMemorySink
 * and then either search the text or read it back. Expected messages are compared word for word,
 * so rewording one in the reader means changing it here too.
 */
#include "presets/gradientpreset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cssgradient/gradientreader.h"
#include "gradient/printable.h"
#include "imagefile/bytesink.h"

namespace {

using TValues = std::map<std::string, std::string>;

// A complete set that reads without error, so a test that spoils one entry knows which value
// caused the refusal.
TValues GoodValues() {
  return {{"gradient", "linear-gradient(red, ease-in, blue)"},
          {"width", "300"},
          {"height", "200"},
          {"backdrop", "FFFFFFFF"},
          {"text", "000000FF"},
          {"dither", "0"},
          {"bitdepth", "8"}};
}

// The map is sorted by name, so "backdrop" comes first and "gradient" fourth, unlike in the
// writer's order; reading must therefore go by name. Values go in unescaped, so one holding "<" or
// "&" would break the markup.
std::string PresetText(const TValues& values, const std::string& root = "CssGradientFile") {
  std::string text = "<" + root + "><settings>";
  for (const auto& [name, value] : values) text += "<" + name + ">" + value + "</" + name + ">";
  return text + "</settings></" + root + ">";
}

TGradientState Read(const std::string& text) {
  TPresetXml document;
  document.LoadFromMemory(text);
  return ReadGradientPreset(document);
}

TEST(GradientPreset, WritesTheWholeStateEveryValueAlways) {
  TPresetXml document;
  WriteGradientPreset(document, TGradientState());
  TMemorySink sink;
  document.SaveToStream(sink);
  const std::string text(sink.Text());
  EXPECT_NE(text.find("<CssGradientFile>"), std::string::npos) << text;
  const char* lines[] = {
      "<gradient>linear-gradient(135deg in oklch, #1E3C72, #2A5298 40%, #F0A)</gradient>",
      "<width>1200</width>",
      "<height>630</height>",
      "<backdrop>FFFFFFFF</backdrop>",
      "<text>000000FF</text>",
      "<dither>0</dither>",
      "<bitdepth>8</bitdepth>"};
  // Each search starts where the previous line was found, so a value written too early is reported
  // as missing. After a miss the position stays put, and the remaining lines are still checked.
  std::size_t after = 0;
  for (const char* line : lines) {
    const std::size_t at = text.find(line, after);
    EXPECT_NE(at, std::string::npos) << line << " in order in " << text;
    if (at != std::string::npos) after = at;
  }
  EXPECT_TRUE(IsGradientPreset(document));
}

TEST(GradientPreset, ReadsBackWhatItWrote) {
  TGradientState state;
  state.gradient = ReadCssGradient(
      "repeating-conic-gradient(from 10deg at 20% 30% in hsl longer hue, rgb(255 0 0 / 0.5), "
      "steps(3, jump-both), #0F0 25%, cubic-bezier(0.2, -1, 0.8, 2), blue 50%, 60%, white)",
      kPageGradientText);
  // The two sides take both ends of the allowed range, which the reader must accept.
  state.width = kGradientSizeMax;
  state.height = kGradientSizeMin;
  // Three different bytes per colour make swapped channels show up: 0x123456 is written as
  // "563412FF", red being the low byte.
  state.backdrop = 0x123456;
  state.textColor = 0xABCDEF;
  state.imageOptions = {.dither = true, .depth16 = true};
  TPresetXml document;
  WriteGradientPreset(document, state);
  TMemorySink sink;
  document.SaveToStream(sink);
  EXPECT_EQ(Read(std::string(sink.Text())), state);
}

TEST(GradientPreset, ReadsValuesAsEditorsLeaveThem) {
  TValues values = GoodValues();
  // Needs both steps of the reader: trimming takes off the space and the line end, then the "+" is
  // dropped before the digits are parsed.
  values["width"] = " +300\n";
  values["backdrop"] = "  #F00 ";
  values["text"] = "navy";
  values["dither"] = "1";
  values["bitdepth"] = "16";
  values["MoreGradientsAt"] = "https://example.org/";  // other values are passed over
  const TGradientState state = Read(PresetText(values));
  EXPECT_EQ(state.width, 300);
  // "#F00" is pure red, which a TColor holds in its low byte; "navy", 000080 in hex digits,
  // becomes 0x800000 in the same way.
  EXPECT_EQ(state.backdrop, 0x0000FFu);
  EXPECT_EQ(state.textColor, 0x800000u);
  EXPECT_TRUE(state.imageOptions.dither);
  EXPECT_TRUE(state.imageOptions.depth16);
  // An easing written between two stops is stored with the stop before it, so "ease-in" between
  // red and blue is found at stop 0.
  EXPECT_EQ(state.gradient.stops.at(0).hintAfter->easing, TEasing{TEasingKind::easeIn});
}

TEST(GradientPreset, RefusesBadFilesWholeWithMessages) {
  // The text before the run of spaces is 21 characters long, so with 100 more the ")" stands at
  // column 122. The message quotes only an excerpt, yet the column still counts in the whole text.
  const std::string longGradient = "linear-gradient(red, " + std::string(100, ' ') + ")";
  // The size messages spell out 1 and 5000, so they must follow any change to kGradientSizeMin or
  // kGradientSizeMax. The sides are tried just outside both limits, with a fraction, and with a
  // number that overflows an int.
  const struct {
    const char* name;
    std::string value;  // empty: the value left out
    std::string message;
  } cases[] = {
      {"gradient", "", "Invalid preset: the \"settings\" element has no \"gradient\" value"},
      {"bitdepth", "", "Invalid preset: the \"settings\" element has no \"bitdepth\" value"},
      {"gradient", "linear-gradient(red, )",
       "Invalid preset: the \"gradient\" value \"linear-gradient(red, )\" is not a CSS gradient: "
       "a color stop expected at column 22"},
      {"gradient", "red",
       "Invalid preset: the \"gradient\" value \"red\" is not a CSS gradient: a gradient or a "
       "background declaration expected at column 1"},
      {"gradient", longGradient,
       "Invalid preset: the \"gradient\" value " + QuotedExcerpt(longGradient) +
           " is not a CSS gradient: a color stop expected at column 122"},
      {"width", "0",
       "Invalid preset: the \"width\" value \"0\" is not a whole number from 1 to 5000"},
      {"height", "5001",
       "Invalid preset: the \"height\" value \"5001\" is not a whole number from 1 to 5000"},
      {"width", "12.5",
       "Invalid preset: the \"width\" value \"12.5\" is not a whole number from 1 to 5000"},
      {"width", "99999999999",
       "Invalid preset: the \"width\" value \"99999999999\" is not a whole number from 1 to 5000"},
      {"dither", "2",
       "Invalid preset: the \"dither\" value \"2\" is not a dither setting (0 or 1)"},
      {"bitdepth", "12",
       "Invalid preset: the \"bitdepth\" value \"12\" is not a bit depth (8 or 16)"},
  };
  for (const auto& c : cases) {
    TValues values = GoodValues();
    // An empty value in the table removes the element altogether, so this table cannot express an
    // element that is present but blank.
    if (c.value.empty())
      values.erase(c.name);
    else
      values[c.name] = c.value;
    try {
      Read(PresetText(values));
      // Reached only when Read did not throw. The failure is recorded without leaving the loop, so
      // the other cases still run.
      ADD_FAILURE() << c.name << " " << c.value << " was read";
    } catch (const EPresetFormatError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(GradientPreset, RefusesABadColorAndOtherDocuments) {
  TValues values = GoodValues();
  // ColorTextToPixel would turn this word into transparent black; the refusal shows that presets
  // go through CheckColorText instead.
  values["text"] = "nonsense";
  EXPECT_THROW(Read(PresetText(values)), EPresetFormatError);
  try {
    // All seven values are good here, so only the root's name can cause the refusal.
    Read(PresetText(GoodValues(), "GradientLineFile"));
    ADD_FAILURE();
  } catch (const EPresetFormatError& error) {
    EXPECT_STREQ(error.what(),
                 "Invalid preset: the root element is \"GradientLineFile\", not "
                 "\"CssGradientFile\"");
  }
  try {
    // The root is right this time, which takes the reader past its first check to the search for
    // "settings".
    Read("<CssGradientFile><other/></CssGradientFile>");
    ADD_FAILURE();
  } catch (const EPresetFormatError& error) {
    EXPECT_STREQ(error.what(), "Invalid preset: the file has no \"settings\" element");
  }
}

}  // namespace
