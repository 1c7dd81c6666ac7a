#include "presets/gradlinepreset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "gradient/stoplisttext.h"
#include "imagefile/bytesink.h"
#include "presets/colortext.h"

namespace {

// The bytes that a save would put in a file, line ends included, kept in memory.
std::string Written(TPresetXml& document) {
  TMemorySink sink;
  document.SaveToStream(sink);
  return std::string(sink.Text());
}

// A preset file with the given children of "settings", in the given order.
std::string PresetText(const std::vector<std::pair<std::string, std::string>>& values,
                       const std::string& root = "GradientLineFile") {
  // Names and values go in unescaped, so a value with "<" or "&" would change the markup instead
  // of being read as text.
  std::string text = "<" + root + "><settings>";
  for (const auto& [name, value] : values) text += "<" + name + ">" + value + "</" + name + ">";
  return text + "</settings></" + root + ">";
}

// The tests change entries by index, so the order is part of the contract: 0 is the height, 3 to 6
// the colours, 7 the percentage, 8 and 9 the two positions. The values are those of a default
// TBarSettings, as in kDefaultFile.
std::vector<std::pair<std::string, std::string>> DefaultValues() {
  return {{"height", "380"},   {"width", "5"},      {"direction", "0"},  {"g1s", "404040FF"},
          {"g1e", "8B8B8BFF"}, {"g2s", "5B5B5BFF"}, {"g2e", "CACACAFF"}, {"percentage", "0.5"},
          {"gpos1", "0"},      {"gpos2", "0"}};
}

// Goes through the real parser, so malformed text fails with the parser's error before the preset
// reader sees it. The bar is returned by value and does not depend on the local document.
TBarSettings Read(const std::string& text) {
  TPresetXml document;
  document.LoadFromMemory(text);
  return ReadGradLinePreset(document);
}

// Compared byte for byte, so the CRLF line ends, the two-space indent and the child order are all
// part of what is checked. The address comes from the macro, joined by the compiler to the
// literals around it, so it follows the build's setting.
const std::string kDefaultFile =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<GradientLineFile>\r\n"
    "  <settings>\r\n"
    "    <height>380</height>\r\n"
    "    <width>5</width>\r\n"
    "    <direction>0</direction>\r\n"
    "    <g1s>404040FF</g1s>\r\n"
    "    <g1e>8B8B8BFF</g1e>\r\n"
    "    <g2s>5B5B5BFF</g2s>\r\n"
    "    <g2e>CACACAFF</g2e>\r\n"
    "    <percentage>0.5</percentage>\r\n"
    "    <gpos1>0</gpos1>\r\n"
    "    <gpos2>0</gpos2>\r\n"
    "    <MoreGradientsAt>" HUELOOM_WEBSITE_URL
    "</MoreGradientsAt>\r\n"
    "  </settings>\r\n"
    "</GradientLineFile>\r\n";

}  // namespace

TEST(GradLinePreset, DefaultBarWritesTheExampleFile) {
  TPresetXml document;
  WriteGradLinePreset(document, TBarSettings{});
  EXPECT_EQ(Written(document), kDefaultFile);
  // Saving the same settings again gives the same file.
  WriteGradLinePreset(document, TBarSettings{});
  // Holds because the writer clears the root's children first; otherwise the file would have two
  // "settings" elements.
  EXPECT_EQ(Written(document), kDefaultFile);
}

TEST(GradLinePreset, SavedFileIsWellFormedForXmllint) {
  const auto fileName = std::filesystem::temp_directory_path() / "hueloom_glp_xmllint.glp";
  TPresetXml document;
  TBarSettings settings;
  settings.split = 0.35f;
  // A colour and a split away from the defaults, so that xmllint sees more than the default file.
  settings.start1 = 0x0000FF;
  WriteGradLinePreset(document, settings);
  document.SaveToFile(fileName.string());
  // The quotes keep a temporary folder with spaces in its path as one argument. 2>&1 is needed
  // because popen reads standard output alone, while xmllint complains on standard error.
  const std::string command = "xmllint --noout '" + fileName.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  // The output is read to its end before pclose, so xmllint is not cut off while still writing,
  // and its complaints can go into the failure message.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // The status is 0 only when the command ran and found no fault. A shell that cannot find xmllint
  // also gives a non-zero status, which is why the message names the package.
  const int status = pclose(pipe);
  std::filesystem::remove(fileName);
  EXPECT_EQ(status, 0) << "xmllint (package libxml2-utils) said: " << output;
}

TEST(GradLinePreset, RoundTrip) {
  TBarSettings settings;
  settings.width = 700;
  settings.height = 33;
  settings.split = 0.35f;
  settings.splitDirection = bdVertical;
  settings.orientation1 = bdVertical;
  settings.orientation2 = bdHorizontal;
  settings.start1 = 0x0000FF;
  settings.end1 = 0x00FF00;
  settings.start2 = 0xFF0000;
  settings.end2 = 0x123456;
  TPresetXml document;
  WriteGradLinePreset(document, settings);
  const std::string text = Written(document);
  // The text is checked as well as the values read back: a mistake made alike in writer and
  // reader, such as red and blue swapped in both, would survive the round trip unseen.
  EXPECT_NE(text.find("<percentage>0.35</percentage>"), std::string::npos) << text;
  EXPECT_NE(text.find("<g1s>FF0000FF</g1s>"), std::string::npos) << text;
  // The low byte of 0x123456 is red, so the pairs come out in reverse, 56 34 12, followed by the
  // alpha FF.
  EXPECT_NE(text.find("<g2e>563412FF</g2e>"), std::string::npos) << text;
  const TBarSettings read = Read(text);
  EXPECT_EQ(read.width, 700);
  EXPECT_EQ(read.height, 33);
  // Exact equality is meant: 0.35f is written as "0.35", and that text must give the very same
  // float.
  EXPECT_EQ(read.split, 0.35f);
  EXPECT_EQ(read.splitDirection, bdVertical);
  EXPECT_EQ(read.orientation1, bdVertical);
  EXPECT_EQ(read.orientation2, bdHorizontal);
  EXPECT_EQ(read.start1, 0x0000FFu);
  EXPECT_EQ(read.end1, 0x00FF00u);
  EXPECT_EQ(read.start2, 0xFF0000u);
  EXPECT_EQ(read.end2, 0x123456u);
}

TEST(GradLinePreset, ColorTextsAndValuesAsTheFileGivesThem) {
  auto values = DefaultValues();
  values[0].second = "9999";
  values[1].second = "abc";
  values[2].second = "7";
  values[3].second = "ff0000ff";
  values[4].second = "#00ff00";
  values[5].second = "blue";
  values[6].second = "nonsense";
  values[7].second = "0,75";
  values[8].second = "4294967297";  // only the low 32 bits count
  const TBarSettings s = Read(PresetText(values));
  EXPECT_EQ(s.height, 9999);
  EXPECT_EQ(s.width, -1);
  EXPECT_EQ(s.splitDirection, 7);
  EXPECT_EQ(s.start1, 0x0000FFu);
  EXPECT_EQ(s.end1, 0x00FF00u);
  EXPECT_EQ(s.start2, 0xFF0000u);
  EXPECT_EQ(s.end2, 0u);
  EXPECT_EQ(s.split, 0.75f);
  EXPECT_EQ(s.orientation1, 1);
}

TEST(GradLinePreset, AnyRootNameOrderAndCaseFirstOfTwoWins) {
  auto values = DefaultValues();
  std::reverse(values.begin(), values.end());
  // After the reversal entry 0 is "gpos2", so this checks that an upper-case name is found.
  values[0].first = "GPOS2";
  // Together with the 380 from the defaults there are now three heights, 12 first, 380 in the
  // middle and 13 last; the first must win although its name is spelled "Height".
  values.insert(values.begin(), {"Height", "12"});
  values.push_back({"height", "13"});
  values.push_back({"unknown", "x"});
  const TBarSettings s = Read(PresetText(values, "Anything"));
  EXPECT_EQ(s.height, 12);
  EXPECT_EQ(s.width, 5);
}

// Spaces, tabs and line ends around a value do not count, as an editor that wraps values or a
// person who pads them expects; the "grey" spellings are the CSS colours.
TEST(GradLinePreset, ValuesAreReadWithoutThePaddingAround) {
  auto values = DefaultValues();
  values[0].second = " 7 ";
  values[1].second = "\r\n\t9\r\n";
  values[2].second = " 1\t";
  values[3].second = "\n grey \n";
  values[4].second = "darkgrey";
  values[5].second = "\tRebeccaPurple";
  values[6].second = " #F00 ";
  values[7].second = "\r\n0.25 ";
  values[8].second = " 1";
  values.push_back({"g1space", " oklab\r\n"});
  values.push_back({"g2easing", "\n steps(3, jump-none)\t"});
  values.push_back({"dither", " 1 "});
  TPresetXml document;
  document.LoadFromMemory(PresetText(values));
  TPresetNotices notices{"left over"};
  const TBarSettings s = ReadGradLinePreset(document, &notices);
  EXPECT_EQ(notices, TPresetNotices{});
  EXPECT_EQ(s.height, 7);
  EXPECT_EQ(s.width, 9);
  EXPECT_EQ(s.splitDirection, bdVertical);
  EXPECT_EQ(s.start1, TColor{0x808080});
  EXPECT_EQ(s.end1, TColor{0xA9A9A9});
  EXPECT_EQ(s.start2, TColor{0x993366});  // red in the low byte
  EXPECT_EQ(s.end2, TColor{0x0000FF});
  EXPECT_EQ(s.split, 0.25f);
  EXPECT_EQ(s.orientation1, bdVertical);
  EXPECT_EQ(s.mix1.space, TMixSpace::oklab);
  EXPECT_EQ(s.mix2.easing, TEasing::Steps(3, TStepPosition::jumpNone));
  EXPECT_TRUE(ReadGradLinePresetOptions(document).dither);
}

// A value the reader cannot read keeps its fallback (black, or -1: the size fields' lowest
// value, no selector item) and is told, in the order of the file's table; readable ones are not.
TEST(GradLinePreset, UnreadValuesAreTold) {
  auto values = DefaultValues();
  values[1].second = "abc";
  values[2].second = " 7.5 ";
  values[3].second = "nonsense";
  values[4].second = "";
  values[5].second = "abcdefgh";  // hex pairs, "gh" counting 0
  values[6].second = std::string(200, 'z');
  values[8].second = "-1";  // a number: none, but no notice
  values[9].second = "99999999999999999999";
  TPresetXml document;
  document.LoadFromMemory(PresetText(values));
  TPresetNotices notices;
  const TBarSettings s = FitToBarControls(ReadGradLinePreset(document, &notices), TBarSettings{});
  EXPECT_EQ(notices,
            (TPresetNotices{
                "<width> \"abc\" is no whole number; read as 1",
                "<direction> \"7.5\" is no whole number; read as none",
                "<g1s> \"nonsense\" is no color; read as black",
                "<g1e> \"\" is no color; read as black",
                "<g2s> \"abcdefgh\" is no color; read as #ABCDEF",
                "<g2e> \"" + std::string(80, 'z') + "...\" (200 bytes) is no color; read as black",
                "<gpos2> \"99999999999999999999\" is no whole number; read as none",
            }));
  EXPECT_EQ(s.width, 1);
  EXPECT_EQ(s.splitDirection, -1);
  EXPECT_EQ(s.start1, TColor{0});
  EXPECT_EQ(s.orientation2, -1);
  // Read without a list, the values are the same.
  EXPECT_EQ(FitToBarControls(ReadGradLinePreset(document), TBarSettings{}), s);

  // A part's line of stops gives its ends, so its start and end values go unread and untold.
  values.push_back({"g2stops", "red, 40%, blue"});
  document.LoadFromMemory(PresetText(values));
  notices.clear();
  const TBarSettings lined = ReadGradLinePreset(document, &notices);
  EXPECT_EQ(notices.size(), 5u);
  EXPECT_EQ(notices[3], "<g1e> \"\" is no color; read as black");
  EXPECT_EQ(notices[4], "<gpos2> \"99999999999999999999\" is no whole number; read as none");
  EXPECT_EQ(lined.start2, TColor{0x0000FF});
  EXPECT_EQ(lined.end2, TColor{0xFF0000});
  // Their elements are still required, as for a reader of two-colour parts.
  auto withoutEnd = DefaultValues();
  withoutEnd.erase(withoutEnd.begin() + 6);
  withoutEnd.push_back({"g2stops", "red, blue"});
  EXPECT_THROW(Read(PresetText(withoutEnd)), EPresetFormatError);
}

// A color the color fields take but a preset's reader does not is told with what it became.
TEST(GradLinePreset, CssColorsAPresetCannotHoldAreTold) {
  auto values = DefaultValues();
  values[3].second = "hsl(0 100% 50%)";
  values[4].second = "rgb(255, 0, 0)";  // a form both read alike
  TPresetXml document;
  document.LoadFromMemory(PresetText(values));
  TPresetNotices notices;
  const TBarSettings s = ReadGradLinePreset(document, &notices);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "<g1s> \"hsl(0 100% 50%)\" is no color a preset holds; read as black");
  EXPECT_EQ(s.start1, TColor{0});
  EXPECT_EQ(s.end1, TColor{0x0000FF});
}

TEST(GradLinePreset, SplitIsLimitedToItsRange) {
  struct Case {
    const char* text;
    // Text beyond either end is pulled to that end. "0.1e300" is far larger than a float can hold,
    // so it must be limited while still a double.
    float split;
  } cases[] = {{"1.5", 1}, {"-0.5", 0}, {"0.1e300", 1}, {"1", 1}, {"0", 0}};
  for (const Case& c : cases) {
    auto values = DefaultValues();
    values[7].second = c.text;
    EXPECT_EQ(Read(PresetText(values)).split, c.split) << c.text;
  }
}

// The number read is rounded as the field rounds that double, not after a trip through single
// precision: the floats nearest 0.995 and 0.045 lie above the halves, the doubles below.
TEST(GradLinePreset, SplitIsTheReadNumberRoundedToTwoDecimals) {
  struct Case {
    const char* text;
    // 0.125 is exact in binary, a true tie, and goes up to 0.13. The double nearest 0.355 lies
    // just below the half and gives 0.35, while the one nearest 0.005 lies just above and gives
    // 0.01.
    double split;
  } cases[] = {{"0.995", 0.99}, {"0.045", 0.04}, {"0,995", 0.99},  {"0.125", 0.13},
               {"0.355", 0.35}, {"0.005", 0.01}, {"0.0049999", 0}, {"0.99", 0.99}};
  for (const Case& c : cases) {
    auto values = DefaultValues();
    values[7].second = c.text;
    const TBarSettings read = Read(PresetText(values));
    EXPECT_EQ(read.split, static_cast<float>(c.split)) << c.text;
    // Fitting the bar to the controls must not move a split that was already rounded on reading,
    // or opening a preset would show another number than the reader gave.
    EXPECT_EQ(FitToBarControls(read, TBarSettings{}).split, static_cast<float>(c.split)) << c.text;
  }
}

TEST(GradLinePreset, MissingOrBadValuesAreNamed) {
  EXPECT_THROW(
      {
        try {
          Read("<GradientLineFile><Settingz/></GradientLineFile>");
        } catch (const EPresetFormatError& e) {
          EXPECT_STREQ(e.what(), "Invalid preset: the file has no \"settings\" element");
          throw;
        }
      },
      EPresetFormatError);
  for (std::size_t missing = 0; missing < 10; ++missing) {
    auto values = DefaultValues();
    const std::string name = values[missing].first;
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(missing));
    try {
      Read(PresetText(values));
      ADD_FAILURE() << name << " was not missed";
    } catch (const EPresetFormatError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Invalid preset: the \"settings\" element has no \"" + name + "\" value");
    }
  }
  // A percentage that is no number: what the value takes, not how a conversion failed.
  for (const char* text : {"half", "NaN", ""}) {
    auto values = DefaultValues();
    values[7].second = text;
    try {
      Read(PresetText(values));
      ADD_FAILURE() << "a percentage of \"" << text << "\" was read";
    } catch (const EPresetFormatError& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid preset: the \"percentage\" value \"" +
                                           std::string(text) +
                                           "\" is not a number (the split from 0 to 1, such as "
                                           "0.35 or 0,35)");
    }
  }
}

// A value of megabytes is quoted cut, so that the message stays a line.
TEST(GradLinePreset, MessagesQuoteAHugeValueCut) {
  const std::string huge(10'000'000, 'x');
  const std::string quoted = "\"" + std::string(80, 'x') + "...\" (10000000 bytes)";
  struct Case {
    const char* name;
    std::string message;
  } cases[] = {
      {"g1easing", "Invalid preset: the \"g1easing\" value " + quoted + " is not an easing"},
      {"g2space", "Invalid preset: the \"g2space\" value " + quoted + " is not a color space"},
      {"percentage", "Invalid preset: the \"percentage\" value " + quoted + " is not a number"},
      {"g1stops", "Invalid preset: the \"g1stops\" value " + quoted +
                      " is not a color stop list: a color "
                      "stop expected at column 1"},
  };
  for (const Case& c : cases) {
    auto values = DefaultValues();
    if (c.name == std::string("percentage"))
      values[7].second = huge;
    else
      values.push_back({c.name, huge});
    try {
      Read(PresetText(values));
      ADD_FAILURE() << c.name << " was read";
    } catch (const EPresetFormatError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message.substr(0, 300);
      EXPECT_LT(message.size(), 600u) << c.name;
    }
  }
}

// A save after an open keeps the file's prolog and the root's attributes and prefix.
TEST(GradLinePreset, SaveKeepsWhatTheOpenedFileHadAroundTheSettings) {
  TPresetXml document;
  // The preset is nested one level too deep on purpose: the root GLF has a child
  // "GradientLineFile" but no "settings" of its own. Writing must replace that child entirely and
  // rename the root.
  document.LoadFromMemory("<?xml version='1.0' encoding='UTF-8'?><!--mine--><GLF kind='bar'>" +
                          PresetText(DefaultValues()) + "</GLF>");
  WriteGradLinePreset(document, TBarSettings{});
  const std::string text = Written(document);
  // The cut ends where "settings" begins, leaving the prolog, the comment and the root's start
  // tag. The encoding and the attribute survive, while single quotes come out as double ones.
  EXPECT_EQ(text.substr(0, text.find("  <settings>")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--mine-->\r\n"
            "<GradientLineFile kind=\"bar\">\r\n");
}

// The image choices follow the ten settings and are written only when on.
TEST(GradLinePreset, ImageChoicesAreWrittenAfterTheSettingsWhenOn) {
  const std::string moreAt = "    <MoreGradientsAt>" HUELOOM_WEBSITE_URL "</MoreGradientsAt>\r\n";
  const std::string ditherLine = "    <dither>1</dither>\r\n";
  const std::string depthLine = "    <bitdepth>16</bitdepth>\r\n";
  const struct {
    TBarImageOptions options;
    std::string added;
  } cases[] = {{{false, false}, ""},
               {{true, false}, ditherLine},
               {{false, true}, depthLine},
               {{true, true}, ditherLine + depthLine}};
  for (const auto& c : cases) {
    TPresetXml document;
    WriteGradLinePreset(document, TBarSettings{}, c.options);
    std::string expected = kDefaultFile;
    // The choices belong directly after MoreGradientsAt, still inside "settings", and dithering
    // comes before the depth.
    expected.insert(expected.find(moreAt) + moreAt.size(), c.added);
    const std::string text = Written(document);
    EXPECT_EQ(text, expected);
    TPresetXml read;
    read.LoadFromMemory(text);
    EXPECT_EQ(ReadGradLinePresetOptions(read), c.options) << text;
    // Elements that this reader does not ask for must not disturb the ten it does.
    EXPECT_EQ(ReadGradLinePreset(read), TBarSettings{}) << "the ten settings read as before";
  }
}

// A preset of an earlier version has neither element; only the written values turn a choice on.
TEST(GradLinePreset, ImageChoicesAreOnOnlyForTheirWrittenValue) {
  const struct {
    std::vector<std::pair<std::string, std::string>> added;
    TBarImageOptions options;
    TPresetNotices notices;  // a value that is neither on nor off is off, and told
  } cases[] = {
      {{}, {false, false}, {}},
      {{{"dither", "1"}}, {true, false}, {}},
      {{{"DITHER", " 1 "}, {"BitDepth", "16"}}, {true, true}, {}},
      {{{"dither", "0"}, {"bitdepth", "8"}}, {false, false}, {}},
      {{{"dither", "yes"}, {"bitdepth", "abc"}},
       {false, false},
       {"<dither> \"yes\" is no dither setting (0 or 1); read as off",
        "<bitdepth> \"abc\" is no bit depth (8 or 16); read as 8"}},
      {{{"dither", "2"}, {"bitdepth", "-1"}},
       {false, false},
       {"<dither> \"2\" is no dither setting (0 or 1); read as off",
        "<bitdepth> \"-1\" is no bit depth (8 or 16); read as 8"}},
      {{{"dither", ""}, {"bitdepth", "1"}},
       {false, false},
       {"<dither> \"\" is no dither setting (0 or 1); read as off",
        "<bitdepth> \"1\" is no bit depth (8 or 16); read as 8"}},
      {{{"dither", "0"}, {"dither", "1"}}, {false, false}, {}},  // the first of two wins
  };
  for (const auto& c : cases) {
    auto values = DefaultValues();
    values.insert(values.end(), c.added.begin(), c.added.end());
    TPresetXml document;
    document.LoadFromMemory(PresetText(values));
    EXPECT_EQ(ReadGradLinePresetOptions(document), c.options) << PresetText(values);
    TPresetNotices notices;
    ReadGradLinePreset(document, &notices);
    EXPECT_EQ(notices, c.notices) << PresetText(values);
  }
  TPresetXml noSettings;
  noSettings.LoadFromMemory("<GradientLineFile/>");
  EXPECT_EQ(ReadGradLinePresetOptions(noSettings), TBarImageOptions{});
}

namespace {

// The lines a bar's mixes add to the default file, after its last line inside "settings".
std::string WithAddedLines(const std::string& added) {
  const std::string moreAt = "    <MoreGradientsAt>" HUELOOM_WEBSITE_URL "</MoreGradientsAt>\r\n";
  std::string expected = kDefaultFile;
  // The new lines go right behind the address line, which must therefore stay the last one in
  // kDefaultFile's "settings".
  expected.insert(expected.find(moreAt) + moreAt.size(), added);
  return expected;
}

// Indent and line end match the writer's output for a child of "settings"; the value is not
// escaped.
std::string Line(const std::string& name, const std::string& value) {
  return "    <" + name + ">" + value + "</" + name + ">\r\n";
}

std::string Described(const TPartMix& mix) {
  return MixSpaceText(mix.space) + " " + EasingText(mix.easing);
}

}  // namespace

// Every space on either part is written under its own name, the engine's gamma ramp not at all,
// and reads back as the same space.
TEST(GradLinePreset, EverySpaceComesBack) {
  // Relies on the enumerators running from 0 to kMixSpaceCount - 1 without gaps, so a space added
  // inside that count is tested without a change here.
  for (int index = 0; index < kMixSpaceCount; ++index) {
    const auto space = static_cast<TMixSpace>(index);
    const std::string text = space == TMixSpace::gamma ? "" : MixSpaceText(space);
    // The digit in the element name also picks the mix to set, '1' for mix1 and otherwise mix2, so
    // the expected name and the changed part cannot drift apart.
    for (const char* part : {"g1space", "g2space"}) {
      TBarSettings settings;
      (part[1] == '1' ? settings.mix1 : settings.mix2).space = space;
      TPresetXml document;
      WriteGradLinePreset(document, settings);
      const std::string written = Written(document);
      EXPECT_EQ(written, WithAddedLines(text.empty() ? "" : Line(part, text))) << part << text;
      // The whole bar is compared, which also shows that the other part kept its default mix.
      EXPECT_EQ(Read(written), settings) << written;
    }
  }
}

// The texts keep what was chosen, not just the shape of the curve. A jump-end position is left
// out, giving "steps(60)", but "end" stays written as "steps(5, end)". One third needs sixteen
// digits so that the same double comes back.
TEST(GradLinePreset, EveryEasingComesBack) {
  const struct {
    TEasing easing;
    std::string text;  // empty: the default, not written
  } cases[] = {
      {TEasing{}, ""},
      {TEasing{TEasingKind::ease}, "ease"},
      {TEasing{TEasingKind::easeIn}, "ease-in"},
      {TEasing{TEasingKind::easeOut}, "ease-out"},
      {TEasing{TEasingKind::easeInOut}, "ease-in-out"},
      {TEasing::CubicBezier(0.1, -2, 0.9, 3.5), "cubic-bezier(0.1, -2, 0.9, 3.5)"},
      {TEasing::CubicBezier(0, 0, 1, 1), "cubic-bezier(0, 0, 1, 1)"},  // linear's curve, kept
      {TEasing::CubicBezier(1.0 / 3, 0.7, 2.0 / 3, 0.3),
       "cubic-bezier(0.3333333333333333, 0.7, 0.6666666666666666, 0.3)"},
      {TEasing::Steps(1), "steps(1)"},
      {TEasing::Steps(60, TStepPosition::jumpEnd), "steps(60)"},
      {TEasing::Steps(5, TStepPosition::jumpStart), "steps(5, jump-start)"},
      {TEasing::Steps(2, TStepPosition::jumpNone), "steps(2, jump-none)"},
      {TEasing::Steps(5, TStepPosition::jumpBoth), "steps(5, jump-both)"},
      {TEasing::Steps(5, TStepPosition::start), "steps(5, start)"},
      {TEasing::Steps(5, TStepPosition::end), "steps(5, end)"},
  };
  for (const auto& c : cases) {
    for (const char* part : {"g1easing", "g2easing"}) {
      TBarSettings settings;
      (part[1] == '1' ? settings.mix1 : settings.mix2).easing = c.easing;
      TPresetXml document;
      WriteGradLinePreset(document, settings);
      const std::string written = Written(document);
      EXPECT_EQ(written, WithAddedLines(c.text.empty() ? "" : Line(part, c.text))) << c.text;
      const TBarSettings read = Read(written);
      EXPECT_EQ(read.mix1, settings.mix1) << written;
      EXPECT_EQ(read.mix2, settings.mix2) << written;
    }
  }
}

// The mixes follow the image choices, primary before secondary, space before easing.
TEST(GradLinePreset, MixesAreWrittenLast) {
  TBarSettings settings;
  settings.mix1 = {TMixSpace::oklch, TEasing{TEasingKind::easeInOut}};
  // Each part gets its own space and easing, so a swap between the parts or between the halves
  // would show in the text.
  settings.mix2 = {TMixSpace::srgbLinear, TEasing::Steps(5, TStepPosition::jumpNone)};
  TPresetXml document;
  WriteGradLinePreset(document, settings, {true, true});
  const std::string written = Written(document);
  EXPECT_EQ(written,
            WithAddedLines(Line("dither", "1") + Line("bitdepth", "16") + Line("g1space", "oklch") +
                           Line("g1easing", "ease-in-out") + Line("g2space", "srgb-linear") +
                           Line("g2easing", "steps(5, jump-none)")));
  EXPECT_EQ(Read(written), settings);
}

// A missing half of a mix is the default one, whatever the other elements hold; element names
// go by any case and the first of two wins, as for the ten settings.
TEST(GradLinePreset, MissingMixElementsAreTheDefault) {
  const struct {
    std::vector<std::pair<std::string, std::string>> added;
    // What the reader must give for each part; {} stands for the default mix, so a row shows at
    // once which halves its elements change.
    TPartMix mix1, mix2;
  } cases[] = {
      {{}, {}, {}},
      {{{"g2easing", "ease-out"}}, {}, {TMixSpace::gamma, TEasing{TEasingKind::easeOut}}},
      {{{"G1Space", "oklab"}}, {TMixSpace::oklab, {}}, {}},
      {{{"g1space", "srgb"}, {"g1space", "oklab"}, {"g2easing", " steps(3, start) "}},
       {TMixSpace::srgb, {}},
       {TMixSpace::gamma, TEasing::Steps(3, TStepPosition::start)}},
      {{{"g2space", "oklch-longer"}, {"dither", "1"}}, {}, {TMixSpace::oklchLonger, {}}},
  };
  for (const auto& c : cases) {
    auto values = DefaultValues();
    values.insert(values.end(), c.added.begin(), c.added.end());
    // The easing with spaces around it, " steps(3, start) ", must read like the bare text, and an
    // "oklab" after a first "srgb" must be ignored.
    const TBarSettings read = Read(PresetText(values));
    EXPECT_EQ(read.mix1, c.mix1) << PresetText(values) << ": " << Described(read.mix1);
    EXPECT_EQ(read.mix2, c.mix2) << PresetText(values) << ": " << Described(read.mix2);
  }
}

// A space or an easing the bar cannot draw is refused, naming the element, its value and what
// would do, so that the open changes nothing.
TEST(GradLinePreset, UnknownSpaceOrEasingIsRefused) {
  const std::string spaces = " is not a color space (" + MixSpaceChoices() + ")";
  const std::string easings = " is not an easing (" + EasingChoices() + ")";
  const struct {
    const char* name;
    std::string value;
    std::string message;
  } cases[] = {
      {"g1space", "okhsl", "the \"g1space\" value \"okhsl\"" + spaces},
      {"g2space", "", "the \"g2space\" value \"\"" + spaces},
      {"G1SPACE", "gamma2", "the \"g1space\" value \"gamma2\"" + spaces},
      {"g1easing", "bounce", "the \"g1easing\" value \"bounce\"" + easings},
      {"g2easing", "steps(1, jump-none)",
       "the \"g2easing\" value \"steps(1, jump-none)\"" + easings},
      {"g2easing", "steps(61)", "the \"g2easing\" value \"steps(61)\"" + easings},
      {"g1easing", "steps(0)", "the \"g1easing\" value \"steps(0)\"" + easings},
      {"g1easing", "steps(4, middle)", "the \"g1easing\" value \"steps(4, middle)\"" + easings},
      {"g1easing", "cubic-bezier(1.5, 0, 1, 1)",
       "the \"g1easing\" value \"cubic-bezier(1.5, 0, 1, 1)\"" + easings},
      {"g2easing", "cubic-bezier(0, 0, 1)",
       "the \"g2easing\" value \"cubic-bezier(0, 0, 1)\"" + easings},
  };
  for (const auto& c : cases) {
    auto values = DefaultValues();
    values.push_back({c.name, c.value});
    try {
      Read(PresetText(values));
      ADD_FAILURE() << c.name << " \"" << c.value << "\" was read";
    } catch (const EPresetFormatError& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid preset: " + c.message);
    }
  }
}

TEST(PresetBaseName, DropsTheFolderAndTheExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/me/header.glp", "header"},
      {"Header.GLP", "Header"},
      {"a.b/site.v2.glp", "site.v2"},  // only the last ".glp" goes, never a folder's dot
      {"notes.xml", "notes.xml"},      // another extension is part of the name
      {"glp", "glp"},                  // too short to hold the extension
      {"/home/me/.glp", "bar"},        // nothing left: the unnamed bar's name
      {"", "bar"},
  };
  // The file name is printed on failure, since several rows expect the same "bar".
  for (const auto& [fileName, name] : cases) EXPECT_EQ(PresetBaseName(fileName), name) << fileName;
}

namespace {

// A bar whose parts are the lines given, each as a stop list ("" for the default part).
TBarSettings WithLines(const std::string& primary, const std::string& secondary) {
  TBarSettings settings;
  const auto put = [](const std::string& text, TColor& start, TColor& end, TPartStops& stops) {
    if (text.empty()) return;
    const TSplitLine split = SplitStopLine(ReadStopList(text));
    start = split.start;
    end = split.end;
    stops = split.stops;
  };
  put(primary, settings.start1, settings.end1, settings.stops1);
  put(secondary, settings.start2, settings.end2, settings.stops2);
  return settings;
}

// The file without the named element: what a reader that does not know it sees.
std::string Without(std::string text, const std::string& name) {
  const std::size_t open = text.find("    <" + name + ">");
  if (open == std::string::npos) return text;
  return text.erase(open, text.find("\r\n", open) + 2 - open);
}

}  // namespace

// A part of many stops keeps its whole line after the mixes, as WriteStopList writes it, and
// reads back to the same part; a default part writes nothing, and "g1s"/"g1e" ("g2s"/"g2e")
// hold the line's ends, so that a reader of two-colour parts opens the file as those two colours.
TEST(GradLinePreset, PartsOfManyStopsComeBack) {
  const struct {
    std::string primary, secondary;  // stop lists; "" is the default part
    std::string added;               // the lines after the mixes, "g1stops" first
  } cases[] = {
      {"#1E3C72, #2A5298 35%, 60%, #FFFFFF", "",
       Line("g1stops", "#1E3C72, #2A5298 35%, 60%, #FFFFFF")},
      {"", "red, ease-in, blue 50%, steps(4), gold",
       Line("g2stops", "#FF0000, ease-in, #0000FF 50%, steps(4), #FFD700")},
      // Two stops that are not the default: a hint, or ends away from 0 and 100 %.
      {"black, 30%, white", "black 10%, white 90%",
       Line("g1stops", "#000000, 30%, #FFFFFF") + Line("g2stops", "#000000 10%, #FFFFFF 90%")},
      {"#102030, linear, #405060", "", Line("g1stops", "#102030, linear, #405060")},
      // Any CSS colour inside; a hard change where two stops share a place.
      {"#000000, oklch(70% 0.1 200 / 0.5) 20%, red 20% 40%, cubic-bezier(0.1, -2, 0.9, 3.5), "
       "#FFFFFF",
       "#112233, #445566 50%, 75%, #778899",
       Line("g1stops",
            "#000000, oklch(0.7 0.1 200 / 0.5) 20%, #FF0000 20%, #FF0000 40%, "
            "cubic-bezier(0.1, -2, 0.9, 3.5), #FFFFFF") +
           Line("g2stops", "#112233, #445566 50%, 75%, #778899")},
  };
  for (const auto& c : cases) {
    TBarSettings settings = WithLines(c.primary, c.secondary);
    settings.mix1.space = TMixSpace::oklch;
    TPresetXml document;
    WriteGradLinePreset(document, settings);
    const std::string written = Written(document);
    std::string expected = WithAddedLines(Line("g1space", "oklch") + c.added);
    for (const auto& [name, color] : {std::pair{"g1s", settings.start1},
                                      {"g1e", settings.end1},
                                      {"g2s", settings.start2},
                                      {"g2e", settings.end2}}) {
      const std::string open = "<" + std::string(name) + ">";
      const std::size_t at = expected.find(open) + open.size();
      expected.replace(at, 8, PixelToColorText(ColorToPixel(color)));
    }
    EXPECT_EQ(written, expected) << c.primary << " | " << c.secondary;
    EXPECT_EQ(Read(written), settings) << written;

    // An older reader skips the lines: each part is its first and last colours.
    TBarSettings older = settings;
    older.stops1 = older.stops2 = TPartStops{};
    EXPECT_EQ(Read(Without(Without(written, "g1stops"), "g2stops")), older) << written;
  }
}

// The line is the whole part: its ends win over "g1s" and "g1e", taken as the bar shows them (a
// translucent end over white); the padding around it does not count, and a line of the
// default's two stops is the default part.
TEST(GradLinePreset, TheLineOfStopsIsTheWholePart) {
  const struct {
    std::string stops;
    TColor start, end;
    bool plain;
  } cases[] = {
      {"blue, lime 30%, red", 0xFF0000, 0x0000FF, false},
      {"\r\n  rgb(0 0 0 / 50%), 40%, white \t", 0x808080, 0xFFFFFF, false},
      {"#123456 0%, #654321 100%", 0x563412, 0x214365, true},
  };
  for (const auto& c : cases) {
    auto values = DefaultValues();
    values.push_back({"G1Stops", c.stops});
    values.push_back({"g1stops", "nonsense, ignored"});  // the first of two wins
    const TBarSettings read = Read(PresetText(values));
    EXPECT_EQ(read.start1, c.start) << c.stops;
    EXPECT_EQ(read.end1, c.end) << c.stops;
    EXPECT_EQ(read.stops1.IsPlain(), c.plain) << c.stops;
    EXPECT_TRUE(read.stops2.IsPlain());
    EXPECT_EQ(read.start2, 0x5B5B5Bu);
  }
}

// A list that is no line of stops is refused naming the element, the value (without its padding,
// where the column counts), the column and what was expected there, so that the open changes
// nothing; so is one outside the limits of a part.
TEST(GradLinePreset, BadLinesOfStopsAreRefused) {
  const struct {
    const char* name;
    std::string value;
    std::string message;  // after "Invalid preset: the "NAME" value "
  } cases[] = {
      {"g1stops", "red, , blue",
       "\"red, , blue\" is not a color stop list: a color stop expected "
       "at column 6"},
      {"g2stops", "  red blue",
       "\"red blue\" is not a color stop list: a position, \",\" or the "
       "end expected at column 5"},
      {"g1stops", "red",
       "\"red\" is not a color stop list: 2 to 64 color stops expected, not 1 "
       "at column 1"},
      {"g2stops", "", "\"\" is not a color stop list: a color stop expected at column 1"},
      {"g1stops", "red, blue 120%",
       "\"red, blue 120%\" is not a color stop list: a position from 0% to 100% expected at "
       "column 11"},
      {"g1stops", "red -5%, blue",
       "\"red -5%, blue\" is not a color stop list: a position from 0% to 100% expected at "
       "column 5"},
      {"g2stops", "red, ease-in, 50%, blue",
       "\"red, ease-in, 50%, blue\" is not a color stop list: a color stop expected at column 15"},
      {"g1stops", "red, blue, ease",
       "\"red, blue, ease\" is not a color stop list: a color stop after the hint expected at "
       "column 16"},
  };
  for (const auto& c : cases) {
    auto values = DefaultValues();
    values.push_back({c.name, c.value});
    try {
      Read(PresetText(values));
      ADD_FAILURE() << c.name << " \"" << c.value << "\" was read";
    } catch (const EPresetFormatError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Invalid preset: the \"" + std::string(c.name) + "\" value " + c.message);
    }
  }
  // 65 stops, one more than a part holds.
  std::string many = "red";
  for (int i = 1; i < 65; ++i) many += ", blue";
  auto values = DefaultValues();
  values.push_back({"g1stops", many});
  try {
    Read(PresetText(values));
    ADD_FAILURE() << "65 stops were read";
  } catch (const EPresetFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("2 to 64 color stops expected, not 65 at column 1"),
              std::string::npos)
        << e.what();
  }
}
