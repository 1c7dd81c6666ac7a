/*
 * Recognises an easing in a stream of CSS tokens and reads it. StartsEasing decides from one
 * token; ReadEasingToken then finds where the easing ends and hands that stretch of raw text to
 * ParseEasing, which alone judges the arguments.
 */
#include "cssgradient/easingtoken.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

using T = TCssTokenType;

constexpr std::string_view kEasingNames[] = {"linear", "ease", "ease-in", "ease-out",
                                             "ease-in-out"};
constexpr std::string_view kEasingFunctions[] = {"cubic-bezier", "steps"};

// The byte offset of a token's end in the cursor's text.
std::size_t EndOf(const TCssTokenCursor& cursor, const TCssToken& token) {
  // The pointer difference is defined only while the token's text is a view into the cursor's own
  // text.
  return token.text.data() - cursor.Text().data() + token.text.size();
}

// Takes a function's tokens up to its closing parenthesis; the byte after it.
std::size_t FunctionEnd(TCssTokenCursor& cursor) {
  cursor.Take();
  // The function token has opened one parenthesis itself, so the depth starts at 1: in
  // "steps((2))" it goes 1, 2, 1, 0.
  for (int depth = 1;;) {
    const TCssToken token = cursor.Take();
    if (token.Is(T::end)) throw ECssSyntaxError(cursor.Text(), "\")\" expected", token.column);
    if (token.Is(T::function) || token.Is(T::openParen)) ++depth;
    if (token.Is(T::closeParen) && --depth == 0) return EndOf(cursor, token);
  }
}

}  // namespace

bool StartsEasing(const TCssToken& token) {
  const auto named = [&](const auto& names) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view name) { return NameIs(token, name); });
  };
  if (token.Is(T::ident)) return named(kEasingNames);
  return token.Is(T::function) && named(kEasingFunctions);
}

TEasing ReadEasingToken(TCssTokenCursor& cursor) {
  const TCssToken first = cursor.Peek();
  // Taken before the cursor moves on, as the slice begins at this token.
  const std::size_t start = first.text.data() - cursor.Text().data();
  std::size_t end = EndOf(cursor, first);
  if (first.Is(T::function))
    end = FunctionEnd(cursor);
  else
    cursor.Take();
  const std::optional<TEasing> easing = ParseEasing(cursor.Text().substr(start, end - start));
  if (!easing)
    throw ECssSyntaxError(cursor.Text(), "an easing (" + EasingChoices() + ") expected",
                          first.column);
  return *easing;
}
