#include "cli/options.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

struct TOutputCase {
  Args arguments;
  std::vector<TOutputFile> outputs;
};

TEST(ParseCommandLine, ChoosesEachOutputByExtensionOrOption) {
  using K = TOutputKind;
  const TOutputCase cases[] = {
      {{"bar.png"}, {{K::Image, "bar.png"}}},
      {{"a/b.c/BAR.JPEG"}, {{K::Image, "a/b.c/BAR.JPEG"}}},
      {{"x.ppm", "x.css", "x.html", "x.glp"},
       {{K::Image, "x.ppm"}, {K::CssFile, "x.css"}, {K::HtmlPage, "x.html"}, {K::Preset, "x.glp"}}},
      {{"--snippet", "s.html", "--codes=c.txt", "--modern-css", "m.css"},
       {{K::Snippet, "s.html"}, {K::ColorCodes, "c.txt"}, {K::ModernCss, "m.css"}}},
      // A snippet or codes file keeps its option's kind whatever its extension says.
      {{"--codes", "c.png", "b.bmp"}, {{K::ColorCodes, "c.png"}, {K::Image, "b.bmp"}}},
  };
  for (const TOutputCase& c : cases) {
    const TCliOptions options = ParseCommandLine(c.arguments);
    EXPECT_EQ(options.command, TCliCommand::RenderBar) << c.arguments[0];
    EXPECT_EQ(options.outputs, c.outputs) << c.arguments[0];
  }
}

TEST(ParseCommandLine, ReadsTheButtonOptions) {
  const TCliOptions options =
      ParseCommandLine({"--button", "--size", "500x1", "--radius=0", "--border", "100", "--frame",
                        "#FF8000", "--fill", "none", "--square", "--viewport", "000000", "b.png"});
  ASSERT_EQ(options.command, TCliCommand::RenderButton);
  const TButtonOptions& b = options.button;
  EXPECT_EQ(b.width, 500);
  EXPECT_EQ(b.height, 1);
  EXPECT_EQ(b.radius, 0);
  EXPECT_EQ(b.border, 100);
  EXPECT_EQ(b.frameColor, TColor{0x0080FF});  // red in the low byte
  EXPECT_TRUE(b.transparentFill);
  EXPECT_TRUE(b.square);
  EXPECT_EQ(b.viewportColor, TColor{0});
  EXPECT_EQ(ParseCommandLine({"--button", "--fill", "102030", "b.bmp"}).button.fillColor,
            TColor{0x302010});
}

TEST(ParseCommandLine, HelpAndVersionWinOverEverythingBefore) {
  EXPECT_EQ(ParseCommandLine({"--help"}).command, TCliCommand::Help);
  EXPECT_EQ(ParseCommandLine({"x.gif", "--version"}).command, TCliCommand::Version);
}

struct TUsageCase {
  Args arguments;
  const char* message;
};

TEST(ParseCommandLine, RefusesBadUsageWithAMessageThatSaysWhy) {
  const TUsageCase cases[] = {
      {{}, "no output file given"},
      {{"-p", "x.glp"}, "no output file given"},
      {{"--frobnicate", "b.png"}, "unknown option \"--frobnicate\""},
      {{"bar.gif"}, "unknown extension \".gif\" of \"bar.gif\""},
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
      {{"--button", "--frame", "FFF", "b.png"}, "--frame needs a colour as RRGGBB"},
      {{"--button", "--fill", "GG0000", "b.png"}, "--fill needs a colour as RRGGBB"},
      {{"--button", "--square=yes", "b.png"}, "--square takes no value"},
  };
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

// Each option of the button, given on its own without --button, is refused: every option
// the button mode reads, in both forms of --fill.
TEST(ParseCommandLine, RefusesEveryButtonOptionWithoutButton) {
  const Args cases[] = {
      {"--size", "10x10"},  {"--radius", "3"},  {"--border", "1"}, {"--frame", "000000"},
      {"--fill", "000000"}, {"--fill", "none"}, {"--square"},      {"--viewport", "000000"},
  };
  for (Args arguments : cases) {
    const std::string option = arguments[0];
    arguments.push_back("b.png");
    try {
      ParseCommandLine(arguments);
      ADD_FAILURE() << option << " accepted";
    } catch (const EUsageError& error) {
      EXPECT_STREQ(error.what(), "button options need --button") << option;
    }
    arguments.insert(arguments.begin(), "--button");
    EXPECT_NO_THROW(ParseCommandLine(arguments)) << option;
  }
}

// "--" ends the options: every later argument is an output, even one that looks like an option.
TEST(ParseCommandLine, DoubleDashEndsTheOptions) {
  using K = TOutputKind;
  const TOutputCase cases[] = {
      {{"--", "-dash.png"}, {{K::Image, "-dash.png"}}},
      {{"a.css", "--", "--x.html", "-p.glp"},
       {{K::CssFile, "a.css"}, {K::HtmlPage, "--x.html"}, {K::Preset, "-p.glp"}}},
      {{"--codes", "--", "--", "--help.png"}, {{K::ColorCodes, "--"}, {K::Image, "--help.png"}}},
  };
  for (const TOutputCase& c : cases) {
    const TCliOptions options = ParseCommandLine(c.arguments);
    EXPECT_EQ(options.command, TCliCommand::RenderBar) << c.arguments.back();
    EXPECT_EQ(options.outputs, c.outputs) << c.arguments.back();
  }
  const TCliOptions button = ParseCommandLine({"--button", "--square", "--", "-b.bmp"});
  EXPECT_EQ(button.command, TCliCommand::RenderButton);
  EXPECT_EQ(button.outputs, (std::vector<TOutputFile>{{K::Image, "-b.bmp"}}));
  EXPECT_TRUE(button.button.square);
  // After "--" an option is a file name, here one without an extension.
  EXPECT_THROW(ParseCommandLine({"a.png", "--", "--help"}), EUsageError);
  EXPECT_THROW(ParseCommandLine({"--=x", "a.png"}), EUsageError);
}

}  // namespace
