/*
 * Runs the command-line parser on argument lists and compares what it returns, or the text of the
 * EUsageError it throws, with expectations written as tables. Accepted command lines are checked
 * field by field on the returned TCliOptions. Refused ones mostly go through one shared helper
 * that looks for a fragment of the message, and where the exact wording matters the whole text is
 * compared. The tests cover the bar first, with the button and single-value parsing among them,
 * and then the CSS gradient mode, which reuses the same case types. Argument lists leave out the
 * program name, and each parse starts from its own list, so the tests can run in any order.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Outputs are compared as whole vectors, so a row fixes the kind, the exact spelling of the name
// and the order. A name keeps its case even though its extension is matched without regard to
// case.
struct TOutputCase {
  Args arguments;
  std::vector<TOutputFile> outputs;
};

TEST(ParseCommandLine, ChoosesEachOutputByExtensionOrOption) {
  using K = TOutputKind;
  // The dot in "a/b.c/BAR.JPEG" belongs to a directory and must not start the extension. Outputs
  // named by options and plain file names share one list in the order of the arguments, as
  // "--codes c.png b.bmp" shows, and an option's value may follow "=" or stand as the next
  // argument.
  const TOutputCase cases[] = {
      {{"bar.png"}, {{K::Image, "bar.png"}}},
      {{"a/b.c/BAR.JPEG"}, {{K::Image, "a/b.c/BAR.JPEG"}}},
      {{"x.ppm", "x.css", "x.html", "x.glp"},
       {{K::Image, "x.ppm"}, {K::CssFile, "x.css"}, {K::HtmlPage, "x.html"}, {K::Preset, "x.glp"}}},
      {{"--snippet", "s.html", "--codes=c.txt", "--modern-css", "m.css"},
       {{K::Snippet, "s.html"}, {K::ColorCodes, "c.txt"}, {K::ModernCss, "m.css"}}},
      // A snippet or codes file keeps its option's kind whatever its extension says.
      {{"--codes", "c.png", "b.bmp"}, {{K::ColorCodes, "c.png"}, {K::Image, "b.bmp"}}},
      // The design tokens' double extension, in any case, before ".json" counts.
      {{"x.svg", "X.SVG", "x.tokens.json", "a.json/X.Tokens.JSON"},
       {{K::Svg, "x.svg"},
        {K::Svg, "X.SVG"},
        {K::DesignTokens, "x.tokens.json"},
        {K::DesignTokens, "a.json/X.Tokens.JSON"}}},
  };
  // The first argument labels a failing row, so a row here needs at least one argument.
  for (const TOutputCase& c : cases) {
    const TCliOptions options = ParseCommandLine(c.arguments);
    EXPECT_EQ(options.command, TCliCommand::RenderBar) << c.arguments[0];
    EXPECT_EQ(options.outputs, c.outputs) << c.arguments[0];
  }
}

// The values sit on the edges of their ranges: 500 is the largest width and 1 the smallest height,
// 0 the smallest radius and 100 the largest border. A limit that moves inwards by one therefore
// fails here, while the refusing tests below hold the first values outside.
TEST(ParseCommandLine, ReadsTheButtonOptions) {
  const TCliOptions options =
      ParseCommandLine({"--button", "--size", "500x1", "--radius=0", "--border", "100", "--frame",
                        "#FF8000", "--fill", "none", "--square", "--viewport", "000000", "b.png"});
  // Stops the test here on a wrong command, as the button fields below would then say nothing
  // useful.
  ASSERT_EQ(options.command, TCliCommand::RenderButton);
  const TButtonOptions& b = options.button;
  EXPECT_EQ(options.width, 500);
  EXPECT_EQ(options.height, 1);
  EXPECT_EQ(b.radius, 0);
  EXPECT_EQ(b.border, 100);
  // #FF8000 has red FF, green 80 and blue 00. With red lowest that is 0x00 for blue, 0x80 for
  // green and 0xFF for red, hence 0x0080FF.
  EXPECT_EQ(b.frameColor, TColor{0x0080FF});  // red in the low byte
  // The word "none" sets a flag of its own instead of a colour, so a transparent fill can be told
  // from a --fill that was not given.
  EXPECT_TRUE(b.transparentFill);
  EXPECT_TRUE(b.square);
  EXPECT_EQ(b.viewportColor, TColor{0});
  // The colour form of --fill needs a command line of its own. 102030 has red 0x10, which goes to
  // the low byte, giving 0x302010.
  EXPECT_EQ(ParseCommandLine({"--button", "--fill", "102030", "b.bmp"}).button.fillColor,
            TColor{0x302010});
}

TEST(ParseCommandLine, HelpAndVersionWinOverEverythingBefore) {
  EXPECT_EQ(ParseCommandLine({"--help"}).command, TCliCommand::Help);
  // "x.gif" alone would be refused for its unknown extension. The later --version still wins, so
  // output names must not be judged until the arguments after them have been looked at.
  EXPECT_EQ(ParseCommandLine({"x.gif", "--version"}).command, TCliCommand::Version);
}

// The message is a fragment that must occur in the error's text, so a row can give just the part
// it is about.
struct TUsageCase {
  Args arguments;
  const char* message;
};

// Each row's arguments are refused with a usage error whose text contains the row's message.
template <std::size_t N>
void ExpectEachRefused(const TUsageCase (&cases)[N]) {
  // The array is taken by reference so that its length is deduced and a new row needs no count. A
  // row that is wrongly accepted records a failure and the loop goes on, but an exception of
  // another type leaves the loop and fails the test with the later rows unchecked.
  for (const TUsageCase& c : cases) {
    try {
      ParseCommandLine(c.arguments);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const EUsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << error.what() << " lacks " << c.message;
    }
  }
}

TEST(ParseCommandLine, RefusesBadUsageWithAMessageThatSaysWhy) {
  // Some rows look alike but test different rules. "bar.json" fails because ".json" counts only as
  // part of ".tokens.json", and "bar.tokens.json.bak" because the last extension decides. In
  // "0x50" the x separates width 0 from height 50, so the width is refused and it is not read as a
  // hexadecimal number. "-1" after --radius is taken as its value and fails on the range, not as
  // an unknown option. "FFF" is refused for --frame, although --contrast accepts the short form.
  const TUsageCase cases[] = {
      {{}, "no output file given"},
      {{"-p", "x.glp"}, "no output file given"},
      {{"--frobnicate", "b.png"}, "unknown option \"--frobnicate\""},
      {{"bar.gif"}, "unknown extension \".gif\" of \"bar.gif\""},
      {{"bar.json"}, "unknown extension \".json\" of \"bar.json\""},
      {{"bar.tokens.json.bak"}, "unknown extension \".bak\""},
      {{"--button", "b.svg"}, "unknown extension \".svg\""},
      {{"--button", "b.tokens.json"}, "unknown extension \".tokens.json\""},
      {{"dir.d/bar"}, "\"dir.d/bar\" has no extension"},
      {{"-p"}, "-p needs a value"},
      {{"--button"}, "--button needs an output file"},
      {{"--button", "b.css"}, "unknown extension \".css\""},
      {{"--button", "--codes", "c.txt", "b.png"}, "only as an image"},
      {{"--button", "-p", "x.glp", "b.png"}, "-p cannot be used with --button"},
      {{"--radius", "3", "b.png"}, "button options need --button"},
      {{"--button", "--size", "0x50", "b.png"}, "--size needs a whole number from 1 to 500"},
      {{"--button", "--size", "501x50", "b.png"}, "from 1 to 500, not \"501\""},
      {{"--button", "--size", "128", "b.png"}, "--size needs WxH"},
      {{"--button", "--radius", "201", "b.png"}, "--radius needs a whole number from 0 to 200"},
      {{"--button", "--radius", "-1", "b.png"}, "from 0 to 200"},
      {{"--button", "--border", "101", "b.png"}, "--border needs a whole number from 0 to 100"},
      {{"--button", "--border", "4px", "b.png"}, "not \"4px\""},
      {{"--button", "--frame", "FFF", "b.png"}, "--frame needs a color as RRGGBB"},
      {{"--button", "--fill", "GG0000", "b.png"}, "--fill needs a color as RRGGBB"},
      {{"--button", "--square=yes", "b.png"}, "--square takes no value"},
  };
  ExpectEachRefused(cases);
}

// Each option of the button, given on its own without --button, is refused: every option
// the button mode reads, in both forms of --fill. (--size is the bar's size without --button.)
TEST(ParseCommandLine, RefusesEveryButtonOptionWithoutButton) {
  // A new button option belongs in this list too, with a value that is valid, because the second
  // half of the loop expects the same arguments to be accepted once --button is there.
  const Args cases[] = {
      {"--radius", "3"},  {"--border", "1"}, {"--frame", "000000"},    {"--fill", "000000"},
      {"--fill", "none"}, {"--square"},      {"--viewport", "000000"},
  };
  // The row is copied, not referenced, because the loop adds an output and then --button to it.
  for (Args arguments : cases) {
    // Kept as a copy of its own, since the insertion at the front below moves the option away from
    // index 0.
    const std::string option = arguments[0];
    // With an output present, a refusal cannot be due to the missing output file.
    arguments.push_back("b.png");
    try {
      ParseCommandLine(arguments);
      ADD_FAILURE() << option << " accepted";
    } catch (const EUsageError& error) {
      // The whole text is compared: the message is the same for all these options and does not
      // name the one that was given.
      EXPECT_STREQ(error.what(), "button options need --button") << option;
    }
    // The same arguments pass once --button stands in front, which shows that the refusal above
    // came from its absence and not from a bad value.
    arguments.insert(arguments.begin(), "--button");
    EXPECT_NO_THROW(ParseCommandLine(arguments)) << option;
  }
}

// "--" ends the options: every later argument is an output, even one that looks like an option.
TEST(ParseCommandLine, DoubleDashEndsTheOptions) {
  using K = TOutputKind;
  // In the last row the first "--" is the value of --codes and so names a file called "--". Only
  // the second one ends the options, after which "--help.png" is an image and not a request for
  // help. An option that needs a value takes the next argument whatever it looks like.
  const TOutputCase cases[] = {
      {{"--", "-dash.png"}, {{K::Image, "-dash.png"}}},
      {{"a.css", "--", "--x.html", "-p.glp"},
       {{K::CssFile, "a.css"}, {K::HtmlPage, "--x.html"}, {K::Preset, "-p.glp"}}},
      {{"--codes", "--", "--", "--help.png"}, {{K::ColorCodes, "--"}, {K::Image, "--help.png"}}},
  };
  for (const TOutputCase& c : cases) {
    const TCliOptions options = ParseCommandLine(c.arguments);
    // Labelled by the last argument, because the first one is "--" or an option in some rows and
    // tells less.
    EXPECT_EQ(options.command, TCliCommand::RenderBar) << c.arguments.back();
    EXPECT_EQ(options.outputs, c.outputs) << c.arguments.back();
  }
  // Options read before "--" keep their effect: the output after it is still judged as the
  // button's, and --square stays set.
  const TCliOptions button = ParseCommandLine({"--button", "--square", "--", "-b.bmp"});
  EXPECT_EQ(button.command, TCliCommand::RenderButton);
  EXPECT_EQ(button.outputs, (std::vector<TOutputFile>{{K::Image, "-b.bmp"}}));
  EXPECT_TRUE(button.button.square);
  // After "--" an option is a file name, here one without an extension.
  EXPECT_THROW(ParseCommandLine({"a.png", "--", "--help"}), EUsageError);
  // Only the bare "--" ends the options. With "=x" attached it is refused, although a valid output
  // follows.
  EXPECT_THROW(ParseCommandLine({"--=x", "a.png"}), EUsageError);
}

// One long command line sets nearly every bar option, so options that disturb each other would
// show. Words are given in mixed case, and --split uses the "=" form.
TEST(ParseCommandLine, ReadsTheBarOptions) {
  const TCliOptions o = ParseCommandLine({"--size",
                                          "800x60",
                                          "--split=0.35",
                                          "--direction",
                                          "Vertical",
                                          "--primary",
                                          "#1E3C72,rgb(42, 82, 152)",
                                          "--secondary",
                                          "red,00FF0080",
                                          "--primary-orientation",
                                          "vertical",
                                          "--secondary-orientation",
                                          "HORIZONTAL",
                                          "--dither",
                                          "--depth",
                                          "16",
                                          "--contrast",
                                          "white",
                                          "--contrast",
                                          "#000",
                                          "--min-contrast",
                                          "4.5",
                                          "bar.png"});
  EXPECT_EQ(o.command, TCliCommand::RenderBar);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 60);
  // The comparison is exact, so the text has to be read to the same double as the literal 0.35,
  // with no rounding on the way.
  EXPECT_EQ(o.bar.split, 0.35);
  EXPECT_EQ(o.bar.splitDirection, 1);
  EXPECT_EQ(o.bar.start1, TColor{0x723C1E});  // red in the low byte
  // The pair is split at the comma between the colours, not at those inside rgb(...). The numbers
  // 42, 82 and 152 are 2A, 52 and 98 in hexadecimal, and red in the low byte gives 0x98522A.
  EXPECT_EQ(o.bar.end1, TColor{0x98522A});
  EXPECT_EQ(o.bar.start2, TColor{0x0000FF});
  EXPECT_EQ(o.bar.end2, TColor{0x00FF00});  // alpha dropped, as the preset reader drops it
  EXPECT_EQ(o.bar.orientation1, 1);
  // Vertical is 1 and horizontal is 0 here, the same codes that --direction gives. "HORIZONTAL" is
  // read in any case.
  EXPECT_EQ(o.bar.orientation2, 0);
  EXPECT_EQ(o.bar.dither, true);
  EXPECT_EQ(o.bar.depth, 16);
  // --contrast collects its values, where a repeated --depth or --primary-space keeps only the
  // last one.
  EXPECT_EQ(o.bar.contrastColors, (std::vector<TColor>{0xFFFFFF, 0}));
  EXPECT_EQ(o.bar.minContrast, 4.5);
  // "none" is a given value, -1, and not an unset option, so it can replace a split direction that
  // comes from a preset.
  EXPECT_EQ(ParseCommandLine({"--direction", "none", "b.png"}).bar.splitDirection, -1);
  // The smoothing choices not given stay unset, so that a preset's choices stand.
  const TCliOptions plain = ParseCommandLine({"b.png"});
  EXPECT_EQ(plain.bar.dither, std::nullopt);
  EXPECT_EQ(plain.bar.depth, std::nullopt);
  // The contrast report alone is an output.
  EXPECT_NO_THROW(ParseCommandLine({"--contrast", "fff"}));
}

// --no-dither and --depth 8 turn off what a preset turns on; the last of --dither and
// --no-dither counts.
TEST(ParseCommandLine, SmoothingOptionsOverrideEitherWay) {
  // An expected nullopt means that the option was not given, which differs from false or 8. In the
  // last row 16 is replaced by 8 before the outputs are judged; had 16 been kept, "b.jpg" would be
  // refused, as no PNG or preset is among the outputs.
  const struct {
    Args arguments;
    std::optional<bool> dither;
    std::optional<int> depth;
  } cases[] = {
      {{"--no-dither", "b.png"}, false, std::nullopt},
      {{"--dither", "--no-dither", "b.png"}, false, std::nullopt},
      {{"--no-dither", "--dither", "b.png"}, true, std::nullopt},
      {{"--depth", "8", "b.png"}, std::nullopt, 8},
      {{"--depth=16", "--depth", "8", "b.jpg"}, std::nullopt, 8},
  };
  for (const auto& c : cases) {
    const TCliOptions options = ParseCommandLine(c.arguments);
    // The label takes the first two arguments, so each row needs at least two.
    EXPECT_EQ(options.bar.dither, c.dither) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_EQ(options.bar.depth, c.depth) << c.arguments[0] << " " << c.arguments[1];
  }
}

// One table holds both accepted and refused texts, so near neighbours such as "rgb(255 0 0)" and
// "rgb(255,0)" can stand side by side.
struct TColorCase {
  const char* text;
  // A signed type wider than the 24-bit colours in the table leaves -1 free as a mark that equals
  // none of them.
  long long color;  // -1: refused
};

// Every form of the preset files' colour text, and the texts the reader would take as black.
TEST(ParseColorOption, TakesTheColorsOfCssAndThePresetsCodes) {
  // Values have red in the low byte. "f008" is the short form with alpha: F, 0, 0 give red and the
  // 8 is dropped. Fractions are rounded to the nearest whole: 50% of 255 is 127.5 and becomes
  // 0x80, and 1.5 becomes 2. "transparent" gives 0 because its alpha is dropped and black remains.
  // Too few or too many components, hexadecimal numbers inside rgb() and text after the closing
  // bracket are refused instead of being read in part.
  const TColorCase cases[] = {
      {"1E3C72", 0x723C1E},
      {"#1e3c72", 0x723C1E},
      {"#F00", 0x0000FF},
      {"f008", 0x0000FF},
      {"1E3C72FF", 0x723C1E},
      {"Red", 0x0000FF},
      {"AliceBlue", 0xFFF8F0},
      {"transparent", 0},
      {"rgb(1, 2, 3)", 0x030201},
      {"rgba(1,2,3,0.5)", 0x030201},
      {"#0000", 0},
      {"nosuch", -1},
      {"GG0000", -1},
      {"#12345", -1},
      {"", -1},
      {"#", -1},
      {"grey", 0x808080},
      {"DarkSlateGrey", 0x4F4F2F},
      {"rebeccapurple", 0x993366},
      {"#red", -1},
      {"RGB( 0 , 128 , 255 )", 0xFF8000},
      {"rgb(50%,100%,0%)", 0x00FF80},
      {"oklch(62.8% 0.2577 29.23)", 0x0000FF},
      {" hsl(240 100% 50%) ", 0xFF0000},
      {"rgb(nosuch)", -1},
      {"rgb()", -1},
      {"rgb(red)", -1},
      {"rgb(255,0)", -1},
      {"rgb(255 0 0)", 0x0000FF},
      {"rgb(0x10,0,0)", -1},
      {"rgb(1,2,3,4,5)", -1},
      {"rgb(1,2,3)junk", -1},
      {"rgb(1.5,2,3)", 0x030202},
      {"rgb(1.5,2)", -1},
      {"currentcolor", -1},
  };
  for (const TColorCase& c : cases) {
    try {
      // A text marked -1 that is wrongly accepted fails here, because its colour cannot equal -1.
      EXPECT_EQ(ParseColorOption("--x", c.text), c.color) << c.text;
    } catch (const EUsageError& error) {
      // Reached only on a refusal, so any row that expects a real colour fails here and shows the
      // parser's reason.
      EXPECT_EQ(c.color, -1) << c.text << ": " << error.what();
      // The option name passed in must come back in the message, which is how one colour reader
      // can serve several options.
      EXPECT_NE(std::string(error.what()).find("--x needs a color"), std::string::npos);
    }
  }
}

// Each bar option's range error names its range; --size takes the bar's limits without --button
// and the button's with it.
TEST(ParseCommandLine, RefusesBarOptionsOutOfRange) {
  // Several rows are refused for their form, not their size: "1e-1" would be 0.1 and in range, but
  // exponents are not taken, and "nan" is no number here. --depth 16 is a valid value that fails
  // for want of an output that can hold it, and with "-" the extension from --format decides that.
  // --depth 8 is refused with --button even though 8 bits is a new window's default, since giving
  // the option at all is what counts.
  const TUsageCase cases[] = {
      {{"--size", "0x5", "b.png"}, "--size needs a whole number from 1 to 5000, not \"0\""},
      {{"--size", "5x5001", "b.png"}, "from 1 to 5000, not \"5001\""},
      {{"--button", "--size", "501x5", "b.png"}, "from 1 to 500, not \"501\""},
      {{"--split", "1.01", "b.png"}, "--split needs a number from 0 to 1, not \"1.01\""},
      {{"--split", "-0.5", "b.png"}, "--split needs a number from 0 to 1"},
      {{"--split", "nan", "b.png"}, "--split needs a number from 0 to 1"},
      {{"--split", "1e-1", "b.png"}, "--split needs a number from 0 to 1"},
      {{"--direction", "diagonal", "b.png"}, "--direction needs horizontal, vertical or none"},
      {{"--primary-orientation", "none", "b.png"},
       "--primary-orientation needs horizontal or vertical, not \"none\""},
      {{"--secondary-orientation", "up", "b.png"}, "--secondary-orientation needs horizontal"},
      {{"--primary", "red", "b.png"}, "--primary needs two colors as START,END"},
      {{"--secondary", "red,nosuch", "b.png"}, "--secondary needs a color"},
      {{"--contrast", "bluish", "b.png"}, "--contrast needs a color"},
      {{"--contrast", "fff", "--min-contrast", "0.5"},
       "--min-contrast needs a number from 1 to 21"},
      {{"--contrast", "fff", "--min-contrast", "22"}, "from 1 to 21, not \"22\""},
      {{"--min-contrast", "3", "b.png"}, "--min-contrast needs --contrast"},
      {{"--depth", "12", "b.png"}, "--depth needs 8 or 16, not \"12\""},
      {{"--depth", "16", "b.jpg", "b.css"},
       "--depth 16 applies only to PNG images and .glp presets, and no output is one"},
      {{"--depth", "16", "--format", "jpg", "-"}, "--depth 16 applies only to PNG images"},
      {{"--dither=1", "b.png"}, "--dither takes no value"},
      {{"--button", "--dither", "b.png"}, "--dither cannot be used with --button"},
      {{"--button", "--split", "0.5", "b.png"}, "--split cannot be used with --button"},
      {{"--no-dither=1", "b.png"}, "--no-dither takes no value"},
      {{"--button", "--no-dither", "b.png"}, "--no-dither cannot be used with --button"},
      {{"--button", "--depth", "8", "b.png"}, "--depth cannot be used with --button"},
      {{"--primary", "rgb(nosuch),red", "b.png"}, "--primary needs a color"},
      {{"--contrast", "rgb(1,2,3)junk"}, "--contrast needs a color"},
  };
  ExpectEachRefused(cases);
}

// The mixes take the texts of presets, each part on its own; the last of one option counts and
// the ones not given stay unset, so that a preset's mixes stand.
TEST(ParseCommandLine, ReadsEachPartsSpaceAndEasing) {
  // Braces alone mean an unset option, while TEasing{} is a set one: "--primary-easing linear" or
  // its secondary twin must yield a value equal to the default easing, so that it can replace a
  // preset's easing. The other rows cover the last of a repeated option, the "=" form, and
  // cubic-bezier heights outside 0 to 1, such as -2 and 3.5.
  const struct {
    Args arguments;
    std::optional<TMixSpace> space1, space2;
    std::optional<TEasing> easing1, easing2;
  } cases[] = {
      {{"b.png"}, {}, {}, {}, {}},
      {{"--primary-space", "oklch", "--primary-easing", "ease-in-out", "b.png"},
       TMixSpace::oklch,
       {},
       TEasing{TEasingKind::easeInOut},
       {}},
      {{"--secondary-space=srgb-linear", "--secondary-easing=steps(5, jump-none)", "b.png"},
       {},
       TMixSpace::srgbLinear,
       {},
       TEasing::Steps(5, TStepPosition::jumpNone)},
      {{"--primary-space", "oklab", "--primary-space", "gamma", "--secondary-space", "oklch-longer",
        "b.png"},
       TMixSpace::gamma,
       TMixSpace::oklchLonger,
       {},
       {}},
      {{"--primary-easing", "linear", "--secondary-easing", "cubic-bezier(0.1, -2, 0.9, 3.5)",
        "b.png"},
       {},
       {},
       TEasing{},
       TEasing::CubicBezier(0.1, -2, 0.9, 3.5)},
      {{"--primary-space", "srgb", "--primary-easing", " steps(60, start) ", "b.png"},
       TMixSpace::srgb,
       {},
       TEasing::Steps(60, TStepPosition::start),
       {}},
  };
  for (const auto& c : cases) {
    // Only the bar's options are copied out; all four fields are checked in each row, so a value
    // that lands in the other part is noticed.
    const TBarOptions bar = ParseCommandLine(c.arguments).bar;
    EXPECT_EQ(bar.space1, c.space1) << c.arguments[0];
    EXPECT_EQ(bar.space2, c.space2) << c.arguments[0];
    EXPECT_EQ(bar.easing1, c.easing1) << c.arguments[0];
    EXPECT_EQ(bar.easing2, c.easing2) << c.arguments[0];
  }
}

// --depth 16 needs an output that takes it: a PNG image, or a preset, which records it.
TEST(ParseCommandLine, Depth16WithAPngOrAPreset) {
  // One suitable output is enough: in the last list the JPEG cannot carry 16 bits but "b.GLP" can,
  // and its extension counts in any case. With "-" the name says nothing, so the test for a
  // suitable output has to use the extension given by --format.
  for (const Args& arguments :
       {Args{"--depth", "16", "b.png"}, Args{"--depth", "16", "b.glp"},
        Args{"--depth", "16", "--format", "glp", "-"}, Args{"--depth", "16", "b.jpg", "b.GLP"}})
    EXPECT_EQ(ParseCommandLine(arguments).bar.depth, 16) << arguments.back();
}

// A space is read without the spaces and tabs around it, as an easing is.
TEST(ParseCommandLine, SpacesAndEasingsAreTrimmedAlike) {
  const TCliOptions options = ParseCommandLine({"--primary-space", " oklab", "--secondary-space",
                                                "\tsrgb ", "--primary-easing", " ease ", "b.png"});
  EXPECT_EQ(options.bar.space1, TMixSpace::oklab);
  EXPECT_EQ(options.bar.space2, TMixSpace::srgb);
  EXPECT_EQ(options.bar.easing1, TEasing{TEasingKind::ease});
}

// One step with jump-none is refused with the rule it breaks.
TEST(ParseCommandLine, JumpNoneWithOneStepSaysItNeedsTwo) {
  // The next test expects the general message, built with EasingChoices(), for the same easing
  // text. The phrase looked for here therefore has to be part of that list of choices, and
  // rewording the list can break this test.
  try {
    ParseCommandLine({"--primary-easing", "steps(1, jump-none)", "b.png"});
    ADD_FAILURE() << "accepted";
  } catch (const EUsageError& error) {
    EXPECT_NE(std::string(error.what()).find("jump-none needs 2 or more steps"), std::string::npos)
        << error.what();
  }
}

// An unknown space or easing names its option and lists what it takes.
TEST(ParseCommandLine, RefusesAnUnknownSpaceOrEasing) {
  // The choices are taken from the same functions as the message, so adding a space or an easing
  // needs no change here, while the wording around them is fixed.
  const std::string spaces = " needs a color space (" + MixSpaceChoices() + "), not ";
  const std::string easings = " needs an easing (" + EasingChoices() + "), not ";
  // An empty value after "=" is quoted as "" and refused as an unknown space, while an option at
  // the very end has no value at all and gets a different message. steps(61) is one above the 60
  // steps accepted earlier, and in cubic-bezier the first number, -0.1, is out of range although
  // heights may leave 0 to 1.
  const struct {
    Args arguments;
    // A std::string, because the expected messages are put together at run time and the literals
    // of TUsageCase would not do.
    std::string message;
  } cases[] = {
      {{"--primary-space", "okhsl", "b.png"}, "--primary-space" + spaces + "\"okhsl\""},
      {{"--secondary-space", "hsl", "b.png"}, "--secondary-space" + spaces + "\"hsl\""},
      {{"--secondary-space=", "b.png"}, "--secondary-space" + spaces + "\"\""},
      {{"--primary-easing", "bounce", "b.png"}, "--primary-easing" + easings + "\"bounce\""},
      {{"--secondary-easing", "steps(1, jump-none)", "b.png"},
       "--secondary-easing" + easings + "\"steps(1, jump-none)\""},
      {{"--secondary-easing", "steps(61)", "b.png"},
       "--secondary-easing" + easings + "\"steps(61)\""},
      {{"--primary-easing", "cubic-bezier(-0.1, 0, 1, 1)", "b.png"},
       "--primary-easing" + easings + "\"cubic-bezier(-0.1, 0, 1, 1)\""},
      {{"--primary-easing"}, "--primary-easing needs a value"},
      {{"--button", "--primary-space", "oklab", "b.png"},
       "--primary-space cannot be used with --button"},
      {{"--button", "--secondary-easing", "ease", "b.png"},
       "--secondary-easing cannot be used with --button"},
  };
  for (const auto& c : cases) {
    try {
      ParseCommandLine(c.arguments);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const EUsageError& error) {
      // Compared whole, so that the option, the list of choices and the quoted value must all be
      // right and nothing may stand before or after them.
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// --primary and --secondary take START,END as they always have, a two-colour part that drops a
// preset's stops, and any other text as a CSS colour stop list, the part's whole line.
TEST(ParseCommandLine, ReadsEachPartsColorsAsAPairOrAStopList) {
  // Expected stops for the list with "#2A5298 35%, 60%, white". The colour with 35% is an inner
  // stop, and the lone 60% after it is no stop but the midpoint hint towards the next colour,
  // stored with the stop before it.
  TPartStops many;
  many.inner = {{StopColor(0x98522A), 35, TStopHint::Midpoint(60)}};
  // A hint right after the first colour goes to startHint, because the start colour is not among
  // the inner stops. "steps(4)" follows blue and so is stored with blue.
  TPartStops eased;
  eased.startHint = TStopHint::Eased({TEasingKind::easeIn});
  eased.inner = {{StopColor(0xFF0000), 50, TStopHint::Eased(TEasing::Steps(4))}};
  // The middle colour has no position in "black,blue,white", so it is placed halfway between the
  // ends, at 50.
  TPartStops three;
  three.inner = {{StopColor(0xFF0000), 50, {}}};
  // The two forms treat alpha differently. In a pair, rgb(0 0 0 / 50%) loses its alpha and stays
  // black, 0x000000. In a stop list the same colour is laid over white: half of 255 is 127.5,
  // which gives 0x80 in each channel and so 0x808080. The first and last colours of a list become
  // start and end and are not repeated among the inner stops.
  const struct {
    std::string text;
    TColor start, end;
    TPartStops stops;
  } cases[] = {
      // The pair's forms: hex digits without #, alpha dropped, functions with their commas.
      {"#1E3C72,#2A5298", 0x723C1E, 0x98522A, {}},
      {"1E3C72, 2A5298", 0x723C1E, 0x98522A, {}},
      {"rgb(0 0 0 / 50%),rgb(0, 0, 255)", 0x000000, 0xFF0000, {}},
      {"FF000080,blue", 0x0000FF, 0xFF0000, {}},
      // Stop lists.
      {"#1E3C72, #2A5298 35%, 60%, white", 0x723C1E, 0xFFFFFF, many},
      {"lime, ease-in, blue 50%, steps(4), gold", 0x00FF00, 0x00D7FF, eased},
      {"black,blue,white", 0x000000, 0xFFFFFF, three},
      {"red 0%, blue 100%", 0x0000FF, 0xFF0000, {}},        // the default line
      {"rgb(0 0 0 / 50%), 50%, white", 0x808080, 0xFFFFFF,  // translucent: over white
       TPartStops{0, TStopHint::Midpoint(50), {}, 100}},
  };
  for (const auto& c : cases) {
    // Each text is read once for either part, since both options must follow the same rules and
    // fill only their own fields.
    for (const bool primary : {true, false}) {
      const TBarOptions bar =
          ParseCommandLine({primary ? "--primary" : "--secondary", c.text, "b.png"}).bar;
      const auto& start = primary ? bar.start1 : bar.start2;
      const auto& end = primary ? bar.end1 : bar.end2;
      const auto& stops = primary ? bar.stops1 : bar.stops2;
      EXPECT_EQ(start, c.start) << c.text;
      EXPECT_EQ(end, c.end) << c.text;
      // An unset optional never equals a value, so this also proves that the stops are set for a
      // plain pair. The default line has to be there to replace the stops of a preset.
      EXPECT_EQ(stops, c.stops) << c.text;
      EXPECT_FALSE(primary ? bar.stops2 : bar.stops1) << c.text;  // the other part's stand
    }
  }
}

// A text that is neither form is refused with the column where the list went wrong; one of the
// pair's shape (a single comma) names its bad colour first, as it always did.
TEST(ParseCommandLine, RefusesPartColorsThatAreNeitherForm) {
  const std::string color =
      " needs a color (RRGGBB, #RGB, RRGGBBAA, a CSS color name or function such as rgb() or "
      "oklch()), not ";
  const std::string either = " needs two colors as START,END or a color stop list, not ";
  // Columns count from 1 in the option's own text. In "red, blue 120%" the second colour starts at
  // column 6 and the position at column 11. For a text with a single comma the message has two
  // halves: first the colour that failed as one of a pair, quoted with its leading space, and then
  // what went wrong when the text was read as a stop list.
  const struct {
    std::string option, text, message;
  } cases[] = {
      {"--primary", "red", either + "\"red\": 2 to 64 color stops expected, not 1 at column 1"},
      {"--secondary", "", either + "\"\": a color stop expected at column 1"},
      {"--primary", "red, , blue", either + "\"red, , blue\": a color stop expected at column 6"},
      {"--secondary", "red,blue,nosuch",
       either + "\"red,blue,nosuch\": a color stop expected at column 10"},
      {"--primary", "red,nosuch",
       color + "\"nosuch\"; as a color stop list, \"red,nosuch\": a color stop expected at "
               "column 5"},
      {"--secondary", "red, blue 120%",
       color + "\" blue 120%\"; as a color stop list, \"red, blue 120%\": a position from 0% "
               "to 100% expected at column 11"},
      {"--primary", "red, blue ease",
       color + "\" blue ease\"; as a color stop list, \"red, blue ease\": a position, \",\" or "
               "the end expected at column 11"},
  };
  for (const auto& c : cases) {
    try {
      ParseCommandLine({c.option, c.text, "b.png"});
      ADD_FAILURE() << c.option << " \"" << c.text << "\" was read";
    } catch (const EUsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.option + c.message);
    }
  }
  // One red and 64 blues make 65 stops, one more than the largest number allowed.
  std::string many = "red";
  for (int i = 1; i < 65; ++i) many += ", blue";
  try {
    ParseCommandLine({"--primary", many, "b.png"});
    ADD_FAILURE() << "65 stops were read";
  } catch (const EUsageError& error) {
    // Only the end of the message is checked, because a value as long as this one is quoted cut.
    EXPECT_NE(std::string(error.what()).find(": 2 to 64 color stops expected, not 65 at column 1"),
              std::string::npos)
        << error.what();
  }
}

// --help names every space, named easing and steps() position the options take.
TEST(UsageText, ListsEverySpaceAndEasing) {
  std::vector<std::string> texts{"jump-end"};  // steps()'s default, which EasingText leaves out
  // Relies on the spaces being numbered from 0 without gaps up to kMixSpaceCount, so a new one is
  // looked for in the help as soon as the count includes it.
  for (int space = 0; space < kMixSpaceCount; ++space)
    texts.push_back(MixSpaceText(static_cast<TMixSpace>(space)));
  // Ends before cubicBezier, whose text would carry numbers and not a plain name.
  for (int kind = 0; kind < static_cast<int>(TEasingKind::cubicBezier); ++kind)
    texts.push_back(EasingText(TEasing{static_cast<TEasingKind>(kind)}));
  for (int position = 0; position < kStepPositionCount; ++position) {
    // Two steps are used because jump-none is not valid with one.
    const std::string steps = EasingText(TEasing::Steps(2, static_cast<TStepPosition>(position)));
    const std::size_t comma = steps.find(", ");
    // Cuts the position out of the easing's text. In "steps(2, jump-none)" the comma is at index 7
    // and the length is 19, so 9 characters from index 9 give "jump-none"; the 3 taken off are the
    // comma, the space and the closing bracket. The default position is left out of the text, has
    // no comma and is skipped.
    if (comma != std::string::npos)
      texts.push_back(steps.substr(comma + 2, steps.size() - comma - 3));
  }
  const std::string usage = UsageText();
  for (const std::string& text : texts) {
    // A whole word of the text: "ease" is not found inside "ease-in".
    bool listed = false;
    // Goes on to the next occurrence until one stands as a whole word, because the first hit may
    // be the beginning of a longer name.
    for (std::size_t at = usage.find(text); at != std::string::npos && !listed;
         at = usage.find(text, at + 1)) {
      // Reading at the index just past the last character is allowed for a std::string and gives a
      // null character, which then does not count as the end of a word.
      const char after = usage[at + text.size()];
      // This fixes how the help may be laid out: a name needs a space before it and a comma, a
      // space or a line break after it. One followed directly by a bracket or a full stop would
      // count as missing.
      listed = usage[at - 1] == ' ' && (after == ',' || after == ' ' || after == '\n');
    }
    EXPECT_TRUE(listed) << text;
  }
}

// "-" is the standard output: its kind comes from --format, or from the option that names it.
TEST(ParseCommandLine, TheStandardOutputTakesItsKindFromFormat) {
  using K = TOutputKind;
  // --format takes the extension in any case and with or without its dot, as "PNG" here and ".css"
  // below. OutputExtension gives it back in lower case with the dot.
  const TCliOptions png = ParseCommandLine({"--format", "PNG", "-"});
  EXPECT_EQ(png.outputs, (std::vector<TOutputFile>{{K::Image, "-"}}));
  EXPECT_EQ(OutputExtension(png.outputs[0], png), ".png");
  const TCliOptions tokens = ParseCommandLine({"--format", "tokens.json", "-", "b.Tokens.Json"});
  EXPECT_EQ(OutputExtension(tokens.outputs[0], tokens), ".tokens.json");
  // The second output has a name of its own, so its extension comes from "b.Tokens.Json" and not
  // from --format; it is put into lower case as well.
  EXPECT_EQ(OutputExtension(tokens.outputs[1], tokens), ".tokens.json");
  // "-p - -" reads the preset from the standard input and writes to the standard output. The two
  // dashes do not clash, since only outputs count towards the limit of one "-".
  const TOutputCase cases[] = {
      {{"--format=.css", "-", "b.png"}, {{K::CssFile, "-"}, {K::Image, "b.png"}}},
      {{"--format", "glp", "-p", "-", "-"}, {{K::Preset, "-"}}},
      {{"--codes", "-"}, {{K::ColorCodes, "-"}}},
      {{"--button", "--format", "jpg", "-"}, {{K::Image, "-"}}},
      {{"--format", "SVG", "-"}, {{K::Svg, "-"}}},
      {{"--format", ".tokens.json", "-"}, {{K::DesignTokens, "-"}}},
  };
  for (const TOutputCase& c : cases)
    EXPECT_EQ(ParseCommandLine(c.arguments).outputs, c.outputs) << c.arguments[1];
  EXPECT_EQ(ParseCommandLine({"-p", "-", "b.png"}).presetFile, "-");

  // Even after "--" a "-" means the standard output and not a file of that name. An option such as
  // --codes already fixes the kind of its output, so --format has nothing to decide there and is
  // refused rather than ignored. The contrast report goes to the standard output too and so
  // excludes an output written there.
  const TUsageCase refused[] = {
      {{"-"}, "an output named - needs --format"},
      {{"--format", "gif", "-"}, "unknown extension \".gif\""},
      {{"--format", "json", "-"}, "unknown extension \".json\""},
      {{"--format", "png", "-", "--", "-"}, "at most one output may be -"},
      {{"--format", "png", "--modern-css", "-", "-"}, "at most one output may be -"},
      {{"--format", "png", "b.png"}, "--format applies only to an output named -"},
      {{"--codes", "-", "--format", "txt"}, "--format does not apply to \"--codes -\""},
      {{"--format", "css", "--snippet", "-"}, "--format does not apply to \"--snippet -\""},
      {{"--format", "png", "--contrast", "fff", "-"}, "--contrast prints to the standard output"},
      {{"--button", "--format", "css", "-"}, "unknown extension \".css\""},
  };
  ExpectEachRefused(refused);
}

// A preset named by nothing is refused, as the window refuses to open a file named "".
TEST(ParseCommandLine, RefusesAnEmptyPresetName) {
  const TUsageCase cases[] = {
      {{"-p", "", "b.png"}, "-p needs a file name"},
  };
  ExpectEachRefused(cases);
}

// A value is quoted in its message up to about 80 bytes, whole UTF-8 characters, and its size
// said; a short one whole.
TEST(ParseCommandLine, QuotesALongValueCut) {
  // Far too many digits for any integer type, so the reader has to refuse the text without
  // overflowing and the message must not repeat all of it.
  const std::string huge(120000, '9');
  // The accented letter takes bytes 80 and 81, so a cut at exactly 80 would split it. The quote
  // therefore ends after the 79 letters before it, and the size given is 79 + 2 + 50 = 131 bytes.
  const std::string accented = std::string(79, 'a') + "\xC3\xA9" + std::string(50, 'b');
  // The last row has exactly 80 bytes, the longest value that is still quoted whole and without
  // its size.
  const struct {
    std::string value;
    std::string quoted;
  } cases[] = {
      {huge, "\"" + std::string(80, '9') + "...\" (120000 bytes)"},
      {accented, "\"" + std::string(79, 'a') + "...\" (131 bytes)"},
      {std::string(80, '7'), "\"" + std::string(80, '7') + "\""},
  };
  for (const auto& c : cases) {
    try {
      // --radius stands before --button here, and the error is still about its range, so the
      // options may come in either order.
      ParseCommandLine({"--radius", c.value, "--button", "b.png"});
      ADD_FAILURE() << "accepted";
    } catch (const EUsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                "--radius needs a whole number from 0 to 200, not " + c.quoted);
    }
  }
  // Long text can reach a message by other ways too: a pair or stop list, an unknown option's
  // name, an output's file name and the value of --format.
  for (const Args& arguments : {Args{"--primary", huge, "b.png"}, Args{"--" + huge, "b.png"},
                                Args{huge + ".gif"}, Args{"--format", huge, "-"}}) {
    try {
      ParseCommandLine(arguments);
      ADD_FAILURE() << "accepted";
    } catch (const EUsageError& error) {
      // Only the length is limited, as the wording belongs to other tests. The label is cut to 20
      // characters to keep the test's own output short.
      EXPECT_LT(std::string(error.what()).size(), 300u) << arguments[0].substr(0, 20);
    }
  }
}

}  // namespace

namespace {

// A valid gradient with two colour stops, for the tests in which the gradient itself is not the
// point.
const char* const kGradient = "linear-gradient(45deg, red, blue)";

TEST(ParseCommandLine, ReadsTheGradientAndWhatGoesWithIt) {
  using K = TOutputKind;
  const TCliOptions plain = ParseCommandLine({"--gradient", kGradient, "g.png"});
  EXPECT_EQ(plain.command, TCliCommand::RenderGradient);
  // The optional is read in the next line, so the test must stop here if it is empty.
  ASSERT_TRUE(plain.gradient);
  EXPECT_EQ(plain.gradient->stops.size(), 2u);
  // Without --size the defaults are filled in while parsing. With a .cgp preset and no --size the
  // size stays unset instead, as a later test checks.
  EXPECT_EQ(plain.width, kGradientDefaultWidth);
  EXPECT_EQ(plain.height, kGradientDefaultHeight);
  EXPECT_EQ(plain.outputs, (std::vector<TOutputFile>{{K::Image, "g.png"}}));

  // The gradient may be given as a whole CSS declaration with its property name and semicolon.
  // 5000 is the largest size, the same limit as the bar's and not the button's 500.
  const TCliOptions all = ParseCommandLine(
      {"--size", "5000x1", "--gradient=background-image: conic-gradient(red, blue);", "--dither",
       "--depth", "16", "--contrast", "white", "--min-contrast", "4.5", "--modern-css", "m.css",
       "--native-css", "n.css", "--tailwind", "t.txt", "g.png", "g.JPG", "g.ppm"});
  EXPECT_EQ(all.command, TCliCommand::RenderGradient);
  EXPECT_EQ(all.gradient->kind, TGradientKind::conic);
  EXPECT_EQ(all.width, 5000);
  EXPECT_EQ(all.height, 1);
  // In this mode the smoothing and contrast choices are still stored in the bar's options, so code
  // that draws a gradient has to look for them there.
  EXPECT_EQ(all.bar.dither, true);
  EXPECT_EQ(all.bar.depth, 16);
  EXPECT_EQ(all.bar.contrastColors, std::vector<TColor>{0xFFFFFF});
  EXPECT_EQ(all.bar.minContrast, 4.5);
  // The order is that of the command line, with outputs named by options and plain file names in
  // one sequence.
  EXPECT_EQ(all.outputs, (std::vector<TOutputFile>{{K::ModernCss, "m.css"},
                                                   {K::NativeCss, "n.css"},
                                                   {K::Tailwind, "t.txt"},
                                                   {K::Image, "g.png"},
                                                   {K::Image, "g.JPG"},
                                                   {K::Image, "g.ppm"}}));

  // The options that name an output settle its kind by themselves, so "-" after them needs no
  // --format. A bare "-" does need it.
  const TOutputCase standard[] = {
      {{"--gradient", kGradient, "--format", "bmp", "-"}, {{K::Image, "-"}}},
      {{"--gradient", kGradient, "--native-css", "-"}, {{K::NativeCss, "-"}}},
      {{"--gradient", kGradient, "--modern-css", "-"}, {{K::ModernCss, "-"}}},
      {{"--gradient", kGradient, "--tailwind", "-"}, {{K::Tailwind, "-"}}},
      {{"--gradient", kGradient, "--format", "svg", "-"}, {{K::Svg, "-"}}},
      {{"--gradient", kGradient, "--format", "tokens.json", "-"}, {{K::DesignTokens, "-"}}},
      {{"--gradient", kGradient, "--format", "html", "-"}, {{K::HtmlPage, "-"}}},
      // The gradient's own files, chosen by extension in any case.
      {{"--gradient", kGradient, "g.SVG", "g.Tokens.json", "g.html"},
       {{K::Svg, "g.SVG"}, {K::DesignTokens, "g.Tokens.json"}, {K::HtmlPage, "g.html"}}},
  };
  for (const TOutputCase& c : standard)
    EXPECT_EQ(ParseCommandLine(c.arguments).outputs, c.outputs) << c.arguments.back();
  // The contrast alone needs no output, as for the bar.
  EXPECT_NO_THROW(ParseCommandLine({"--gradient", kGradient, "--contrast", "000"}));
}

TEST(ParseCommandLine, RefusesAGradientTextWithTheReadersMessage) {
  // The closing bracket of the first text is its 29th character, and that is where a colour is
  // missing. An empty gradient text reaches the reader and gets an error with a column, whereas a
  // missing one is refused for lacking a value.
  const TUsageCase cases[] = {
      {{"--gradient", "linear-gradient(45deg, red, )", "g.png"},
       "linear-gradient(45deg, red, ): a color stop expected at column 29"},
      {{"--gradient", "red", "g.png"},
       "red: a gradient or a background declaration expected at column 1"},
      {{"--gradient", "", "g.png"}, " at column 1"},
      {{"--gradient"}, "--gradient needs a value"},
  };
  ExpectEachRefused(cases);
  // The message is the reader's, whole: nothing before it.
  try {
    // The table's check would also accept a message with the option's name in front, so this one
    // is compared whole. Nothing needs to be recorded when no error comes, because the first row
    // above has the same arguments and would already have failed.
    ParseCommandLine({"--gradient", "linear-gradient(45deg, red, )", "g.png"});
  } catch (const EUsageError& error) {
    EXPECT_STREQ(error.what(), "linear-gradient(45deg, red, ): a color stop expected at column 29");
  }
}

// Each option that only the bar or the button takes is named, on either side of --gradient.
TEST(ParseCommandLine, RefusesWhatOnlyTheBarOrTheButtonTakesWithAGradient) {
  // The preset here is a .glp one on purpose, as a .cgp preset may be combined with --gradient.
  // Values are valid, so that only the combination can be refused.
  const Args clashes[] = {
      {"-p", "x.glp"},
      {"--split", "0.5"},
      {"--direction", "none"},
      {"--primary", "red,blue"},
      {"--secondary", "red,blue"},
      {"--primary-orientation", "vertical"},
      {"--secondary-space", "oklab"},
      {"--primary-easing", "ease"},
      {"--snippet", "s.html"},
      {"--codes", "c.txt"},
      {"--button"},
      {"--radius", "3"},
      {"--square"},
      {"--viewport", "000000"},
  };
  for (const Args& clash : clashes) {
    // Both orders are built from the same row, because the clash may only be known when the later
    // of the two options has been read.
    Args after = {"--gradient", kGradient};
    after.insert(after.end(), clash.begin(), clash.end());
    after.push_back("g.png");
    Args before = clash;
    before.insert(before.end(), {"--gradient", kGradient, "g.png"});
    for (const Args& arguments : {after, before}) {
      try {
        ParseCommandLine(arguments);
        ADD_FAILURE() << clash[0] << " accepted";
      } catch (const EUsageError& error) {
        // The message is the same in both orders and names the other option, never --gradient as
        // the one at fault. For --radius and its like it also takes the place of "button options
        // need --button".
        EXPECT_EQ(error.what(), clash[0] + " cannot be used with --gradient");
      }
    }
  }
}

TEST(ParseCommandLine, TakesAGradientPresetAsTheGradientsSource) {
  using K = TOutputKind;
  // The extension alone selects the gradient mode here, without --gradient and in any case. ".cgp"
  // also becomes possible as an output.
  const TCliOptions preset = ParseCommandLine({"-p", "sky.CGP", "g.png", "g.cgp"});
  EXPECT_EQ(preset.command, TCliCommand::RenderGradient);
  EXPECT_EQ(preset.presetFile, "sky.CGP");
  EXPECT_FALSE(preset.gradient);  // the preset's, read when the tool runs
  EXPECT_FALSE(preset.width);     // likewise its size
  EXPECT_EQ(preset.outputs,
            (std::vector<TOutputFile>{{K::Image, "g.png"}, {K::GradientPreset, "g.cgp"}}));
  // With both a .cgp preset and --gradient on the line, the gradient of the option is read at
  // once. --depth 16 is accepted without a PNG, since a .cgp output can take it.
  const TCliOptions sized = ParseCommandLine(
      {"--size", "30x20", "-p", "sky.cgp", "--gradient", kGradient, "--depth", "16", "g.cgp"});
  EXPECT_EQ(sized.width, 30);
  EXPECT_EQ(sized.height, 20);
  EXPECT_TRUE(sized.gradient);
  EXPECT_EQ(ParseCommandLine({"--gradient", kGradient, "--format", "cgp", "-"}).outputs,
            (std::vector<TOutputFile>{{K::GradientPreset, "-"}}));
  // Any other name is a gradient line preset, the standard input among them.
  EXPECT_EQ(ParseCommandLine({"-p", "-", "b.png"}).command, TCliCommand::RenderBar);
  // Only the end of the name counts, so "sky.cgp.glp" is a gradient line preset and draws the bar.
  EXPECT_EQ(ParseCommandLine({"-p", "sky.cgp.glp", "b.png"}).command, TCliCommand::RenderBar);

  // A bar option is refused whether it stands before or after the preset, and the message speaks
  // of the preset instead of --gradient, which was not given. The size limit is still checked
  // while parsing, even though the preset itself is read later.
  const TUsageCase cases[] = {
      {{"-p", "sky.cgp", "--split", "0.5", "g.png"}, "--split cannot be used with a .cgp preset"},
      {{"--primary", "red,blue", "-p", "sky.cgp", "g.png"},
       "--primary cannot be used with a .cgp preset"},
      {{"-p", "sky.cgp", "g.glp"}, "not as \"g.glp\""},
      {{"-p", "sky.cgp"}, "no output file given"},
      {{"-p", "sky.cgp", "--size", "5001x1", "g.png"}, "from 1 to 5000"},
  };
  ExpectEachRefused(cases);
}

TEST(ParseCommandLine, RefusesAGradientsBadOutputsAndValues) {
  // Two refusals of an extension differ: ".css" and ".glp" are known but cannot hold a gradient,
  // so the message lists what can, while ".gif" is unknown in every mode. An output "-" is named
  // as "-" there, even though its extension came from --format. The rows for --native-css and
  // --tailwind without --gradient show that the rule works the other way round too.
  const TUsageCase cases[] = {
      {{"--gradient", kGradient}, "no output file given"},
      {{"--gradient", kGradient, "g.css"},
       "a gradient is written only as an image, .svg, .tokens.json, .html, a .cgp preset, "
       "--modern-css, --native-css or --tailwind, not as \"g.css\""},
      {{"--gradient", kGradient, "g.glp"}, "not as \"g.glp\""},
      {{"--gradient", kGradient, "--format", "glp", "-"}, "not as \"-\""},
      {{"--gradient", kGradient, "--format", "css", "-"}, "not as \"-\""},
      {{"--gradient", kGradient, "g.gif"}, "unknown extension \".gif\" of \"g.gif\""},
      {{"--gradient", kGradient, "--size", "5001x10", "g.png"},
       "--size needs a whole number from 1 to 5000, not \"5001\""},
      {{"--gradient", kGradient, "--size", "0x10", "g.png"}, "from 1 to 5000"},
      {{"--gradient", kGradient, "--depth", "16", "g.jpg", "--native-css", "n.css"},
       "--depth 16 applies only to PNG images and .cgp presets, and no output is one"},
      {{"--gradient", kGradient, "--min-contrast", "3", "g.png"},
       "--min-contrast needs --contrast"},
      {{"--gradient", kGradient, "--contrast", "fff", "--format", "png", "-"},
       "--contrast prints to the standard output"},
      {{"--gradient", kGradient, "--native-css", "-", "--modern-css", "-"},
       "at most one output may be -"},
      {{"--gradient", kGradient, "--format", "css", "--native-css", "-"},
       "--format does not apply to \"--native-css -\""},
      {{"--native-css", "n.css", "b.png"}, "--native-css needs --gradient"},
      {{"--gradient", kGradient, "--format", "txt", "--tailwind", "-"},
       "--format does not apply to \"--tailwind -\""},
      {{"--tailwind", "t.txt", "b.png"}, "--tailwind needs --gradient"},
  };
  ExpectEachRefused(cases);
}

TEST(UsageText, ListsTheGradientsOptions) {
  const std::string usage = UsageText();
  // The two spaces in front and the one behind tie each option to its own entry in the help, with
  // the placeholder spelled as here. A mention inside a sentence would not be enough, so a change
  // to the layout of the help can fail this test.
  for (const char* option :
       {"  --gradient CSS ", "  --native-css FILE.css ", "  --tailwind FILE ", "1200x630"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
