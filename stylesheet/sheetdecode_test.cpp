/*
 * Checks the decoder through its public functions, mostly with tables whose rows carry a name that
 * is printed on failure. One group compares the chosen encoding, the text and the number of
 * notices, with the text first made readable by Shown. The others cover the length limit of the
 * @charset declaration, the map from text offsets to source bytes, and line and column counting
 * across each kind of line break.
 */
#include "stylesheet/sheetdecode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The decoded text with each non-ASCII code point as U+XXXX, so that a row reads plainly.
std::string Shown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += text[i++];
      continue;
    }
    // The lead byte alone gives the length, and the bytes after it are not checked, so the text
    // must be well-formed UTF-8, as the decoder's output should be.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    char code[16];
    // Four digits are the least, so "é" shows as U+00E9 and a code point beyond the basic plane as
    // U+1F600. The longest, U+10FFFF, takes nine bytes with its terminator and fits the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    out += code;
    i += length;
  }
  return out;
}

struct TDecodeCase {
  const char* name;
  // A std::string and not a char pointer, because some rows hold NUL bytes. Those rows need the s
  // suffix; a plain literal would be cut at its first NUL.
  std::string bytes;
  std::string label;  // the HTTP charset
  const char* encoding;
  const char* text;
  int notices;
};

TEST(DecodeStylesheet, ChoosesTheEncodingAndDecodes) {
  using namespace std::string_literals;
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\xFE" and "a" written together would be read as one escape.
  const TDecodeCase cases[] = {
      {"plain UTF-8", "a{b:c}", "", "UTF-8", "a{b:c}", 0},
      {"UTF-8 BOM dropped", "\xEF\xBB\xBF\xC3\xA9", "", "UTF-8", "U+00E9", 0},
      {"UTF-16LE BOM",
       "\xFF\xFE"
       "a\0\xE9\0"s,
       "", "UTF-16LE", "aU+00E9", 0},
      {"UTF-16BE BOM, a pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, "", "UTF-16BE", "U+1F600", 0},
      {"UTF-16 lone surrogate, odd byte",
       "\xFF\xFE\x00\xD8"
       "a\0b"s,
       "", "UTF-16LE", "U+FFFDaU+FFFD", 0},
      {"the BOM wins over @charset", "\xEF\xBB\xBF@charset \"latin1\";\xC3\xA9", "", "UTF-8",
       "@charset \"latin1\";U+00E9", 0},
      {"the BOM wins over HTTP", "\xEF\xBB\xBF\xC3\xA9", "latin1", "UTF-8", "U+00E9", 0},
      {"HTTP wins over @charset", "@charset \"utf-8\";\xE9", "ISO-8859-1", "windows-1252",
       "@charset \"utf-8\";U+00E9", 0},
      {"@charset latin1 as windows-1252", "@charset \"latin1\";\xE9\x80\x9F", "", "windows-1252",
       "@charset \"latin1\";U+00E9U+20ACU+0178", 0},
      {"@charset label trimmed, any case", "@charset \" ISO-8859-1 \";\xE9", "", "windows-1252",
       "@charset \" ISO-8859-1 \";U+00E9", 0},
      {"@charset utf-16 means UTF-8", "@charset \"utf-16\";\xC3\xA9", "", "UTF-8",
       "@charset \"utf-16\";U+00E9", 0},
      {"@charset with single quotes is no declaration", "@charset 'latin1';\xC3\xA9", "", "UTF-8",
       "@charset 'latin1';U+00E9", 0},
      {"@charset with two spaces is no declaration", "@charset  \"latin1\";\xC3\xA9", "", "UTF-8",
       "@charset  \"latin1\";U+00E9", 0},
      {"@charset after a space is no declaration", " @charset \"latin1\";\xC3\xA9", "", "UTF-8",
       " @charset \"latin1\";U+00E9", 0},
      {"@charset with no semicolon", "@charset \"latin1\"\xC3\xA9", "", "UTF-8",
       "@charset \"latin1\"U+00E9", 0},
      {"@charset unsupported label", "@charset \"koi8-r\";a", "", "UTF-8", "@charset \"koi8-r\";a",
       1},
      {"HTTP unsupported label", "a", "shift_jis", "UTF-8", "a", 1},
      // The Encoding Standard's UTF-8 decoder: one U+FFFD per maximal subpart.
      {"invalid lead bytes", "\x80\xC0\xC1\xF5\xFF", "", "UTF-8", "U+FFFDU+FFFDU+FFFDU+FFFDU+FFFD",
       0},
      {"truncated sequences",
       "\xE2\x82"
       "a\xF0\x9F\x98",
       "", "UTF-8", "U+FFFDaU+FFFD", 0},
      {"overlong and surrogate forms", "\xE0\x80\x80\xED\xA0\x80", "", "UTF-8",
       "U+FFFDU+FFFDU+FFFDU+FFFDU+FFFDU+FFFD", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "", "UTF-8", "U+FFFDU+FFFDU+FFFDU+FFFD", 0},
      {"a bad byte is read again", "\xC3(", "", "UTF-8", "U+FFFD(", 0},
      // CSS Syntax's preprocessing.
      {"CR, FF and CRLF become LF", "a\rb\fc\r\nd\n\re", "", "UTF-8", "a\nb\nc\nd\n\ne", 0},
      {"NUL becomes U+FFFD", "a\0b"s, "", "UTF-8", "aU+FFFDb", 0},
  };
  for (const TDecodeCase& row : cases) {
    const TDecodedSheet sheet = DecodeStylesheet(row.bytes, row.label);
    EXPECT_EQ(sheet.encoding, row.encoding) << row.name;
    EXPECT_EQ(Shown(sheet.text), row.text) << row.name;
    EXPECT_EQ(static_cast<int>(sheet.notices.size()), row.notices) << row.name;
  }
}

TEST(DecodeStylesheet, TheCharsetDeclarationMustEndWithinTheFirst1024Bytes) {
  // 10 bytes before the label and 2 after it: a label of 1012 bytes ends at byte 1024.
  const std::string label(1013, 'x');
  // The label is not a supported one, so a notice shows that the declaration was recognised. With
  // 1012 letters the semicolon is byte 1024 and counts; with 1013 it is byte 1025, the declaration
  // is ignored and no notice appears.
  EXPECT_EQ(DecodeStylesheet("@charset \"" + label.substr(1) + "\";").notices.size(), 1u);
  EXPECT_EQ(DecodeStylesheet("@charset \"" + label + "\";").notices.size(), 0u);
}

// Every code point of the text maps back to the byte it came from.
struct TMapCase {
  const char* name;
  std::string bytes;
  std::string label;
  // Pairs of text offset and source offset.
  std::vector<std::pair<std::size_t, std::size_t>> offsets;
};

TEST(DecodeStylesheet, MapsTextOffsetsToSourceBytes) {
  using namespace std::string_literals;
  // Text offsets are starts of code points or the text's end, so they jump by each one's UTF-8
  // length. In the UTF-16LE row the surrogate pair begins at text 3 and source 6 and takes four
  // bytes in both, which puts "b" at 7 and 10. In the windows-1252 row the byte 80 fills text 1 to
  // 3, so "z" is at text 4 but source 2.
  const TMapCase cases[] = {
      {"UTF-8 with a BOM",
       "\xEF\xBB\xBF"
       "a\xC3\xA9z",
       "",
       {{0, 3}, {1, 4}, {3, 6}, {4, 7}}},
      {"CRLF is one LF of two bytes", "a\r\nb\rc", "", {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}}},
      {"NUL and a bad byte", "a\0\xFFz"s, "", {{1, 1}, {4, 2}, {7, 3}, {8, 4}}},
      {"UTF-16LE",
       "\xFF\xFE"
       "a\0\xE9\0\x3D\xD8\x00\xDE"
       "b\0"s,
       "",
       {{0, 2}, {1, 4}, {3, 6}, {7, 10}, {8, 12}}},
      {"windows-1252", "a\x80z", "latin1", {{0, 0}, {1, 1}, {4, 2}, {5, 3}}},
  };
  for (const TMapCase& row : cases) {
    const TDecodedSheet sheet = DecodeStylesheet(row.bytes, row.label);
    for (const auto& [text, source] : row.offsets)
      EXPECT_EQ(sheet.SourceOffset(text), source) << row.name << " at " << text;
  }
}

TEST(DecodeStylesheet, PlacesCountLinesAndCodePoints) {
  // The text is "ab", LF, "é", "x", LF, "y": eight bytes from nine, as the CRLF shrinks to one.
  const TDecodedSheet sheet = DecodeStylesheet("ab\r\n\xC3\xA9x\fy");
  struct TRow {
    std::size_t offset;
    TSourcePlace place;
  };
  const TRow rows[] = {{0, {0, 1, 1}}, {2, {2, 1, 3}}, {3, {4, 2, 1}},
                       {5, {6, 2, 2}}, {7, {8, 3, 1}}, {8, {9, 3, 2}}};
  for (const TRow& row : rows) {
    const TSourcePlace place = sheet.Place(row.offset);
    EXPECT_EQ(place.offset, row.place.offset) << row.offset;
    EXPECT_EQ(place.line, row.place.line) << row.offset;
    EXPECT_EQ(place.column, row.place.column) << row.offset;
  }
}

}  // namespace
