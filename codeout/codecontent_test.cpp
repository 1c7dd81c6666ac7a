// The content model of the code view: how items are added and what a selection copies.
#include <gtest/gtest.h>

#include "codeout/codecontent.h"

namespace {

// The checked part of an item in a form that brace lists can spell out; Centred is left out and
// tested separately.
struct TItemRow {
  std::string text;
  int style;
  bool continues;
};

std::vector<TItemRow> Rows(const TCodeContent& content) {
  std::vector<TItemRow> rows;
  for (const TCodeItem& item : content.Items())
    rows.push_back({item.Text, item.Info.StyleIndex, item.Info.ContinuesLine});
  return rows;
}

void ExpectRows(const TCodeContent& content, const std::vector<TItemRow>& expected,
                const std::string& name) {
  const std::vector<TItemRow> rows = Rows(content);
  // A differing count leaves this function at once, so the loop below can index both lists by `i`.
  // The calling test still goes on, since ASSERT_EQ returns only from the function it stands in.
  ASSERT_EQ(rows.size(), expected.size()) << name;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, expected[i].text) << name << ", item " << i;
    EXPECT_EQ(rows[i].style, expected[i].style) << name << ", item " << i;
    EXPECT_EQ(rows[i].continues, expected[i].continues) << name << ", item " << i;
  }
}

// Covers both ways to an empty list, a new content and a cleared one: the first piece asks to
// continue a line there, but its flag must come out false.
TEST(CodeContent, FirstItemAlwaysStartsALine) {
  TCodeContent content;
  content.AppendToLine("a", 3);
  content.AppendToLine("b", 2);
  content.AddLine("", 0);
  content.AddRule();
  ExpectRows(content, {{"a", 3, false}, {"b", 2, true}, {"", 0, false}, {"", kRuleStyle, false}},
             "mixed");
  for (const TCodeItem& item : content.Items()) EXPECT_FALSE(item.Info.Centred);
  content.ClearContent();
  EXPECT_TRUE(content.IsEmpty());
  content.AppendText("c", 1);
  ExpectRows(content, {{"c", 1, false}}, "after clear");
}

// Each case appends to a list that already holds "x". Without that item the first piece would be
// item 0, its flag would be forced to false, and the continuation could not be seen.
TEST(CodeContent, AppendTextSplitsAtLineBreaks) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<TItemRow> added;  // after an item "x" of style 0
  } cases[] = {
      {"empty adds nothing", "", {}},
      {"no break is AppendToLine", "ab", {{"ab", 3, true}}},
      {"CR LF", "a\r\nb", {{"a", 3, true}, {"b", 3, false}}},
      {"lone LF and lone CR", "a\nb\rc", {{"a", 3, true}, {"b", 3, false}, {"c", 3, false}}},
      {"empty first and middle pieces",
       "\r\n\r\nb",
       {{"", 3, true}, {"", 3, false}, {"b", 3, false}}},
      {"break at the end adds no piece", "a\r\n", {{"a", 3, true}}},
      {"two breaks at the end", "a\n\n", {{"a", 3, true}, {"", 3, false}}},
  };
  for (const Case& c : cases) {
    TCodeContent content;
    content.AddLine("x", 0);
    content.AppendText(c.text, 3);
    std::vector<TItemRow> expected{{"x", 0, false}};
    // The expected list is "x" followed by the case's pieces, so the test also shows that the item
    // already there stays unchanged.
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    ExpectRows(content, expected, c.name);
  }
}

TEST(CodeContent, ToCrLfConvertsEveryKindOfBreak) {
  // The "\n\r" near the end must give two breaks, because only an LF directly after a CR is merged
  // with it.
  EXPECT_EQ(ToCrLf("a\nb\r\nc\rd\n\re"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  EXPECT_EQ(ToCrLf("\r"), "\r\n");
}

// Items: "Start:" | "abc" (same line) | rule | "End:" | "" | "xyz"
TCodeContent SelectionFixture() {
  TCodeContent content;
  content.AddLine("Start:", 1);
  content.AppendToLine("abc", 2);
  // The rule is item 2 and "End:" item 3; the positions in the test below count on this order.
  content.AddRule();
  content.AddLine("End:", 1);
  content.AddLine("", 0);
  content.AddLine("xyz", 2);
  return content;
}

// In "across a continued line" the selection takes "rt:" from position 4 of item 0 and "ab" from
// positions 1 and 2 of item 1, with no break between them. In "across a rule" the rule and "End:"
// each start a line, which gives the two breaks between "bc" and "En".
TEST(CodeContent, SelectedText) {
  const TCodeContent content = SelectionFixture();
  struct Case {
    const char* name;
    TCodePosition start, end;
    std::string text;
  } cases[] = {
      {"inside one item", {0, 2}, {0, 5}, "tar"},
      {"nothing selected", {0, 3}, {0, 3}, ""},
      {"inside a rule", {2, 1}, {2, 1}, ""},
      {"across a continued line", {0, 4}, {1, 3}, "rt:ab"},
      {"across a rule", {1, 2}, {3, 3}, "bc\r\n\r\nEn"},
      {"starting on the rule", {2, 1}, {3, 5}, "\r\nEnd:"},
      {"ending at the start of a line", {3, 1}, {5, 1}, "End:\r\n\r\n"},
      {"over an empty line", {3, 4}, {5, 2}, ":\r\n\r\nx"},
      {"everything", content.StartPosition(), content.EndPosition(),
       "Start:abc\r\n\r\nEnd:\r\n\r\nxyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(content.GetSelectedText(c.start, c.end), c.text) << c.name;
}

// Items may hold breaks of their own, since AddLine does not split its text. The copy then has
// three breaks, one inside each item and one between them, all written as CR LF.
TEST(CodeContent, SelectedTextConvertsBreaksInsideItems) {
  TCodeContent content;
  content.AddLine("a\rb", 0);
  content.AddLine("c\nd", 0);
  EXPECT_EQ(content.GetSelectedText(content.StartPosition(), content.EndPosition()),
            "a\r\nb\r\nc\r\nd");
}

// Pins the whole default table, so a changed colour or font flag shows up here with its style
// index.
TEST(CodeStyles, TheSixStyles) {
  const TCodeStyles styles;
  struct Row {
    TColor color;
    bool bold, italic, underline;
  } expected[] = {{26112, false, true, false},   {3552822, true, false, false},
                  {8388608, true, false, false}, {0, false, false, false},
                  {32768, false, false, true},   {32768, false, false, true}};
  for (std::size_t i = 0; i < 6; ++i) {
    const TTextStyleInfo& s = styles.TextStyles[i];
    EXPECT_EQ(s.Color, expected[i].color) << "style " << i;
    EXPECT_EQ(s.Bold, expected[i].bold) << "style " << i;
    EXPECT_EQ(s.Italic, expected[i].italic) << "style " << i;
    EXPECT_EQ(s.Underline, expected[i].underline) << "style " << i;
    EXPECT_FALSE(s.StrikeOut);
    EXPECT_EQ(s.FontName, "Arial");
    EXPECT_EQ(s.Size, 10);
  }
  EXPECT_EQ(styles.Color, TColor{15921906});
}

}  // namespace
