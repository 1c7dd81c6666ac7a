// The colour codes, the CSS and the HTML page made from a bar, compared item for item and
// byte for byte with texts worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "codeout/codetexts.h"
#include "codeout/codewriters.h"
#include "codeout/dataurl.h"
#include "gradient/stoplisttext.h"
#include "imagefile/exporttest_util.h"

namespace {

// One expected item of a TCodeContent. For a rule, style only fills the column, which is why the
// tables put -1 there, while continues is compared for rules as well.
struct TItemRow {
  std::string text;  // "<rule>" for a rule
  int style;
  bool continues;
};

// Stands for a rule in the tables. ExpectItems puts it in place of the text of an item whose
// IsRule() holds, so rules and texts can be compared through one string column.
const std::string kRule = "<rule>";

// Compares the content with the table item by item: text, style and whether the item continues the
// line before it. The name and the item's number, counted from 1, go into each message, since
// several tests call this more than once.
void ExpectItems(const TCodeContent& content, const std::vector<TItemRow>& expected,
                 const std::string& name) {
  // Stops before the loop, which would otherwise index past the shorter list. An ASSERT in a
  // helper leaves only the helper, so the calling test still runs on.
  ASSERT_EQ(content.Count(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TCodeItem& item = content.Items()[i];
    const TItemRow& row = expected[i];
    EXPECT_EQ(item.IsRule() ? kRule : item.Text, row.text) << name << ", item " << i + 1;
    if (!item.IsRule()) {
      EXPECT_EQ(item.Info.StyleIndex, row.style) << name << ", item " << i + 1;
    }
    EXPECT_EQ(item.Info.ContinuesLine, row.continues) << name << ", item " << i + 1;
  }
}

// Settings that differ from the default bar in the split alone, so the tests can rely on the
// default colours: 404040 to 8B8B8B for the primary part, 5B5B5B to CACACA for the secondary one.
TBarSettings WithSplit(float split) {
  TBarSettings settings;
  settings.split = split;
  return settings;
}

// The split as the page's field gives it: two decimals, read into the settings as a float.
float Split(double fieldValue) { return static_cast<float>(fieldValue); }

// The default split lies between both thresholds, so both blocks appear. The line added first must
// be gone afterwards: BuildColorCodes clears the content it is given, and without that the count
// would be 14 instead of 13.
TEST(ColorCodes, DefaultBarListsBothBlocks) {
  TCodeContent content;
  content.AddLine("left over from before", 3);
  BuildColorCodes(TBarSettings(), content);
  ExpectItems(content,
              {{"*Primary gradient Hex codes*", 0, false},
               {kRule, -1, false},
               {"Start:", 1, false},
               {"#404040", 2, false},
               {"End:", 1, false},
               {"#8B8B8B", 2, false},
               {kRule, -1, false},
               {"*Secondary gradient Hex codes*", 0, false},
               {kRule, -1, false},
               {"Start:", 1, false},
               {"#5B5B5B", 2, false},
               {"End:", 1, false},
               {"#CACACA", 2, false}},
              "default");
}

// Tries each threshold at its exact float and at the neighbouring float just outside it, which
// nextafter gives. A limit compared as a double, or with the wrong one of < and <=, fails here
// although 0, 0.5 and 1 would still pass.
TEST(ColorCodes, SplitDecidesTheBlocks) {
  struct Case {
    float split;
    bool primary, secondary;
  } cases[] = {
      {Split(0), false, true},   {std::nextafter(Split(0.01), 0.0f), false, true},
      {Split(0.01), true, true}, {Split(0.5), true, true},
      {Split(0.99), true, true}, {std::nextafter(Split(0.99), 1.0f), true, false},
      {Split(1), true, false},
  };
  for (const Case& c : cases) {
    TCodeContent content;
    BuildColorCodes(WithSplit(c.split), content);
    const std::string name = "split " + std::to_string(c.split);
    // A plain block has six items: heading, rule and two pairs of label and value. BuildColorCodes
    // adds one rule after the primary block, which makes seven, so both blocks together give 13.
    // The check also has to come before front() and back(), which need a content that is not
    // empty.
    ASSERT_EQ(content.Count(), (c.primary ? 7u : 0u) + (c.secondary ? 6u : 0u)) << name;
    EXPECT_EQ(content.Items().front().Text,
              c.primary ? "*Primary gradient Hex codes*" : "*Secondary gradient Hex codes*")
        << name;
    // The primary block ends with a rule, the secondary block does not.
    EXPECT_EQ(content.Items().back().IsRule(), !c.secondary) << name;
  }
}

// A part that mixes its colours otherwise than the gamma ramp's straight line says how, in the
// words presets and CSS use.
TEST(ColorCodes, NameAPartsMix) {
  // Only the secondary part gets a mix, so its two lines follow the 13 default items, at indexes
  // 13 and 14, and the primary block keeps its closing rule at index 6.
  TBarSettings settings;
  settings.mix2 = {TMixSpace::oklch, {TEasingKind::easeInOut}};
  TCodeContent content;
  BuildColorCodes(settings, content);
  ASSERT_EQ(content.Count(), 15u);
  EXPECT_EQ(content.Items()[6].IsRule(), true);  // the primary block as ever
  EXPECT_EQ(content.Items()[13].Text, "Mix:");
  EXPECT_EQ(content.Items()[13].Info.StyleIndex, 1);
  EXPECT_EQ(content.Items()[14].Text, "oklch, ease-in-out");
  EXPECT_EQ(content.Items()[14].Info.StyleIndex, 2);
  // The secondary mix stays set, so the count grows to 17. The primary block's mix lines now take
  // indexes 6 and 7, ahead of the rule that closes the block. Naming gamma here shows that an
  // easing alone is enough to make a mix non-default.
  settings.mix1 = {TMixSpace::gamma, TEasing::Steps(4, TStepPosition::jumpNone)};
  BuildColorCodes(settings, content);
  ASSERT_EQ(content.Count(), 17u);
  EXPECT_EQ(content.Items()[7].Text, "gamma, steps(4, jump-none)");
}

// A part of more stops than its two ends lists every stop with its place, each followed by the
// hint after it; the labels are in style 1, the values in style 2.
TEST(ColorCodes, EveryStopOfAPart) {
  // The expected lines leave out the heading and the rule above them. Ends written without a place
  // are listed at 0% and 100%, and a hint is listed under the stop before it, which is why no hint
  // can follow "End:".
  struct TCase {
    const char* line;  // the primary part's stops, as a stop list
    std::vector<std::string> lines;
  } cases[] = {
      {"#1E3C72, #2A5298 35%, 60%, #FFFFFF",
       {"Start:", "#1E3C72 0%", "Stop 2:", "#2A5298 35%", "Midpoint:", "60%",
        "End:", "#FFFFFF 100%"}},
      {"red, ease-in, blue 50%, steps(4), gold",
       {"Start:", "#FF0000 0%", "Easing:", "ease-in", "Stop 2:", "#0000FF 50%",
        "Easing:", "steps(4)", "End:", "#FFD700 100%"}},
      // Two colours not at the part's ends, and a hint on two colours alone.
      {"#000000 10%, 30%, #FFFFFF 90%",
       {"Start:", "#000000 10%", "Midpoint:", "30%", "End:", "#FFFFFF 90%"}},
      // A hard stop: two stops at one place; a translucent stop as CSS writes it.
      {"#000000, rgb(255 0 0 / 0.5) 40%, #00FF00 40%, #FFFFFF",
       {"Start:", "#000000 0%", "Stop 2:", "rgb(255 0 0 / 0.5) 40%", "Stop 3:", "#00FF00 40%",
        "End:", "#FFFFFF 100%"}},
  };
  for (const TCase& c : cases) {
    // SplitStopLine parts the list into the two end colours and the rest, the form in which the
    // settings hold it. All three fields must be set from the same split, because AddColorBlock
    // joins them again through PartStopLine.
    const TSplitLine split = SplitStopLine(ReadStopList(c.line));
    TBarSettings settings;
    settings.start1 = split.start;
    settings.end1 = split.end;
    settings.stops1 = split.stops;
    TCodeContent content;
    BuildColorCodes(settings, content);
    // Heading and rule, the stop lines, the rule that closes the primary block, then the six items
    // of the secondary one. The first case has 8 stop lines, so it expects 17 items.
    ASSERT_EQ(content.Count(), 2 + c.lines.size() + 1 + 6) << c.line;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      // Index 2 is the first item after the heading and its rule. From there labels and values
      // alternate, so an even i is a label in style 1 and an odd i a value in style 2.
      const TCodeItem& item = content.Items()[2 + i];
      EXPECT_EQ(item.Text, c.lines[i]) << c.line << ", line " << i + 1;
      EXPECT_EQ(item.Info.StyleIndex, i % 2 == 0 ? 1 : 2) << c.line << ", line " << i + 1;
    }
    // The secondary part, of two colours, is listed as it always was.
    EXPECT_EQ(content.Items()[content.Count() - 4].Text, "Start:") << c.line;
    // Counted from the end, because the length of the primary block differs from case to case
    // while the secondary block's last four items stay the same.
    EXPECT_EQ(content.Items()[content.Count() - 3].Text, "#5B5B5B") << c.line;
  }
}

// A TColor keeps red in its lowest byte, while the hex text puts red first: 0x0000FF is listed as
// #FF0000 and 0xFF0000 as #0000FF. Index 3 is the primary start colour and index 12 the secondary
// end colour.
TEST(ColorCodes, RedFirst) {
  TBarSettings settings;
  settings.start1 = 0x0000FF;
  settings.end2 = 0xFF0000;
  TCodeContent content;
  BuildColorCodes(settings, content);
  EXPECT_EQ(content.Items()[3].Text, "#FF0000");
  EXPECT_EQ(content.Items()[12].Text, "#0000FF");
}

// Shares one rendered bar and its data URL among the tests of the CSS and, through HtmlPage, of
// the page.
class CssCode : public testing::Test {
 protected:
  // Must be declared before dataUrl, whose initializer reads it; members are initialized in the
  // order of their declaration.
  TRasterImage bar = RenderBar(TBarSettings());
  std::string dataUrl = EncodeDataUrl(bar, "image/png");

  // The settings shape only the text here. The image is the default bar whatever they say, so
  // dataUrl remains the expected value for any split, colour or direction.
  TCodeContent Build(const TBarSettings& settings) {
    TCodeContent content;
    BuildCssCode(settings, bar, content);
    return content;
  }

  // The items of the embedded-image form, with f as the background's hex digits and repeat as the
  // whole last line. An empty repeat still counts as an item, since AddEmbeddedImage adds that
  // line in either case.
  std::vector<TItemRow> ShortItems(const std::string& f, const std::string& repeat) {
    return {{"/* Embedded image method */", 0, false},
            {"", 0, false},
            {"background:#", 1, false},
            {f, 2, true},
            {" url(\"", 3, true},
            {dataUrl, 2, true},
            {"\");", 3, true},
            {repeat, 1, false}};
  }
};

// Splits up to and including 0.99 give the short form over the secondary end colour.
TEST_F(CssCode, ShortText) {
  ExpectItems(Build(TBarSettings()), ShortItems("CACACA", "background-repeat: repeat-x;"),
              "default");
  // The highest split that still gives the short form; the background is therefore CACACA, not the
  // primary 8B8B8B.
  TBarSettings settings = WithSplit(Split(0.99));
  settings.splitDirection = bdVertical;
  ExpectItems(Build(settings), ShortItems("CACACA", "background-repeat: repeat-y;"), "0.99");
  settings = WithSplit(0);
  settings.splitDirection = -1;  // no selection
  // The bytes come out in reverse order: 0x123456 is written as 563412. With no direction selected
  // the repeat line is empty.
  settings.end2 = 0x123456;
  ExpectItems(Build(settings), ShortItems("563412", ""), "0, no direction");
}

// Uses the smallest float above 0.99, the first split at which the two-colour forms come before
// the embedded image. The first item is expected not to continue a line although
// AddTwoColorGradient appends it, because the content has no line yet at that point.
TEST_F(CssCode, LongTextItemForItem) {
  TBarSettings settings = WithSplit(std::nextafter(Split(0.99), 1.0f));
  settings.start1 = 0x0000FF;  // S = FF0000
  settings.end1 = 0x00FF00;    // E = 00FF00
  // The secondary colours are given values used nowhere else in the settings, so that the loop at
  // the end can tell whether one of them got into the text.
  settings.start2 = 0x111111;
  settings.end2 = 0x222222;
  settings.splitDirection = -1;
  const std::string s = "FF0000", e = "00FF00";
  const TCodeContent content = Build(settings);
  ExpectItems(content,
              {{"/* For non CSS3 browsers */", 0, false},
               {"/* This code creates only 2 colors gradient */", 0, false},
               {"background:", 1, false},
               {"#" + e + ";", 2, true},
               {"/* For non CSS3 browsers */", 0, true},
               {"", 0, false},
               {"filter:  progid:DXImageTransform.Microsoft", 3, false},
               {".gradient(startColorstr='#", 3, true},
               {s, 2, true},
               {"',endColorstr='#", 3, true},
               {e, 2, true},
               {"');", 3, true},
               {"/* for IE */", 0, true},
               {"", 0, false},
               {"background:", 1, false},
               {"-webkit-gradient(linear, left top, left bottom, from(#", 3, true},
               {s, 2, true},
               {"), to(#", 3, true},
               {e, 2, true},
               {"));", 3, true},
               {"/* for Webkit browsers */", 0, true},
               {"", 0, false},
               {"background:", 1, false},
               {"-moz-linear-gradient(top,  #", 3, true},
               {s, 2, true},
               {",  #", 3, true},
               {e, 2, true},
               {");", 3, true},
               {"/* for Firefox 3.6+ */", 0, true},
               {kRule, -1, false},
               {"/* Embedded image method */", 0, false},
               {"", 0, false},
               {"background:#", 1, false},
               {e, 2, true},
               {" url(\"", 3, true},
               {dataUrl, 2, true},
               {"\");", 3, true},
               {"", 1, false}},
              "long");
  for (const TCodeItem& item : content.Items()) {
    EXPECT_EQ(item.Text.find("111111"), std::string::npos);
    EXPECT_EQ(item.Text.find("222222"), std::string::npos);
  }
}

// Checks the bytes of the long form. Each line end is written before its line, so the text starts
// with an empty line and has no line end after the last one. The rule becomes a comment with 38
// hyphens, one for each item counted above.
TEST_F(CssCode, LongTextAsCssFile) {
  const TCodeContent content = Build(WithSplit(1));
  ASSERT_EQ(content.Count(), 38u);
  TMemorySink sink;
  WriteCssText(content, sink);
  EXPECT_EQ(sink.Text(),
            "\r\n"
            "/* For non CSS3 browsers */\r\n"
            "/* This code creates only 2 colors gradient */\r\n"
            "background:#8B8B8B;/* For non CSS3 browsers */\r\n"
            "\r\n"
            "filter:  progid:DXImageTransform.Microsoft.gradient(startColorstr='#404040',"
            "endColorstr='#8B8B8B');/* for IE */\r\n"
            "\r\n"
            "background:-webkit-gradient(linear, left top, left bottom, from(#404040), "
            "to(#8B8B8B));/* for Webkit browsers */\r\n"
            "\r\n"
            "background:-moz-linear-gradient(top,  #404040,  #8B8B8B);/* for Firefox 3.6+ */\r\n"
            "/*--------------------------------------*/\r\n"
            "/* Embedded image method */\r\n"
            "\r\n"
            "background:#8B8B8B url(\"" +
                dataUrl +
                "\");\r\n"
                "background-repeat: repeat-x;");
}

// The short form has no rule, so its text must hold no run of hyphens. In the HTML, the value's
// tags show the relative form: the body style is italic and the value style bold, so italic is
// closed and bold opened before the data URL, and the reverse follows it.
TEST_F(CssCode, ShortTextAsCssFileAndSnippet) {
  const TCodeContent content = Build(TBarSettings());
  TMemorySink text;
  WriteCssText(content, text);
  EXPECT_EQ(text.Text(), "\r\n/* Embedded image method */\r\n\r\nbackground:#CACACA url(\"" +
                             dataUrl + "\");\r\nbackground-repeat: repeat-x;");
  EXPECT_EQ(text.Text().find("---"), std::string::npos);
  TMemorySink html;
  WriteCodeAsHtml(content, TCodeStyles(), kCodeLeftMargin, "CSS Code", html);
  EXPECT_NE(html.Text().find("</I><B>" + dataUrl + "</B><I></FONT>"), std::string::npos);
}

// Encodes the same bar twice, so it also fails if the data URL should vary from one call to the
// next.
TEST_F(CssCode, SameTextTwice) {
  const TCodeContent first = Build(WithSplit(1));
  const TCodeContent second = Build(WithSplit(1));
  EXPECT_EQ(first.GetSelectedText(first.StartPosition(), first.EndPosition()),
            second.GetSelectedText(second.StartPosition(), second.EndPosition()));
}

// Takes over the bar and the data URL of CssCode and gives the page tests a suite name of their
// own.
class HtmlPage : public CssCode {};

// Unlike the CSS text, the page has no space after "background-repeat:", because BuildHtmlPage
// passes RepeatLine an empty separator.
TEST_F(HtmlPage, DefaultBar) {
  EXPECT_EQ(BuildHtmlPage(TBarSettings(), bar),
            "<html><body>\r"
            " <style type=\"text/css\">\r"
            "body {\r"
            "margin:0;\r"
            "padding: 0;\r"
            "background: #CACACA url(\"" +
                dataUrl +
                "\");\r"
                "background-repeat:repeat-x;\r"
                "}\r"
                "</style>\r"
                "</body></html>");
}

// Follows the background colour across the 0.99 limit and the repeat line through each direction.
// Without a direction the layout is empty but its line stays, so two CRs stand together before the
// closing brace.
TEST_F(HtmlPage, SplitAndDirection) {
  struct Case {
    float split;
    int direction;
    std::string background, repeat;
  } cases[] = {
      {Split(0.99), bdVertical, "CACACA", "background-repeat:repeat-y;"},
      {std::nextafter(Split(0.99), 1.0f), bdHorizontal, "8B8B8B", "background-repeat:repeat-x;"},
      {Split(1), -1, "8B8B8B", ""},
      {Split(0), -1, "CACACA", ""},
  };
  for (const Case& c : cases) {
    TBarSettings settings = WithSplit(c.split);
    settings.splitDirection = c.direction;
    const std::string page = BuildHtmlPage(settings, bar);
    const std::string name = "split " + std::to_string(c.split);
    EXPECT_EQ(page.find('\n'), std::string::npos) << name;
    EXPECT_NE(page.find("\rbackground: #" + c.background + " url(\"" + dataUrl + "\");\r" +
                        c.repeat + "\r}\r"),
              std::string::npos)
        << name;
  }
}

TEST_F(HtmlPage, SavedWholeOrNotAtAll) {
  exporttest::TTempFolder folder;
  const std::string file = folder.File("page.html");
  // The old content is long, so that any of it left behind would make the comparison below fail.
  exporttest::WriteFile(file, std::string(300000, 'x'));
  SaveHtmlPage(TBarSettings(), bar, file);
  EXPECT_EQ(exporttest::ReadText(file), BuildHtmlPage(TBarSettings(), bar));
  // SaveHtmlPage writes to its TFileSink directly, so the sink's EFileError reaches the caller
  // instead of the ECodeWriteError that the code writers throw.
  EXPECT_THROW(SaveHtmlPage(TBarSettings(), bar, folder.File("missing/page.html")), EFileError);
  // Neither the successful save nor the failed one may leave a second file in the folder.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"page.html"});
}

}  // namespace
