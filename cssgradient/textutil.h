// The small text rules that the program's readers and writers share: its keywords and file
// extensions are ASCII, whose case alone is folded, and its numbers are written in the fewest
// digits that read back the same.
#pragma once

#include <string>
#include <string_view>

// A to Z as a to z, every other byte as it is: UTF-8 text keeps its other letters.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
std::string AsciiLowerCase(std::string_view text);

// The spaces and tabs that pad a value within a line.
constexpr bool IsBlank(int c) { return c == ' ' || c == '\t'; }
// The blanks and the line ends (CR, LF) that pad a value in a file.
constexpr bool IsSpace(int c) { return IsBlank(c) || c == '\n' || c == '\r'; }

// The text without IsSpace bytes at either end.
std::string_view Trimmed(std::string_view text);
// The text without IsBlank bytes at either end.
std::string_view TrimmedBlanks(std::string_view text);

// The shortest decimal that reads back as the same double: "0.42", "1", "1e+21",
// "0.0016666666666666668"; a negative zero is "-0".
std::string ShortestText(double value);

// Appends a code point (up to U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
