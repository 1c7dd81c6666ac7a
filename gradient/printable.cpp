/*
 * Both escapers build a new string byte by byte, and the excerpts cut the raw text before escaping
 * it, so the limit counts input bytes and a result can be longer.
 */
#include "gradient/printable.h"

std::string EscapeControlBytes(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, 0xC3 would compare as negative and be escaped; as unsigned it is 195
    // and stays.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
  }
  return out;
}

std::string EscapeNulBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\0')
      out += "\\x00";
    else
      out += c;
  }
  return out;
}

std::string TextExcerpt(std::string_view text) {
  if (text.size() <= kQuotedMax) return EscapeNulBytes(text);
  // text[cut] is the first byte left out. While it is a continuation byte (10xxxxxx), the cut
  // moves back, so that no character is split.
  std::size_t cut = kQuotedMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return EscapeNulBytes(text.substr(0, cut)) + "...";
}

std::string QuotedExcerpt(std::string_view text) {
  const std::string quoted = '"' + TextExcerpt(text) + '"';
  if (text.size() <= kQuotedMax) return quoted;
  return quoted + " (" + std::to_string(text.size()) + " bytes)";
}
