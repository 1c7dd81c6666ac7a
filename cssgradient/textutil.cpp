/*
 * Implements the shared text rules as functions without state, the two trims being one loop pair
 * given different padding tests.
 */
#include "cssgradient/textutil.h"

#include <charconv>

namespace {

// The result is a view into the caller's text, which must outlive it. Text that is all padding is
// emptied by the first loop.
template <class TIsPadding>
std::string_view TrimmedOf(std::string_view text, TIsPadding isPadding) {
  while (!text.empty() && isPadding(text.front())) text.remove_prefix(1);
  while (!text.empty() && isPadding(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

std::string_view Trimmed(std::string_view text) { return TrimmedOf(text, IsSpace); }

std::string_view TrimmedBlanks(std::string_view text) { return TrimmedOf(text, IsBlank); }

std::string ShortestText(double value) {
  // The longest shortest form of a double takes 24 characters, as in "-1.7976931348623157e+308",
  // so to_chars has room and its error code is not read.
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The lead byte tells the length and each later byte carries six bits: U+00C9 becomes C3 89.
// Surrogates are not singled out and come out as three bytes.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
