// The text and HTML files of the code view, compared whole, and their helpers.
#include <gtest/gtest.h>

#include <filesystem>

#include "codeout/codewriters.h"
#include "imagefile/exporttest_util.h"

namespace {

using exporttest::ReadText;
using exporttest::TTempFolder;
using exporttest::WriteFile;

// The eight items of the CSS for the default bar, the data URL shortened.
TCodeContent ShortCss(const std::string& dataUrl = "data:image/png;base64,…") {
  // Style 0 is the page's base style, so items in it get no FONT tags of their own in the HTML;
  // those in styles 1 to 3 do.
  TCodeContent content;
  content.AddLine("/* Embedded image method */", 0);
  content.AddLine("", 0);
  content.AddLine("background:#", 1);
  // Appended items start no line: this one and the next three stay on the line of "background:#".
  content.AppendToLine("CACACA", 2);
  content.AppendToLine(" url(\"", 3);
  content.AppendToLine(dataUrl, 2);
  content.AppendToLine("\");", 3);
  content.AddLine("background-repeat: repeat-x;", 1);
  return content;
}

std::string AsText(const TCodeContent& content, int lineWidth) {
  TMemorySink sink;
  WriteCodeAsText(content, lineWidth, sink);
  return std::string(sink.Text());
}

std::string AsHtml(const TCodeContent& content, std::string_view title = "CSS Code") {
  TMemorySink sink;
  WriteCodeAsHtml(content, TCodeStyles(), kCodeLeftMargin, title, sink);
  return std::string(sink.Text());
}

TEST(CodeText, ShortCssFile) {
  EXPECT_EQ(AsText(ShortCss(), 8),
            "\r\n"
            "/* Embedded image method */\r\n"
            "\r\n"
            "background:#CACACA url(\"data:image/png;base64,…\");\r\n"
            "background-repeat: repeat-x;");
}

TEST(CodeText, FirstItemRulesAndLineWidth) {
  TCodeContent appended;
  // The first item starts a line even when it is appended, so its text follows a line end.
  appended.AppendToLine("only", 2);
  EXPECT_EQ(AsText(appended, 8), "\r\nonly");

  TCodeContent ruled;
  ruled.AddLine("a", 0);
  ruled.AddRule();
  struct Case {
    int width;
    // A width of 0 or less writes no hyphens, but the line end before the rule stays.
    std::string text;
  } cases[] = {{3, "\r\na\r\n---"}, {1, "\r\na\r\n-"}, {0, "\r\na\r\n"}, {-5, "\r\na\r\n"}};
  for (const Case& c : cases) EXPECT_EQ(AsText(ruled, c.width), c.text) << "width " << c.width;

  // Text is written unchanged: no escaping, no conversion of breaks.
  TCodeContent raw;
  raw.AddLine("<a>&\n  b", 3);
  EXPECT_EQ(AsText(raw, 1), "\r\n<a>&\n  b");
  // Without items there is not even the opening line end.
  EXPECT_EQ(AsText(TCodeContent(), 5), "");
}

TEST(CodeHtml, ShortCssSnippet) {
  // The whole page stands in style 0, which is italic. An item in another style closes that italic
  // first and opens it again before its closing FONT tag, so the base text after it is italic once
  // more.
  EXPECT_EQ(AsHtml(ShortCss()),
            "<HTML><HEAD><TITLE>CSS Code</TITLE></HEAD>\r\n"
            "<BODY bgcolor=\"#F2F2F2\"\r\n"
            "      leftmargin=5>\r\n"
            "<FONT size=2 color=\"#006600\" face=\"Arial\"><I>\r\n"
            "/* Embedded image method */<BR>\r\n"
            "<BR>\r\n"
            "<FONT size=2 color=\"#363636\" face=\"Arial\"></I><B>background:#</B><I></FONT>"
            "<FONT size=2 color=\"#000080\" face=\"Arial\"></I><B>CACACA</B><I></FONT>"
            "<FONT size=2 color=\"#000000\" face=\"Arial\"></I> url(\"<I></FONT>"
            "<FONT size=2 color=\"#000080\" face=\"Arial\"></I><B>data:image/png;base64,…</B><I>"
            "</FONT><FONT size=2 color=\"#000000\" face=\"Arial\"></I>\");<I></FONT><BR>\r\n"
            "<FONT size=2 color=\"#363636\" face=\"Arial\"></I><B>background-repeat: "
            "repeat-x;</B><I></FONT>\r\n"
            "</I></FONT>\r\n"
            "</BODY></HTML>\r\n");
}

TEST(CodeHtml, EmptyItemsRulesAndTitle) {
  TCodeContent content;
  content.AddLine("a", 0);
  content.AddLine("", 0);  // only the <BR> before it
  content.AddLine("", 3);  // its tags around nothing
  content.AddRule();       // the next line gets no <BR>
  content.AddLine("b", 0);
  const std::string html = AsHtml(content, "<T&>");
  const std::string body = html.substr(html.find("<I>\r\n") + 5);
  EXPECT_EQ(body,
            "a<BR>\r\n"
            "<BR>\r\n"
            "<FONT size=2 color=\"#000000\" face=\"Arial\"></I><I></FONT>"
            "<HR noshade size=1>\r\n"
            "b\r\n"
            "</I></FONT>\r\n"
            "</BODY></HTML>\r\n");
  // Searching back from position 0 can match only at the start, so this tests a prefix. The
  // title's special characters come out unescaped.
  EXPECT_EQ(html.rfind("<HTML><HEAD><TITLE><T&></TITLE></HEAD>\r\n", 0), 0u);
  // A view that starts with a rule: no <BR> anywhere.
  TCodeContent ruleFirst;
  ruleFirst.AddRule();
  ruleFirst.AddLine("c", 0);
  EXPECT_EQ(AsHtml(ruleFirst).find("<BR>"), std::string::npos);
}

TEST(CodeHtml, Escape) {
  // Only the last space of a run stays plain, so three become two nbsp and a space; quotes, tabs
  // and line ends pass through.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a<b>c", "a&ltb&gtc"},
      {"&", "&amp"},
      {"&lt;", "&amplt;"},  // an ampersand of the input is escaped once, never twice
      {"a b", "a b"},
      {"a  b", "a&nbsp b"},
      {"a   b", "a&nbsp&nbsp b"},
      {"  x  ", "&nbsp x&nbsp "},
      {"filter:  progid", "filter:&nbsp progid"},
      {"\"q\" 'r'\t\r\n", "\"q\" 'r'\t\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlEscape(c.in), c.out) << c.in;
}

TEST(CodeHtml, ColorAndFontSize) {
  EXPECT_EQ(HtmlColor(15921906), "\"#F2F2F2\"");
  // Red is the low byte of a TColor, so 0x0000FF comes out with its bytes turned round.
  EXPECT_EQ(HtmlColor(0x0000FF), "\"#FF0000\"");
  // In these cases a size between two steps takes the upper one: 14 points give 4, but 15 already
  // give 5, as 18 do. The results stop at 1 and 7.
  struct Case {
    int points, size;
  } cases[] = {{1, 1},  {8, 1},  {9, 2},  {10, 2}, {11, 3}, {12, 3}, {13, 4},
               {14, 4}, {15, 5}, {18, 5}, {19, 6}, {24, 6}, {25, 7}, {72, 7}};
  for (const Case& c : cases) EXPECT_EQ(HtmlFontSize(c.points), c.size) << c.points << " pt";
}

TEST(CodeHtml, FontTagsKeepTheirOrder) {
  const TCodeStyles styles;
  const TTextStyleInfo& italic = styles.TextStyles[0];
  const TTextStyleInfo& bold = styles.TextStyles[1];
  // A copy, so the changes leave the style table alone. It keeps the bold and the colour of style
  // 1, and its 20 points become size 6.
  TTextStyleInfo all = bold;
  all.Italic = all.Underline = all.StrikeOut = true;
  all.Size = 20;
  all.FontName = "Courier";
  const std::string font = "<FONT size=2 color=\"#363636\" face=\"Arial\">";
  // The absolute form writes the style's own emphasis whatever the base is. The relative form
  // leaves out what both share, so no B tag appears over bold; emphasis only the base has is
  // switched off on opening and on again on closing.
  struct Case {
    const char* name;
    std::string open, close, expectedOpen, expectedClose;
  } cases[] = {
      {"absolute italic", FontOpenTag(italic, italic, TTagForm::Absolute),
       FontCloseTag(italic, italic, TTagForm::Absolute),
       "<FONT size=2 color=\"#006600\" face=\"Arial\"><I>", "</I></FONT>"},
      {"bold over italic", FontOpenTag(bold, italic, TTagForm::Relative),
       FontCloseTag(bold, italic, TTagForm::Relative), font + "</I><B>", "</B><I></FONT>"},
      {"absolute, every emphasis", FontOpenTag(all, italic, TTagForm::Absolute),
       FontCloseTag(all, italic, TTagForm::Absolute),
       "<FONT size=6 color=\"#363636\" face=\"Courier\"><B><I><U><S>", "</B></I></U></S></FONT>"},
      {"every emphasis over bold", FontOpenTag(all, bold, TTagForm::Relative),
       FontCloseTag(all, bold, TTagForm::Relative),
       "<FONT size=6 color=\"#363636\" face=\"Courier\"><I><U><S>", "</I></U></S></FONT>"},
      {"bold under every emphasis", FontOpenTag(bold, all, TTagForm::Relative),
       FontCloseTag(bold, all, TTagForm::Relative), font + "</I></U></S>", "<I><U><S></FONT>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.open, c.expectedOpen) << c.name;
    EXPECT_EQ(c.close, c.expectedClose) << c.name;
  }
}

TEST(CodeFiles, SaveWritesTheWholeFile) {
  TTempFolder folder;
  const std::string text = folder.File("style.css");
  const std::string html = folder.File("snippet.html");
  WriteFile(text, "an older and much longer file than the new one, to be replaced whole");
  const TCodeStyles styles;
  EXPECT_TRUE(SaveAsText(ShortCss(), text, 8));
  EXPECT_TRUE(SaveAsHtml(ShortCss(), &styles, kCodeLeftMargin, html, "CSS Code"));
  EXPECT_EQ(ReadText(text), AsText(ShortCss(), 8));
  // Matches only because the save above is given the same title and margin that AsHtml uses.
  EXPECT_EQ(ReadText(html), AsHtml(ShortCss()));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"snippet.html", "style.css"}));
}

// The message of the ECodeWriteError that `save` throws; a test failure when it throws none.
template <class TSave>
std::string FailureOf(TSave save) {
  try {
    save();
  } catch (const ECodeWriteError& error) {
    return error.what();
  }
  // Reached only when the save returns normally. The failure is not fatal, so the test goes on
  // with an empty message.
  ADD_FAILURE() << "the save did not fail";
  return {};
}

TEST(CodeFiles, FailedSaveKeepsTheFormerFile) {
  TTempFolder folder;
  const TCodeStyles styles;
  const std::string missing = folder.File("no-such-folder/style.css");
  EXPECT_FALSE(SaveAsText(ShortCss(), missing, 8));
  // The same failure through both forms: false from the view's save, an exception naming the file
  // from the other.
  const std::string failure = FailureOf([&] { SaveTextFile(ShortCss(), missing, 8); });
  EXPECT_NE(failure.find("no-such-folder/style.css"), std::string::npos) << failure;
  EXPECT_FALSE(SaveAsHtml(ShortCss(), &styles, kCodeLeftMargin, missing, "CSS Code"));

  // A write that fails half-way (a full disk) leaves the former file as it was.
  const std::string target = folder.File("style.css");
  WriteFile(target, "former");
  {
    // The 5000 letters alone pass the limit of 1000, so none of the three saves can finish. The
    // inner block ends the limit's life before the checks that follow.
    exporttest::TFileSizeLimit limit(1000);
    const TCodeContent large = ShortCss(std::string(5000, 'A'));
    EXPECT_FALSE(SaveAsText(large, target, 8));
    EXPECT_FALSE(FailureOf([&] { SaveTextFile(large, target, 8); }).empty());
    EXPECT_FALSE(SaveAsHtml(large, &styles, 5, target, "t"));
  }
  EXPECT_EQ(ReadText(target), "former");

  // Without a style table the HTML file is not touched.
  EXPECT_FALSE(SaveAsHtml(ShortCss(), nullptr, 5, target, "CSS Code"));
  // The reason here is not the file's own, so the message names no file.
  EXPECT_EQ(FailureOf([&] { SaveHtmlFile(ShortCss(), nullptr, 5, target, "CSS Code"); }),
            "The view has no style table");
  EXPECT_EQ(ReadText(target), "former");
  // After all the failed saves the folder holds just the former file, with no partial one beside
  // it.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"style.css"});
}

}  // namespace
