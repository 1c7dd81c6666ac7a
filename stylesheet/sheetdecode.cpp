/*
 * Turns a stylesheet's raw bytes into preprocessed UTF-8 together with a map back to the source.
 * DecodeStylesheet picks an encoding and a start past the byte order mark, then one of three
 * decoders feeds code points and their source ranges to a TTextBuilder, which appends to the text
 * and to the runs in step. Finish has to come after the last code point, since a CR may still be
 * held, and the line index is built from the finished text. SourceOffset and Place then answer
 * lookups by binary search over the runs and checkpoints, so both lists must stay in ascending
 * order of text offset.
 */
#include "stylesheet/sheetdecode.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cssgradient/textutil.h"

namespace {

enum class TEncoding { utf8, utf16le, utf16be, windows1252 };

const char* EncodingName(TEncoding encoding) {
  switch (encoding) {
    case TEncoding::utf8:
      return "UTF-8";
    case TEncoding::utf16le:
      return "UTF-16LE";
    case TEncoding::utf16be:
      return "UTF-16BE";
    case TEncoding::windows1252:
      return "windows-1252";
  }
  return "UTF-8";
}

// The Encoding Standard's labels of the encodings this reader decodes; every other label is
// one it cannot follow.
struct TLabel {
  std::string_view label;
  TEncoding encoding;
};
// Entries must be in lower case, because EncodingForLabel lowers the label it is given and then
// compares exactly; an entry with a capital would not match. Several labels share one encoding, so
// "latin1" and "us-ascii" are both decoded as windows-1252.
constexpr std::array kLabels = {
    TLabel{"unicode-1-1-utf-8", TEncoding::utf8},
    TLabel{"unicode11utf8", TEncoding::utf8},
    TLabel{"unicode20utf8", TEncoding::utf8},
    TLabel{"utf-8", TEncoding::utf8},
    TLabel{"utf8", TEncoding::utf8},
    TLabel{"x-unicode20utf8", TEncoding::utf8},
    TLabel{"csunicode", TEncoding::utf16le},
    TLabel{"iso-10646-ucs-2", TEncoding::utf16le},
    TLabel{"ucs-2", TEncoding::utf16le},
    TLabel{"unicode", TEncoding::utf16le},
    TLabel{"unicodefeff", TEncoding::utf16le},
    TLabel{"utf-16", TEncoding::utf16le},
    TLabel{"utf-16le", TEncoding::utf16le},
    TLabel{"unicodefffe", TEncoding::utf16be},
    TLabel{"utf-16be", TEncoding::utf16be},
    TLabel{"ansi_x3.4-1968", TEncoding::windows1252},
    TLabel{"ascii", TEncoding::windows1252},
    TLabel{"cp1252", TEncoding::windows1252},
    TLabel{"cp819", TEncoding::windows1252},
    TLabel{"csisolatin1", TEncoding::windows1252},
    TLabel{"ibm819", TEncoding::windows1252},
    TLabel{"iso-8859-1", TEncoding::windows1252},
    TLabel{"iso-ir-100", TEncoding::windows1252},
    TLabel{"iso8859-1", TEncoding::windows1252},
    TLabel{"iso88591", TEncoding::windows1252},
    TLabel{"iso_8859-1", TEncoding::windows1252},
    TLabel{"iso_8859-1:1987", TEncoding::windows1252},
    TLabel{"l1", TEncoding::windows1252},
    TLabel{"latin1", TEncoding::windows1252},
    TLabel{"us-ascii", TEncoding::windows1252},
    TLabel{"windows-1252", TEncoding::windows1252},
    TLabel{"x-cp1252", TEncoding::windows1252},
};

bool IsAsciiWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The Encoding Standard's "get an encoding": the label trimmed of ASCII whitespace and compared
// without ASCII case; nothing for a label it does not list here.
std::optional<TEncoding> EncodingForLabel(std::string_view label) {
  while (!label.empty() && IsAsciiWhitespace(label.front())) label.remove_prefix(1);
  while (!label.empty() && IsAsciiWhitespace(label.back())) label.remove_suffix(1);
  std::string lower(label);
  // Lowering is done by hand so that it touches A to Z alone and does not depend on the locale. "
  // ISO-8859-1 " is trimmed, becomes "iso-8859-1" and gives windows-1252.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const TLabel& known : kLabels)
    if (known.label == lower) return known.encoding;
  return std::nullopt;
}

// The label of an encoding declaration: the bytes 40 63 68 61 72 73 65 74 20 22 XX* 22 3B
// (`@charset "XX";`, each XX from 00 to 7F but 22) at the very start, within the first 1024
// bytes.
std::optional<std::string_view> CharsetLabel(std::string_view bytes) {
  constexpr std::string_view kStart = "@charset \"";
  // substr cuts short at the end of the input, so a stylesheet of fewer than ten bytes simply
  // compares unequal.
  if (bytes.substr(0, kStart.size()) != kStart) return std::nullopt;
  const std::string_view head = bytes.substr(0, 1024);
  // The bound i + 1 keeps the byte after the quote inside the head too. With ten bytes before it,
  // the longest label is 1012 bytes: its quote is at index 1022 and the semicolon at 1023.
  for (std::size_t i = kStart.size(); i + 1 < head.size(); ++i) {
    const auto c = static_cast<unsigned char>(head[i]);
    if (c == 0x22) {
      if (head[i + 1] != ';') return std::nullopt;
      return head.substr(kStart.size(), i - kStart.size());
    }
    if (c > 0x7F) return std::nullopt;
  }
  return std::nullopt;
}

// windows-1252's code points for 80 to 9F; the other bytes are their own code points.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Emit takes this as the number of bytes AppendUtf8 has just written, so the two must agree or the
// runs drift away from the text.
int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Builds the text from decoded code points, preprocessing them as CSS Syntax's "preprocess the
// input stream" does, and keeps the runs of the map back to the source.
class TTextBuilder {
 public:
  explicit TTextBuilder(TDecodedSheet& sheet) : FSheet(sheet) {}

  // A code point decoded from the source bytes [sourceBegin, sourceBegin + sourceLength);
  // `verbatim` when the text takes those very bytes (UTF-8 copied as it is).
  void Add(char32_t c, std::size_t sourceBegin, std::size_t sourceLength, bool verbatim) {
    // A CR is held back until the next code point shows whether it begins a CRLF. If it does, one
    // LF stands for both source ranges, two bytes in UTF-8 and four in UTF-16. If not, the CR goes
    // out as its own LF and the new code point is handled below, where it may be a CR to hold in
    // turn: "\r\r\n" gives two LFs.
    if (FPendingCr) {
      FPendingCr = false;
      if (c == '\n') {
        Emit('\n', FCrBegin, FCrLength + sourceLength, false);
        return;
      }
      Emit('\n', FCrBegin, FCrLength, true);
    }
    if (c == '\r') {
      FPendingCr = true;
      FCrBegin = sourceBegin;
      FCrLength = sourceLength;
      return;
    }
    if (c == '\f') c = '\n';
    // U+FFFD takes three bytes in the text, so it no longer equals its source bytes and must not
    // be mapped as a copy.
    if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) {
      c = 0xFFFD;
      verbatim = false;
    }
    Emit(c, sourceBegin, sourceLength, verbatim);
  }

  // Source bytes the text takes as they are: ASCII with no line break, CR, FF or NUL.
  void AddPlain(std::string_view bytes, std::size_t sourceBegin) {
    // A held CR has to reach the text before these bytes. The first byte goes through Add, which
    // writes the LF, and the rest is appended in bulk. The caller must pass at least one byte, as
    // DecodeUtf8 does.
    if (FPendingCr) {
      Add(static_cast<unsigned char>(bytes[0]), sourceBegin, 1, true);
      bytes.remove_prefix(1);
      ++sourceBegin;
    }
    if (bytes.empty()) return;
    const std::size_t textBegin = FSheet.text.size();
    FSheet.text.append(bytes);
    auto& runs = FSheet.runs;
    // The last run may grow only if the new bytes adjoin it in both the text and the source;
    // otherwise SourceOffset's arithmetic within the run would give wrong places. The units are 1
    // here, so count is a number of bytes.
    if (!runs.empty() && runs.back().textUnit == 1 && runs.back().sourceUnit == 1 &&
        runs.back().textBegin + runs.back().count == textBegin &&
        runs.back().sourceBegin + runs.back().count == sourceBegin)
      runs.back().count += bytes.size();
    else
      runs.push_back({textBegin, sourceBegin, bytes.size(), 1, 1});
  }

  // Call this once after the last code point: a CR at the very end has no successor to settle it,
  // and without this step its line break would be missing from the text.
  void Finish(std::size_t sourceSize) {
    if (FPendingCr) {
      FPendingCr = false;
      Emit('\n', FCrBegin, FCrLength, true);
    }
    FSheet.sourceSize = sourceSize;
  }

 private:
  void Emit(char32_t c, std::size_t sourceBegin, std::size_t sourceLength, bool verbatim) {
    const std::size_t textBegin = FSheet.text.size();
    AppendUtf8(FSheet.text, c);
    const int textLength = Utf8Length(c);
    // A code point of as many bytes as its source, copied or one-byte (a CR read as an LF),
    // maps byte for byte.
    const bool byteForByte =
        (verbatim || textLength == 1) && sourceLength == static_cast<std::size_t>(textLength);
    // A copied "é" is stored as two units of 1 to 1, so it can join the ASCII around it in one
    // run. Decoded from the single windows-1252 byte E9 it is one unit of two text bytes from one
    // source byte, and needs a run of its own kind.
    const auto textUnit = static_cast<std::uint8_t>(byteForByte ? 1 : textLength);
    const auto sourceUnit = static_cast<std::uint8_t>(byteForByte ? 1 : sourceLength);
    const std::size_t count = byteForByte ? sourceLength : 1;
    auto& runs = FSheet.runs;
    if (!runs.empty()) {
      auto& last = runs.back();
      if (last.textUnit == textUnit && last.sourceUnit == sourceUnit &&
          last.textBegin + last.count * textUnit == textBegin &&
          last.sourceBegin + last.count * sourceUnit == sourceBegin) {
        last.count += count;
        return;
      }
    }
    runs.push_back({textBegin, sourceBegin, count, textUnit, sourceUnit});
  }

  TDecodedSheet& FSheet;
  bool FPendingCr = false;
  // The source range of the held CR, meaningful only while FPendingCr is set.
  std::size_t FCrBegin = 0;
  std::size_t FCrLength = 0;
};

// The Encoding Standard's UTF-8 decoder: each maximal subpart of an invalid sequence becomes
// one U+FFFD, and the byte that ended it is read again.
void DecodeUtf8(std::string_view bytes, std::size_t pos, TTextBuilder& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const auto plain = [](unsigned char b) {
    return b != 0 && b < 0x80 && b != '\n' && b != '\r' && b != '\f';
  };
  while (pos < bytes.size()) {
    const unsigned char lead = byte(pos);
    // Stretches of plain ASCII are found first and appended whole, which spares most stylesheets a
    // call per byte. NUL and the line breaks are left out because Add has to rewrite or pair them.
    if (plain(lead)) {
      std::size_t end = pos + 1;
      while (end < bytes.size() && plain(byte(end))) ++end;
      out.AddPlain(bytes.substr(pos, end - pos), pos);
      pos = end;
      continue;
    }
    if (lead < 0x80) {
      out.Add(lead, pos, 1, true);
      ++pos;
      continue;
    }
    int needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    char32_t c = 0;
    // C0 and C1 could only begin overlong forms and F5 to FF would pass U+10FFFF, so with stray
    // continuation bytes they fall to the last branch and cost one byte each.
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      // These limits narrow the first continuation byte alone. After E0 or F0 a lower one would
      // make an overlong form, after ED a higher one a surrogate, and after F4 a higher one a
      // value past U+10FFFF.
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
      c = lead & 0x07;
    } else {
      out.Add(0xFFFD, pos, 1, false);
      ++pos;
      continue;
    }
    std::size_t end = pos + 1;
    bool bad = false;
    for (int seen = 0; seen < needed; ++seen, ++end) {
      // Breaking out skips the loop's ++end, so the offending byte stays unread. E2 82 61 gives
      // one U+FFFD for the first two bytes, and the next round reads 61 as "a".
      if (end >= bytes.size() || byte(end) < lower || byte(end) > upper) {
        bad = true;
        break;
      }
      // Later continuation bytes have the full range again, whatever the lead byte was.
      lower = 0x80;
      upper = 0xBF;
      c = (c << 6) | (byte(end) & 0x3F);
    }
    if (bad)
      out.Add(0xFFFD, pos, end - pos, false);
    else
      out.Add(c, pos, end - pos, true);
    pos = end;
  }
}

// The Encoding Standard's UTF-16 decoder: a lone surrogate and an odd last byte become U+FFFD.
void DecodeUtf16(std::string_view bytes, std::size_t pos, bool bigEndian, TTextBuilder& out) {
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  };
  while (pos + 1 < bytes.size()) {
    const char32_t first = unit(pos);
    // A pair needs four bytes. When the second unit is not a low surrogate, just the first is
    // consumed below, so the second is decoded afresh and may begin a pair itself.
    if (first >= 0xD800 && first <= 0xDBFF && pos + 3 < bytes.size()) {
      const char32_t second = unit(pos + 2);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        // For D83D DE00 this is 10000 + (3D << 10) + 200 in hexadecimal, which makes U+1F600.
        out.Add(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), pos, 4, false);
        pos += 4;
        continue;
      }
    }
    out.Add(first >= 0xD800 && first <= 0xDFFF ? 0xFFFD : first, pos, 2, false);
    pos += 2;
  }
  if (pos < bytes.size()) out.Add(0xFFFD, pos, 1, false);
}

void DecodeWindows1252(std::string_view bytes, std::size_t pos, TTextBuilder& out) {
  for (; pos < bytes.size(); ++pos) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    const char32_t c = b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : b;
    // ASCII alone has the same bytes in both encodings. The others grow: 80 becomes U+20AC, three
    // bytes of text from one source byte.
    out.Add(c, pos, 1, c < 0x80);
  }
}

}  // namespace

std::size_t TDecodedSheet::SourceOffset(std::size_t textOffset) const {
  if (textOffset >= text.size()) return sourceSize;
  const auto after =
      std::upper_bound(runs.begin(), runs.end(), textOffset,
                       [](std::size_t offset, const TRun& run) { return offset < run.textBegin; });
  if (after == runs.begin()) return 0;
  const TRun& run = *(after - 1);
  // The division rounds down to a whole unit. With "€" decoded from the byte 80 at source offset 1
  // and text offsets 1 to 3, text offset 3 gives (3 - 1) / 3 = 0 units, hence source offset 1.
  return run.sourceBegin + (textOffset - run.textBegin) / run.textUnit * run.sourceUnit;
}

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts lines and columns from `place` (at a code point) up to `end`.
TSourcePlace Advance(std::string_view text, TSourcePlace place, std::size_t end) {
  for (std::size_t i = place.offset; i < end; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      // The LF itself still has a place on the line it ends; the new line starts with the byte
      // after it.
      place.column = 1;
    } else if (!IsContinuation(text[i])) {
      ++place.column;
    }
  }
  place.offset = end;
  return place;
}

void IndexPlaces(TDecodedSheet& sheet) {
  TSourcePlace place;
  // The entry at 0 is there even for an empty text, so Place can step back from its upper bound
  // without a test.
  sheet.checkpoints.push_back({0, 1, 1});
  for (std::size_t next = TDecodedSheet::kCheckpointSpacing; next < sheet.text.size();
       next += TDecodedSheet::kCheckpointSpacing) {
    while (next < sheet.text.size() && IsContinuation(sheet.text[next])) ++next;
    // Counting resumes at the previous checkpoint, so the whole index costs one pass. The loop
    // above has moved next off any continuation byte: if 4096 falls on the second byte of "é", the
    // checkpoint is set at 4097.
    place = Advance(sheet.text, place, next);
    sheet.checkpoints.push_back({place.offset, place.line, place.column});
  }
}

}  // namespace

TSourcePlace TDecodedSheet::Place(std::size_t textOffset) const {
  textOffset = std::min(textOffset, text.size());
  const auto after = std::upper_bound(
      checkpoints.begin(), checkpoints.end(), textOffset,
      [](std::size_t offset, const TCheckpoint& checkpoint) { return offset < checkpoint.offset; });
  const TCheckpoint& from = *(after - 1);
  TSourcePlace place = Advance(text, {from.offset, from.line, from.column}, textOffset);
  // Advance works in text offsets, so the offset it leaves is replaced by the source's only after
  // the line and column are counted.
  place.offset = SourceOffset(textOffset);
  return place;
}

TDecodedSheet DecodeStylesheet(std::string_view bytes, std::string_view fallbackLabel) {
  TDecodedSheet sheet;
  TEncoding encoding = TEncoding::utf8;
  std::size_t start = 0;
  const auto note = [&](std::string_view label, std::string_view where) {
    sheet.notices.push_back(std::string("the encoding \"")
                                .append(label)
                                .append("\" ")
                                .append(where)
                                .append(" is not supported; the stylesheet is read as UTF-8"));
  };
  // Marks are skipped by start, not cut from the bytes, so the source offsets the decoders report
  // still count them: the first code point after a UTF-8 mark maps to 3.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    start = 3;
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    encoding = TEncoding::utf16le;
    start = 2;
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    encoding = TEncoding::utf16be;
    start = 2;
  } else if (!fallbackLabel.empty() && EncodingForLabel(fallbackLabel)) {
    encoding = *EncodingForLabel(fallbackLabel);
  } else {
    // An unlisted label does not settle the choice; the @charset declaration is still tried.
    if (!fallbackLabel.empty()) note(fallbackLabel, "given for it");
    if (const auto label = CharsetLabel(bytes)) {
      if (const auto declared = EncodingForLabel(*label)) {
        // A declaration written in ASCII cannot be UTF-16: CSS Syntax reads such a file as UTF-8.
        if (*declared != TEncoding::utf16le && *declared != TEncoding::utf16be)
          encoding = *declared;
      } else {
        note(*label, "its @charset names");
      }
    }
  }
  sheet.encoding = EncodingName(encoding);
  // start is above 0 only when that many bytes were matched, so the subtraction cannot wrap. The
  // size is a first estimate, since U+FFFD and windows-1252 can make the text longer than its
  // source.
  sheet.text.reserve(bytes.size() - start);
  TTextBuilder builder(sheet);
  switch (encoding) {
    case TEncoding::utf8:
      DecodeUtf8(bytes, start, builder);
      break;
    case TEncoding::utf16le:
    case TEncoding::utf16be:
      DecodeUtf16(bytes, start, encoding == TEncoding::utf16be, builder);
      break;
    case TEncoding::windows1252:
      DecodeWindows1252(bytes, start, builder);
      break;
  }
  // Finish may add a last LF, so it must run before the places are indexed.
  builder.Finish(bytes.size());
  IndexPlaces(sheet);
  return sheet;
}
