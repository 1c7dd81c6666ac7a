// Whole stylesheets read as CSS Syntax Level 3 parses them ("parse a stylesheet", with the
// nesting of the current draft): a tree of at-rules, qualified rules and declarations, each with
// its place in the text. Bad CSS never throws: the parse errors the syntax recovers from are
// kept, with their places, for the reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cssgradient/csstokens.h"
#include "stylesheet/sheetdecode.h"

// A token as the tree keeps it, in 8 bytes, so that a tree takes a few times its stylesheet's
// size: TStylesheet::Token gives the whole token back, TStylesheet::Place its line and column.
struct TSheetToken {
  std::uint32_t offset = 0;  // in the decoded text
  TCssTokenType type = TCssTokenType::end;
};

// A span of the decoded text, in bytes: [begin, end).
struct TSheetRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

struct TSheetDeclaration {
  std::string_view name;  // as written, escapes undecoded
  // The value's tokens, without the whitespace at either end and without "!important".
  std::vector<TSheetToken> value;
  bool important = false;
  // From the name to the value's last token, "!important" included, the ";" not.
  TSheetRange range;
  // The value as written, which a custom property keeps as its value; empty at range.end for
  // an empty value.
  TSheetRange valueRange;
  int line = 1;
  int column = 1;
};

enum class TSheetRuleKind { qualified, at };

// What a rule's block holds.
enum class TSheetBlock {
  none,      // an at-rule ended by ";" (or the end of the text)
  contents,  // declarations and rules
  tokens,    // kept as tokens, unparsed: an at-rule this reader does not know, or a block
             // nested deeper than kMaxSheetNesting
};

struct TSheetRule {
  TSheetRuleKind kind = TSheetRuleKind::qualified;
  std::string_view name;  // an at-rule's name without "@", as written
  // The prelude's tokens (a style rule's selector), without the whitespace at either end.
  std::vector<TSheetToken> prelude;
  TSheetBlock block = TSheetBlock::none;
  // A block's declarations and nested rules, each in the order of the text; where the two mix,
  // their ranges give their order.
  std::vector<TSheetDeclaration> declarations;
  std::vector<TSheetRule> rules;
  // The tokens between the braces of a block kept unparsed.
  std::vector<TSheetToken> blockTokens;
  // From the rule's first token to its closing "}" or ";" (or the end of the text).
  TSheetRange range;
  int line = 1;
  int column = 1;
};

struct TSheetError {
  std::size_t offset = 0;  // in the decoded text
  int line = 1;
  int column = 1;
  std::string message;
};

// Blocks of rules nested deeper than this are kept as tokens with a parse error, so that
// neither the reader nor the tree's destruction recurses deeper: a browser has such a cap too,
// as its stack is finite. Blocks inside values and preludes are not nested rules and have no
// cap.
constexpr int kMaxSheetNesting = 64;

struct TStylesheet {
  // The decoded text every token, name and range points into; shared so that moving the
  // stylesheet keeps them valid.
  std::shared_ptr<const TDecodedSheet> source;
  std::vector<TSheetRule> rules;
  std::vector<TSheetError> errors;

  std::string_view Text() const { return source->text; }
  std::string_view TextOf(TSheetRange range) const {
    return Text().substr(range.begin, range.end - range.begin);
  }
  // The whole token (its text, name and value; its line and lineColumn), read again from its
  // place: tokens do not depend on what comes before them.
  TCssToken Token(const TSheetToken& token) const;
  // The token's place in the source: byte offset, line and column.
  TSourcePlace Place(const TSheetToken& token) const { return source->Place(token.offset); }
  std::string_view TextOf(const TSheetToken& token) const { return Token(token).text; }
};

// The largest text the reader parses (token offsets are 32 bits); a larger one gives an empty
// stylesheet with one error.
constexpr std::size_t kMaxSheetText = 0xFFFFFFF0u;

// Decodes a stylesheet's bytes (DecodeStylesheet) and parses them.
TStylesheet ReadStylesheet(std::string_view bytes, std::string_view fallbackLabel = {});
// Parses decoded text.
TStylesheet ParseStylesheet(TDecodedSheet decoded);
