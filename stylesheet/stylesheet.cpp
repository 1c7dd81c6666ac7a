#include "stylesheet/stylesheet.h"

#include <optional>
#include <utility>

namespace {

using TType = TCssTokenType;

// At-rules whose blocks hold rules (and, nested in a style rule, declarations).
constexpr std::string_view kRuleBlocks[] = {"media", "supports",       "layer",    "container",
                                            "scope", "starting-style", "keyframes"};
// At-rules whose blocks hold declarations (and at-rules, such as @page's margin rules).
constexpr std::string_view kDeclarationBlocks[] = {"font-face", "page", "property",
                                                   "counter-style"};

template <std::size_t N>
bool NameIn(const TCssToken& token, const std::string_view (&names)[N]) {
  for (const std::string_view name : names)
    if (NameIs(token, name)) return true;
  return false;
}

bool IsCustomPropertyName(std::string_view name) { return name.substr(0, 2) == "--"; }

TType Closer(TType opener) {
  switch (opener) {
    case TType::openBracket:
      return TType::closeBracket;
    case TType::openBrace:
      return TType::closeBrace;
    default:
      return TType::closeParen;
  }
}

bool IsOpener(TType type) {
  return type == TType::openParen || type == TType::openBracket || type == TType::openBrace ||
         type == TType::function;
}

void TrimWhitespace(std::vector<TSheetToken>& tokens) {
  while (!tokens.empty() && tokens.back().type == TType::whitespace) tokens.pop_back();
  std::size_t first = 0;
  while (first < tokens.size() && tokens[first].type == TType::whitespace) ++first;
  tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(first));
  // The tree keeps no room to grow: its size stays a few times the stylesheet's.
  tokens.shrink_to_fit();
}

// What a block nested in a rule is read as.
enum class TBlockKind { styleRule, ruleHolder, declarationHolder, unknown };

// CSS Syntax Level 3's parser (§5.4, with the current draft's nesting), over the tokenizer's
// tokens one ahead. Rules recurse into their blocks, at most kMaxSheetNesting deep; simple
// blocks and functions inside preludes and values are followed with a stack of their closers,
// so no input makes the reader recurse in proportion to its size.
class TSheetParser {
 public:
  explicit TSheetParser(TStylesheet& sheet)
      : FSheet(sheet), FText(sheet.source->text), FTokenizer(FText) {
    FNext = FTokenizer.Next();
  }

  // "Consume a stylesheet's contents".
  void ParseSheet() {
    for (;;) {
      switch (FNext.type) {
        case TType::whitespace:
        case TType::cdo:
        case TType::cdc:
          Take();
          break;
        case TType::end:
          CommentErrors();
          return;
        case TType::atKeyword:
          FSheet.rules.push_back(ConsumeAtRule(false, 0, false));
          break;
        default:
          if (auto rule = ConsumeQualifiedRule(false, false, 0, false))
            FSheet.rules.push_back(std::move(*rule));
      }
    }
  }

 private:
  struct TMark {
    TCssTokenizer tokenizer;
    TCssToken next;
    std::size_t lastEnd;
    std::size_t errors;
  };
  TMark Mark() const { return {FTokenizer, FNext, FLastEnd, FSheet.errors.size()}; }
  void Restore(const TMark& mark) {
    FTokenizer = mark.tokenizer;
    FNext = mark.next;
    FLastEnd = mark.lastEnd;
    FSheet.errors.resize(mark.errors);
  }

  std::size_t Offset(const TCssToken& token) const {
    return static_cast<std::size_t>(token.text.data() - FText.data());
  }
  TSheetToken Compact(const TCssToken& token) const {
    return {static_cast<std::uint32_t>(Offset(token)), token.type};
  }

  TCssToken Take() {
    TCssToken taken = FNext;
    FLastEnd = Offset(taken) + taken.text.size();
    FNext = FTokenizer.Next();
    TokenErrors(taken);
    return taken;
  }

  // The tokenizer's parse errors: a string cut by a line break or by the end, a bad url().
  void TokenErrors(const TCssToken& token) {
    if (token.type == TType::badString) {
      Error(token, "a line break inside a string");
    } else if (token.type == TType::badUrl) {
      Error(token, "a bad url(): a quote, space, \"(\" or control character inside it");
    } else if (token.type == TType::string &&
               (token.text.size() < 2 || token.text.back() != token.text.front()) &&
               Offset(token) + token.text.size() == FText.size()) {
      Error(token, "the stylesheet ends inside a string");
    }
  }

  // What follows the last token holds only comments; the last may be left open.
  void CommentErrors() {
    std::size_t pos = FLastEnd;
    while (pos + 1 < FText.size() && FText.compare(pos, 2, "/*") == 0) {
      const std::size_t close = FText.find("*/", pos + 2);
      if (close == std::string_view::npos) {
        const TSourcePlace place = FSheet.source->Place(pos);
        FSheet.errors.push_back({pos, place.line, place.column, "a comment left open"});
        return;
      }
      pos = close + 2;
    }
  }

  void Error(const TCssToken& at, std::string message) {
    FSheet.errors.push_back({Offset(at), at.line, at.lineColumn, std::move(message)});
  }

  // "Consume a component value": a token, or a simple block or function to its closer, kept
  // flat (their tokens with their brackets) in `out` unless it is null.
  void ConsumeComponentValue(std::vector<TSheetToken>* out) {
    const TCssToken first = Take();
    if (out) out->push_back(Compact(first));
    if (!IsOpener(first.type)) return;
    FClosers.clear();
    FClosers.push_back(Closer(first.type));
    while (!FClosers.empty()) {
      if (FNext.type == TType::end) {
        Error(FNext, "the stylesheet ends inside a block or function");
        return;
      }
      const TCssToken token = Take();
      if (out) out->push_back(Compact(token));
      if (token.type == FClosers.back())
        FClosers.pop_back();
      else if (IsOpener(token.type))
        FClosers.push_back(Closer(token.type));
    }
  }

  TBlockKind AtRuleBlockKind(const TCssToken& atKeyword) const {
    if (NameIn(atKeyword, kRuleBlocks)) return TBlockKind::ruleHolder;
    if (NameIn(atKeyword, kDeclarationBlocks)) return TBlockKind::declarationHolder;
    return TBlockKind::unknown;
  }

  // "Consume an at-rule".
  TSheetRule ConsumeAtRule(bool nested, int depth, bool inStyleRule) {
    const TCssToken keyword = Take();
    TSheetRule rule;
    rule.kind = TSheetRuleKind::at;
    rule.name = keyword.name;
    rule.range.begin = Offset(keyword);
    rule.line = keyword.line;
    rule.column = keyword.lineColumn;
    for (bool done = false; !done;) {
      switch (FNext.type) {
        case TType::semicolon:
          Take();
          done = true;
          break;
        case TType::end:
          Error(FNext, "the stylesheet ends inside an at-rule");
          done = true;
          break;
        case TType::closeBrace:
          Error(FNext, "an unmatched \"}\" in an at-rule's prelude");
          if (nested) {
            done = true;
          } else {
            rule.prelude.push_back(Compact(Take()));
          }
          break;
        case TType::openBrace:
          ConsumeBlock(rule, AtRuleBlockKind(keyword), depth + 1, inStyleRule);
          done = true;
          break;
        default:
          ConsumeComponentValue(&rule.prelude);
      }
    }
    TrimWhitespace(rule.prelude);
    rule.range.end = FLastEnd;
    return rule;
  }

  // Whether a prelude starts as a custom property does: an ident "--…" and a colon.
  static bool LooksLikeCustomProperty(const std::vector<TSheetToken>& prelude,
                                      std::string_view text) {
    std::size_t i = 0;
    while (i < prelude.size() && prelude[i].type == TType::whitespace) ++i;
    if (i >= prelude.size() || prelude[i].type != TType::ident ||
        text.substr(prelude[i].offset, 2) != "--")
      return false;
    ++i;
    while (i < prelude.size() && prelude[i].type == TType::whitespace) ++i;
    return i < prelude.size() && prelude[i].type == TType::colon;
  }

  // "Consume a qualified rule"; nested ones stop at a ";".
  std::optional<TSheetRule> ConsumeQualifiedRule(bool stopAtSemicolon, bool nested, int depth,
                                                 bool inStyleRule) {
    TSheetRule rule;
    rule.range.begin = Offset(FNext);
    rule.line = FNext.line;
    rule.column = FNext.lineColumn;
    for (;;) {
      switch (FNext.type) {
        case TType::end:
          Error(FNext, "the stylesheet ends before a rule's block");
          return std::nullopt;
        case TType::semicolon:
          if (stopAtSemicolon) {
            Error(FNext, "a \";\" before a rule's block");
            return std::nullopt;
          }
          ConsumeComponentValue(&rule.prelude);
          break;
        case TType::closeBrace:
          Error(FNext, "an unmatched \"}\" in a rule's prelude");
          if (nested) return std::nullopt;
          rule.prelude.push_back(Compact(Take()));
          break;
        case TType::openBrace:
          if (LooksLikeCustomProperty(rule.prelude, FText)) {
            Error(FNext, "a custom property outside a style rule");
            if (nested)
              ConsumeBadDeclaration(true);
            else
              ConsumeComponentValue(nullptr);
            return std::nullopt;
          }
          ConsumeBlock(rule, TBlockKind::styleRule, depth + 1, inStyleRule);
          TrimWhitespace(rule.prelude);
          rule.range.end = FLastEnd;
          return rule;
        default:
          ConsumeComponentValue(&rule.prelude);
      }
    }
  }

  // "Consume the remnants of a bad declaration".
  void ConsumeBadDeclaration(bool nested) {
    for (;;) {
      switch (FNext.type) {
        case TType::end:
          return;
        case TType::semicolon:
          Take();
          return;
        case TType::closeBrace:
          if (nested) return;
          Take();
          break;
        default:
          ConsumeComponentValue(nullptr);
      }
    }
  }

  // "Consume a block": its contents parsed as `kind` says, or kept as tokens.
  void ConsumeBlock(TSheetRule& rule, TBlockKind kind, int depth, bool inStyleRule) {
    const TCssToken open = Take();
    if (kind == TBlockKind::unknown || depth > kMaxSheetNesting) {
      if (kind != TBlockKind::unknown)
        Error(open, "blocks nested more than " + std::to_string(kMaxSheetNesting) +
                        " deep are kept unread");
      rule.block = TSheetBlock::tokens;
      for (;;) {
        if (FNext.type == TType::end) {
          Error(FNext, "the stylesheet ends inside a block");
          rule.blockTokens.shrink_to_fit();
          return;
        }
        if (FNext.type == TType::closeBrace) {
          Take();
          rule.blockTokens.shrink_to_fit();
          return;
        }
        ConsumeComponentValue(&rule.blockTokens);
      }
    }
    rule.block = TSheetBlock::contents;
    ConsumeBlockContents(rule, depth, inStyleRule || kind == TBlockKind::styleRule);
    if (kind == TBlockKind::ruleHolder && !inStyleRule && !rule.declarations.empty()) {
      Error(open, "declarations in a block that holds rules are dropped");
      rule.declarations.clear();
    }
    if (kind == TBlockKind::declarationHolder) {
      std::erase_if(rule.rules, [](const TSheetRule& inner) {
        return inner.kind == TSheetRuleKind::qualified;
      });
    }
    rule.declarations.shrink_to_fit();
    rule.rules.shrink_to_fit();
    if (FNext.type == TType::closeBrace)
      Take();
    else
      Error(FNext, "the stylesheet ends inside a block");
  }

  // "Consume a block's contents": declarations and rules, each tried as a declaration first.
  void ConsumeBlockContents(TSheetRule& rule, int depth, bool inStyleRule) {
    for (;;) {
      switch (FNext.type) {
        case TType::whitespace:
        case TType::semicolon:
          Take();
          break;
        case TType::end:
        case TType::closeBrace:
          return;
        case TType::atKeyword:
          rule.rules.push_back(ConsumeAtRule(true, depth, inStyleRule));
          break;
        default: {
          const TMark mark = Mark();
          if (auto declaration = ConsumeDeclaration()) {
            rule.declarations.push_back(std::move(*declaration));
            break;
          }
          Restore(mark);
          if (auto inner = ConsumeQualifiedRule(true, true, depth, inStyleRule))
            rule.rules.push_back(std::move(*inner));
        }
      }
    }
  }

  // "Consume a declaration" (nested), or nothing, leaving the cursor anywhere (the caller
  // goes back to its mark). A value that holds a {}-block beside anything else is no
  // declaration: it is given up as soon as that shows, so that trying `a:hover {…}` as a
  // declaration does not read its block twice.
  std::optional<TSheetDeclaration> ConsumeDeclaration() {
    if (FNext.type != TType::ident) return std::nullopt;
    const TCssToken name = Take();
    TSheetDeclaration declaration;
    declaration.name = name.name;
    declaration.range.begin = Offset(name);
    declaration.line = name.line;
    declaration.column = name.lineColumn;
    while (FNext.type == TType::whitespace) Take();
    if (FNext.type != TType::colon) return std::nullopt;
    Take();
    std::size_t end = FLastEnd;
    while (FNext.type == TType::whitespace) Take();
    const bool custom = IsCustomPropertyName(name.text);
    // The last two top-level values that are not whitespace, and how many there are.
    std::size_t topCount = 0;
    std::size_t lastTop[2] = {0, 0};
    bool lastTopSingle[2] = {false, false};
    // The ends of the last three, for the value's end without "!important".
    std::size_t topEnds[3] = {end, end, end};
    bool sawBlock = false;
    auto& value = declaration.value;
    while (FNext.type != TType::end && FNext.type != TType::semicolon &&
           FNext.type != TType::closeBrace) {
      if (FNext.type == TType::whitespace) {
        value.push_back(Compact(Take()));
        continue;
      }
      if (FNext.type == TType::openBrace && !custom) {
        if (topCount > 0) return std::nullopt;
        sawBlock = true;
      }
      lastTop[0] = lastTop[1];
      lastTopSingle[0] = lastTopSingle[1];
      lastTop[1] = value.size();
      lastTopSingle[1] = !IsOpener(FNext.type);
      ++topCount;
      ConsumeComponentValue(&value);
      end = FLastEnd;
      topEnds[0] = topEnds[1];
      topEnds[1] = topEnds[2];
      topEnds[2] = end;
    }
    std::size_t valueEnd = end;
    declaration.range.end = end;
    if (topCount >= 2 && lastTopSingle[0] && lastTopSingle[1] &&
        value[lastTop[0]].type == TType::delim && FText[value[lastTop[0]].offset] == '!' &&
        value[lastTop[1]].type == TType::ident &&
        NameIs(FSheet.Token(value[lastTop[1]]), "important")) {
      declaration.important = true;
      value.resize(lastTop[0]);
      valueEnd = topCount >= 3 ? topEnds[0] : end;
      topCount -= 2;
    }
    TrimWhitespace(value);
    if (sawBlock && topCount > 1) return std::nullopt;
    if (value.empty())
      declaration.valueRange = {declaration.range.end, declaration.range.end};
    else
      declaration.valueRange = {value.front().offset, valueEnd};
    return declaration;
  }

  TStylesheet& FSheet;
  std::string_view FText;
  TCssTokenizer FTokenizer;
  TCssToken FNext;
  std::size_t FLastEnd = 0;
  std::vector<TType> FClosers;
};

}  // namespace

TCssToken TStylesheet::Token(const TSheetToken& token) const {
  TCssTokenizer tokenizer(Text().substr(token.offset));
  TCssToken whole = tokenizer.Next();
  const TSourcePlace place = Place(token);
  whole.line = place.line;
  whole.lineColumn = place.column;
  return whole;
}

TStylesheet ParseStylesheet(TDecodedSheet decoded) {
  TStylesheet sheet;
  sheet.source = std::make_shared<const TDecodedSheet>(std::move(decoded));
  if (sheet.source->text.size() > kMaxSheetText) {
    sheet.errors.push_back({0, 1, 1, "the stylesheet is too large to read"});
    return sheet;
  }
  TSheetParser(sheet).ParseSheet();
  return sheet;
}

TStylesheet ReadStylesheet(std::string_view bytes, std::string_view fallbackLabel) {
  return ParseStylesheet(DecodeStylesheet(bytes, fallbackLabel));
}
