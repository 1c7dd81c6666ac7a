/*
 * Checks the stylesheet reader by turning each parsed tree back into one compact line of text and
 * comparing it with the line expected. The Describe functions call one another down the tree and
 * cut their text out of the decoded source through the sheet, so the sheet must stay alive while
 * they run. Table tests pass CSS, expected line and error count through one helper. Separate tests
 * check lines, columns and source offsets, error messages, encodings, and huge or broken inputs.
 */
#include "stylesheet/stylesheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The text from the first token's start to the last one's end.
std::string Span(const TStylesheet& sheet, const std::vector<TSheetToken>& tokens) {
  // An empty list has no first or last token to read. It is an ordinary case: "@font-face {" has
  // no prelude and is described as "@font-face[]".
  if (tokens.empty()) return "";
  // A kept token has an offset but no length, so the last one is read again to find where it ends.
  // Comments and whitespace lying between the tokens therefore show up in the result.
  const std::size_t end = tokens.back().offset + sheet.TextOf(tokens.back()).size();
  return std::string(sheet.TextOf(TSheetRange{tokens.front().offset, end}));
}

// Declared ahead because rules and contents describe each other recursively.
std::string DescribeRule(const TStylesheet& sheet, const TSheetRule& rule);

// A block's declarations ("name=value;", "!" before the ";" for !important) and rules, in the
// order of the text.
std::string DescribeContents(const TStylesheet& sheet, const TSheetRule& rule) {
  // Declarations and rules sit in two separate vectors, so each description is paired with its
  // start offset to recover the order in which they were written.
  std::vector<std::pair<std::size_t, std::string>> items;
  for (const TSheetDeclaration& d : rule.declarations)
    items.emplace_back(d.range.begin, std::string(d.name) + "=" +
                                          std::string(sheet.TextOf(d.valueRange)) +
                                          (d.important ? "!" : "") + ";");
  for (const TSheetRule& inner : rule.rules)
    items.emplace_back(inner.range.begin, DescribeRule(sheet, inner));
  // Pairs compare by offset first. In "a{b:c;&:hover{d:e}f:g}" the items start at 2, 6 and 18,
  // which puts the nested rule back between the two declarations.
  std::sort(items.begin(), items.end());
  std::string out;
  for (const auto& item : items) out.append(out.empty() ? "" : " ").append(item.second);
  return out;
}

// "R[prelude]{…}" for a qualified rule, "@name[prelude]" and ";", "{…}" or "{tokens:…}" for an
// at-rule.
std::string DescribeRule(const TStylesheet& sheet, const TSheetRule& rule) {
  // Appended in place: GCC 12 takes `"[" + ...` for an overlapping copy (-Wrestrict).
  std::string out = rule.kind == TSheetRuleKind::at ? "@" : "R";
  if (rule.kind == TSheetRuleKind::at) out.append(rule.name);
  out.append("[").append(Span(sheet, rule.prelude)).append("]");
  switch (rule.block) {
    // The ";" is printed even if the end of the text closed the rule: "@import url(x.css)" gives
    // "@import[url(x.css)];", and only the error count tells the two apart.
    case TSheetBlock::none:
      return out + ";";
    case TSheetBlock::contents:
      return out + "{" + DescribeContents(sheet, rule) + "}";
    case TSheetBlock::tokens:
      return out + "{tokens:" + Span(sheet, rule.blockTokens) + "}";
  }
  // Reached only if the block holds a value outside the enumeration, since each case above
  // returns.
  return out;
}

std::string Describe(const TStylesheet& sheet) {
  std::string out;
  for (const TSheetRule& rule : sheet.rules)
    out.append(out.empty() ? "" : " ").append(DescribeRule(sheet, rule));
  return out;
}

// One row of a table test: the CSS, its tree as Describe writes it, and the exact number of parse
// errors. The CSS is a C string, so a row cannot hold a NUL byte.
struct TParseCase {
  const char* css;
  const char* tree;
  int errors;
};

// Uses EXPECT rather than ASSERT, so a wrong tree does not hide a wrong error count and the
// remaining rows still run. The CSS is printed on failure because the rows share this one place in
// the code.
void ExpectParses(const TParseCase& row) {
  const TStylesheet sheet = ReadStylesheet(row.css);
  EXPECT_EQ(Describe(sheet), row.tree) << row.css;
  EXPECT_EQ(static_cast<int>(sheet.errors.size()), row.errors) << row.css;
}

TEST(ReadStylesheet, CommentsStringsEscapesAndUrls) {
  // In the row with the line break inside a string, the value runs on through "c:d", so no second
  // declaration appears. The bad urls do end at ")", and the ";" after them separates as usual.
  // The string cut by the end counts two errors, one for the string and one for the open block.
  const TParseCase cases[] = {
      {"/* x */a/**/{/*c*/b/**/:/**/c/**/}", "R[a]{b=c;}", 0},
      {"a{b:c /* ; } */ d}", "R[a]{b=c /* ; } */ d;}", 0},
      {"a{content:\"x\\\";}\"}", "R[a]{content=\"x\\\";}\";}", 0},
      {"a{content:'}'; b:c}", "R[a]{content='}'; b=c;}", 0},
      {"a\\{b{c:d}", "R[a\\{b]{c=d;}", 0},
      {"a{b\\:c:d}", "R[a]{b\\:c=d;}", 0},
      {"a{b:url(x;y)}", "R[a]{b=url(x;y);}", 0},
      {"a{b:url( \"x;y\" )}", "R[a]{b=url( \"x;y\" );}", 0},
      // A bad string ends at its line break; a bad url at its ")".
      {"a{b:\"x\nc:d}", "R[a]{b=\"x\nc:d;}", 1},
      {"a{b:url(x y;z);c:d}", "R[a]{b=url(x y;z); c=d;}", 1},
      {"a{b:url(x\"y);c:d}", "R[a]{b=url(x\"y); c=d;}", 1},
      // A comment left open runs to the end.
      {"a{b:c} /* d{e:f}", "R[a]{b=c;}", 1},
      {"a{b:c} /* d */ /**/", "R[a]{b=c;}", 0},
      // A string cut by the end is a string still.
      {"a{b:\"x", "R[a]{b=\"x;}", 2},
      {"<!-- a{b:c} -->", "R[a]{b=c;}", 0},
  };
  for (const TParseCase& row : cases) ExpectParses(row);
}

TEST(ReadStylesheet, AtRules) {
  // "@MEDIA" shows that names match in any case yet are kept as written. Blocks kept as tokens
  // keep their outer whitespace, unlike preludes, hence the spaces inside "{tokens: a { b } ; }".
  // A declaration dropped from @media counts as an error, while a rule dropped from @font-face
  // does not.
  const TParseCase cases[] = {
      {"@import \"x.css\" screen;", "@import[\"x.css\" screen];", 0},
      {"@charset \"utf-8\"; a{}", "@charset[\"utf-8\"]; R[a]{}", 0},
      {"@import url(x.css)", "@import[url(x.css)];", 1},
      {"@media screen and (min-width: 1px) { a { b: c } d { } }",
       "@media[screen and (min-width: 1px)]{R[a]{b=c;} R[d]{}}", 0},
      {"@MEDIA x{a{b:c}}", "@MEDIA[x]{R[a]{b=c;}}", 0},
      {"@supports (display: grid) { @media print { a { b: c } } }",
       "@supports[(display: grid)]{@media[print]{R[a]{b=c;}}}", 0},
      {"@layer base, theme; @layer base { a { b: c } }",
       "@layer[base, theme]; @layer[base]{R[a]{b=c;}}", 0},
      {"@container card (min-width: 1px) { a { b: c } }",
       "@container[card (min-width: 1px)]{R[a]{b=c;}}", 0},
      {"@scope (.a) to (.b) { img { b: c } }", "@scope[(.a) to (.b)]{R[img]{b=c;}}", 0},
      // Declarations outside a style rule are dropped.
      {"@media x { b: c; a { d: e } }", "@media[x]{R[a]{d=e;}}", 1},
      {"@font-face { font-family: x; src: url(x.woff2) format(\"woff2\") }",
       "@font-face[]{font-family=x; src=url(x.woff2) format(\"woff2\");}", 0},
      {"@property --x { syntax: '<color>'; inherits: false; initial-value: red }",
       "@property[--x]{syntax='<color>'; inherits=false; initial-value=red;}", 0},
      {"@counter-style x { system: cyclic; symbols: a b }",
       "@counter-style[x]{system=cyclic; symbols=a b;}", 0},
      {"@page :left { margin: 1cm; @top-left { content: \"x\" } }",
       "@page[:left]{margin=1cm; @top-left[]{tokens: content: \"x\" }}", 0},
      // Rules inside a block of declarations are dropped.
      {"@font-face { a { b: c } src: x }", "@font-face[]{src=x;}", 0},
      // An at-rule this reader does not know keeps its block as tokens.
      {"@foo bar { a { b } ; } c{d:e}", "@foo[bar]{tokens: a { b } ; } R[c]{d=e;}", 0},
      {"@keyframes spin { from { a: b } 50% { a: c } }",
       "@keyframes[spin]{R[from]{a=b;} R[50%]{a=c;}}", 0},
  };
  for (const TParseCase& row : cases) ExpectParses(row);
}

TEST(ReadStylesheet, NestingAndImportant) {
  // In "a{b:{c} d}" the block is not the whole value, so the text becomes a rule with the prelude
  // "b:". Its "c" and the "d" after it are then both rules without a block, which makes two
  // errors. "!important" counts only at the end of the value and outside functions; elsewhere it
  // stays in the value.
  const TParseCase cases[] = {
      {"a{b:c;&:hover{d:e}f:g}", "R[a]{b=c; R[&:hover]{d=e;} f=g;}", 0},
      // A declaration whose value holds a block beside other values is a nested rule instead.
      {"a{b:hover{c:d}}", "R[a]{R[b:hover]{c=d;}}", 0},
      {"a{b:hover {c:d} e:f}", "R[a]{R[b:hover]{c=d;} e=f;}", 0},
      {"a{b:{c}}", "R[a]{b={c};}", 0},
      {"a{b:{c} !important}", "R[a]{b={c}!;}", 0},
      {"a{b:{c} d}", "R[a]{R[b:]{}}", 2},
      {"a{.b{c:d} e f{g:h}}", "R[a]{R[.b]{c=d;} R[e f]{g=h;}}", 0},
      {"a{@media x{b:c}}", "R[a]{@media[x]{b=c;}}", 0},
      {"a{@media x{b:c; d{e:f}}}", "R[a]{@media[x]{b=c; R[d]{e=f;}}}", 0},
      {"a{@foo x}b{c:d}", "R[a]{@foo[x];} R[b]{c=d;}", 1},
      // A nested rule with no block ends at ";" or "}" and is dropped.
      {"a{b c:d}", "R[a]{}", 1},
      {"a{b:c;d e;f:g}", "R[a]{b=c; f=g;}", 1},
      {"a{;;b:c;;}", "R[a]{b=c;}", 0},
      {"a{b: c !important; d: e ! IMPORTANT ; f:g!important}", "R[a]{b=c!; d=e!; f=g!;}", 0},
      {"a{b: c !important d}", "R[a]{b=c !important d;}", 0},
      {"a{b: !important}", "R[a]{b=!;}", 0},
      {"a{b: f(!important}", "R[a]{b=f(!important};}", 2},
      // Custom properties keep their values as written, blocks and all.
      {"a{--x:  a  /* c */ b  ;}", "R[a]{--x=a  /* c */ b;}", 0},
      {"a{--x:}", "R[a]{--x=;}", 0},
      {"a{--x:{b} c}", "R[a]{--x={b} c;}", 0},
      {"a{--x: [;] (;) {;} !important}", "R[a]{--x=[;] (;) {;}!;}", 0},
      {"--x:{a} b{c:d}", "R[b]{c=d;}", 1},
  };
  for (const TParseCase& row : cases) ExpectParses(row);
}

TEST(ReadStylesheet, RecoversFromErrors) {
  // A stray "}" at the top level joins the next rule's prelude, and so does a ";": "d e ; f" is
  // one prelude without an error. Inside a block a ";" ends the broken piece instead, so "1b:c" is
  // lost but "d:e" survives. In "a{b:(c}" the open parenthesis swallows the "}", leaving both it
  // and the block unclosed.
  const TParseCase cases[] = {
      {"a{b:c}}d{e:f}", "R[a]{b=c;} R[}d]{e=f;}", 1},
      {"a{b:c", "R[a]{b=c;}", 1},
      {"@media x{a{b:c}", "@media[x]{R[a]{b=c;}}", 1},
      {"a", "", 1},
      {"a{b:(c}", "R[a]{b=(c};}", 2},
      {"a{b:c} d e ; f{g:h}", "R[a]{b=c;} R[d e ; f]{g=h;}", 0},
      {"a{1b:c; d:e}", "R[a]{d=e;}", 1},
  };
  for (const TParseCase& row : cases) ExpectParses(row);
}

TEST(ReadStylesheet, GivesEveryPlace) {
  // A CRLF is one line break; columns count code points.
  const TStylesheet sheet = ReadStylesheet("\xC3\xA9, b {\r\n  color : red ! important ;\r\n}");
  // ASSERT stops the test here, as the next line indexes the vector.
  ASSERT_EQ(sheet.rules.size(), 1u);
  const TSheetRule& rule = sheet.rules[0];
  EXPECT_EQ(rule.line, 1);
  EXPECT_EQ(rule.column, 1);
  // The range is cut from the decoded text, where each CRLF has become a single "\n".
  EXPECT_EQ(sheet.TextOf(rule.range), "\xC3\xA9, b {\n  color : red ! important ;\n}");
  // The four tokens are the accented letter, the comma, the space and "b". The letter takes two
  // bytes but one column, so "b" stands in column 4.
  ASSERT_EQ(rule.prelude.size(), 4u);
  EXPECT_EQ(sheet.Place(rule.prelude[3]).column, 4);
  ASSERT_EQ(rule.declarations.size(), 1u);
  const TSheetDeclaration& declaration = rule.declarations[0];
  EXPECT_EQ(declaration.line, 2);
  EXPECT_EQ(declaration.column, 3);
  EXPECT_EQ(sheet.TextOf(declaration.range), "color : red ! important");
  EXPECT_EQ(sheet.TextOf(declaration.valueRange), "red");
  EXPECT_TRUE(declaration.important);
  ASSERT_EQ(declaration.value.size(), 1u);
  EXPECT_EQ(sheet.Place(declaration.value[0]).line, 2);
  EXPECT_EQ(sheet.Place(declaration.value[0]).column, 11);
  // Back in the source: the value starts at byte 19 (the CRLF is two bytes).
  EXPECT_EQ(sheet.source->SourceOffset(declaration.valueRange.begin), 19u);
  // The end of the text is a valid offset too. It maps to the source's full 39 bytes, two more
  // than the decoded text has because of its two CRLFs.
  EXPECT_EQ(sheet.source->SourceOffset(sheet.Text().size()), 39u);
  const TCssToken red = sheet.Token(declaration.value[0]);
  EXPECT_EQ(red.text, "red");
  EXPECT_TRUE(NameIs(red, "red"));
  EXPECT_EQ(red.line, 2);
}

TEST(ReadStylesheet, ErrorsHaveTheirPlaces) {
  // A stray brace is reported where it stands, but a rule without a block is reported where the
  // text ends: column 2, just after the "x".
  const TStylesheet sheet = ReadStylesheet("a{b:c}\n  }d{e:f}\nx");
  ASSERT_EQ(sheet.errors.size(), 2u);
  EXPECT_EQ(sheet.errors[0].line, 2);
  EXPECT_EQ(sheet.errors[0].column, 3);
  EXPECT_EQ(sheet.errors[0].message, "an unmatched \"}\" in a rule's prelude");
  EXPECT_EQ(sheet.errors[1].line, 3);
  EXPECT_EQ(sheet.errors[1].column, 2);
  EXPECT_EQ(sheet.errors[1].message, "the stylesheet ends before a rule's block");
}

TEST(ReadStylesheet, ReadsEncodedStylesheets) {
  using namespace std::string_literals;
  // The single Latin-1 byte becomes two bytes of UTF-8 in the decoded text, and the @charset rule
  // stays in the tree.
  const TStylesheet latin = ReadStylesheet("@charset \"latin1\";a{content:\"\xE9\"}");
  EXPECT_EQ(Describe(latin), "@charset[\"latin1\"]; R[a]{content=\"\xC3\xA9\";}");
  // The byte order mark is a literal of its own because "\xFE" followed by "a" would be read as
  // one longer hex escape. The s suffix keeps the NUL bytes, at which a plain C string would end.
  const TStylesheet utf16 = ReadStylesheet(
      "\xFF\xFE"
      "a\0{\0b\0:\0c\0}\0"s);
  EXPECT_EQ(Describe(utf16), "R[a]{b=c;}");
  // The value is the fifth character: two bytes of mark and four characters of two bytes each come
  // before it, so it starts at byte 10.
  EXPECT_EQ(utf16.source->SourceOffset(utf16.rules[0].declarations[0].valueRange.begin), 10u);
  // Each invalid byte becomes one U+FFFD, three bytes in UTF-8, and the "}" after the cut sequence
  // still closes the block.
  const TStylesheet bad = ReadStylesheet("a\xFF{b:\xC3}");
  EXPECT_EQ(Describe(bad), "R[a\xEF\xBF\xBD]{b=\xEF\xBF\xBD;}");
}

// Follows only the first rule at each level, which is enough for inputs that nest in a single
// chain. It loops instead of recursing, so a tree that is too deep fails the check without
// exhausting the stack here.
int Depth(const std::vector<TSheetRule>& rules) {
  int depth = 0;
  for (const TSheetRule* rule = rules.empty() ? nullptr : &rules.front(); rule;
       rule = rule->rules.empty() ? nullptr : &rule->rules.front())
    ++depth;
  return depth;
}

// The CSS is a function so that each large input is built only when its row runs, and freed before
// the next. The rules field counts top-level rules only.
struct THostileCase {
  const char* name;
  std::function<std::string()> css;
  std::size_t rules;
  const char* firstError;  // empty for none
};

// Inputs that must give a result, never a crash, a deep recursion or a hang.
TEST(ReadStylesheet, ReadsHostileInputs) {
  constexpr std::size_t kMillion = 1000000;
  const auto repeat = [](std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  // The million closing braces all join the prelude of the one rule "a". The NUL row passes its
  // length of 10, as the constructor would otherwise stop at the first NUL; its last byte, after
  // the "}", starts a second rule that never gets a block and is dropped.
  const THostileCase cases[] = {
      {"unclosed comment", [] { return std::string("a{b:c} /* {"); }, 1, "a comment left open"},
      {"unclosed blocks", [] { return std::string("a{b{c{d:e"); }, 1,
       "the stylesheet ends inside a block"},
      {"a million braces", [&] { return repeat("{", kMillion); }, 1,
       "blocks nested more than 64 deep are kept unread"},
      {"a million nested rules", [&] { return repeat("a{", kMillion); }, 1,
       "blocks nested more than 64 deep are kept unread"},
      {"a million nested @media", [&] { return repeat("@media x{", kMillion); }, 1,
       "blocks nested more than 64 deep are kept unread"},
      {"a million nested rules that look like declarations",
       [&] { return repeat("a:b{", kMillion); }, 1,
       "blocks nested more than 64 deep are kept unread"},
      {"a million parentheses in a value", [&] { return "a{b:" + repeat("(", kMillion); }, 1,
       "the stylesheet ends inside a block or function"},
      {"a million closing braces", [&] { return repeat("}", kMillion) + "a{}"; }, 1,
       "an unmatched \"}\" in a rule's prelude"},
      {"a million semicolons in a block", [&] { return "a{" + repeat(";", kMillion) + "}"; }, 1,
       ""},
      {"100 MB on one line", [] { return "a{b:url(" + std::string(100 * kMillion, 'x') + ")}"; }, 1,
       ""},
      {"NUL bytes", [] { return std::string("a\0{b\0:c\0}\0", 10); }, 1,
       "the stylesheet ends before a rule's block"},
      {"invalid UTF-8", [] { return std::string("\xFD\xFE\xFF{\xC0:\x80}"); }, 1, ""},
  };
  for (const THostileCase& row : cases) {
    const TStylesheet sheet = ReadStylesheet(row.css());
    EXPECT_EQ(sheet.rules.size(), row.rules) << row.name;
    // No errors compare as an empty message. Only the first error is checked, so a row says
    // nothing of those that follow it.
    EXPECT_EQ(sheet.errors.empty() ? "" : sheet.errors.front().message, row.firstError) << row.name;
    // The deepest parsed block holds one more rule, whose block is kept as tokens.
    EXPECT_LE(Depth(sheet.rules), kMaxSheetNesting + 1) << row.name;
  }
}

}  // namespace
