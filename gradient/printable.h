// Text from outside (file names, bytes of a file) made safe to show in a message.
#pragma once

#include <string>
#include <string_view>

// The text with each control byte written out: TAB, LF and CR as \t, \n and \r, the others
// (NUL included) and DEL as \xNN with upper-case digits. Every other byte stays, so a text
// that was escaped once comes back unchanged, and no byte is lost where a message ends at its
// first NUL.
std::string EscapeControlBytes(std::string_view text);

// The text with each NUL byte written out as \x00, as EscapeControlBytes() writes it, and every
// other byte kept: for messages that quote outside bytes, which would otherwise end at the first
// NUL wherever they are shown as C strings.
std::string EscapeNulBytes(std::string_view text);

// The longest text a message quotes whole; a longer one is cut, so that a message stays a line.
inline constexpr std::size_t kQuotedMax = 80;

// The text as a message shows it, its NUL bytes written out: whole up to kQuotedMax bytes; a
// longer one cut there, at the start of a UTF-8 character, and "..." added.
std::string TextExcerpt(std::string_view text);
// TextExcerpt in double quotes, and the size of a text that was cut: "9999...9999..." (120000
// bytes).
std::string QuotedExcerpt(std::string_view text);
