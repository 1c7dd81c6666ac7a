// The reader of preset documents: a byte-oriented parser for the prolog, elements, attributes,
// text, comments and CDATA sections, and the unescaping of values. Each item kind parses itself
// from its first byte; a list that meets the start of an item goes back to that byte and hands
// the stream to the item.
#include <cstring>
#include <string_view>

#include "cssgradient/textutil.h"
#include "gradient/printable.h"
#include "presets/presetxml.h"
#include "presets/readbuffer.h"

using namespace std::string_view_literals;

namespace {

constexpr int kEnd = -1;

bool IsAttributeNameByte(int c) {
  return c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// A byte of the file as a message shows it: itself, but a NUL written out ("\x00"), so that a
// message about a UTF-16 file does not end there.
std::string ByteText(int c) { return EscapeNulBytes(std::string(1, static_cast<char>(c))); }

[[noreturn]] void Fail(const std::string& message) { throw EPresetXmlError(message); }

[[noreturn]] void FailExpected(const char* kind, char expected, int found) {
  Fail(std::string(kind) + ": expected \"" + ByteText(expected) + "\" but found \"" +
       ByteText(found) + "\"");
}

// Reads the bytes of `keyword` one by one: a different byte is `kind`'s mismatch error, the end
// of the data `endMessage`.
void MatchKeyword(TBufferedStreamAdapter& stream, std::string_view keyword, const char* kind,
                  const char* endMessage) {
  for (const char expected : keyword) {
    const int c = stream.Get();
    if (c == kEnd) Fail(endMessage);
    if (c != static_cast<unsigned char>(expected)) FailExpected(kind, expected, c);
  }
}

constexpr const char* kCommentEnd = "Invalid Comment: Unexpected end of data";
constexpr const char* kCDataEnd = "Invalid CDATA: Unexpected end of data";
constexpr const char* kSheetEnd = "Invalid Stylesheet: Unexpected end of data";

// "prefix:name" as the tag text gives it: a ":" makes the bytes since the previous one the
// prefix and starts the name afresh.
struct TTagName {
  std::string prefix;
  std::string name;

  void Add(int c) {
    if (c == ':') {
      prefix = std::move(name);
      name.clear();
    } else {
      name += static_cast<char>(c);
    }
  }
  std::string Full() const { return prefix.empty() ? name : prefix + ":" + name; }
};

// Counts the elements open in a parse and refuses one level too many, so that deeply nested
// input cannot exhaust the stack.
class TDepthGuard {
 public:
  explicit TDepthGuard(int& depth) : FDepth(depth) {
    if (++FDepth > TPresetXml::kMaxDepth) {
      --FDepth;
      Fail("Invalid XML Element: elements nested deeper than " +
           std::to_string(TPresetXml::kMaxDepth) + " levels");
    }
  }
  ~TDepthGuard() { --FDepth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

 private:
  int& FDepth;
};

// The byte of a numeric character reference "&#65;" or "&#x41;" starting at `amp`, and the
// position after its ";"; nothing when the digits do not form a number above 0.
bool DecodeNumericReference(const std::string& text, std::size_t amp, char& byte,
                            std::size_t& next) {
  std::size_t i = amp + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t first = i;
  std::uint64_t value = 0;
  bool tooLarge = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > 0x7FFFFFFF) {
      tooLarge = true;
      value = 0x7FFFFFFF;
    }
  }
  if (i == first || i >= text.size() || text[i] != ';' || value == 0 || tooLarge) return false;
  byte = static_cast<char>(value & 0xFF);
  next = i + 1;
  return true;
}

}  // namespace

// ---- values ----

// One level of unescaping, left to right: the five entities in any letter case, and numeric
// references whose number is above 0, which give its low 8 bits. Any other "&" stays.
void TPresetXml::DecodeValue(std::string& text) const {
  std::size_t amp = text.find('&');
  if (amp == std::string::npos) return;
  static constexpr struct {
    std::string_view entity;
    char byte;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
  std::string decoded(text, 0, amp);
  std::size_t i = amp;
  while (i < text.size()) {
    if (text[i] != '&') {
      const std::size_t nextAmp = text.find('&', i);
      const std::size_t until = nextAmp == std::string::npos ? text.size() : nextAmp;
      decoded.append(text, i, until - i);
      i = until;
      continue;
    }
    bool done = false;
    if (i + 1 < text.size() && text[i + 1] == '#') {
      char byte;
      std::size_t next;
      if (DecodeNumericReference(text, i, byte, next)) {
        decoded += byte;
        i = next;
        done = true;
      }
    } else {
      for (const auto& [entity, byte] : kEntities) {
        if (SameTextIgnoringCase(std::string_view(text).substr(i, entity.size()), entity)) {
          decoded += byte;
          i += entity.size();
          done = true;
          break;
        }
      }
    }
    if (!done) decoded += text[i++];
  }
  text = std::move(decoded);
}

// ---- attributes ----

void TPresetXmlProps::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  enum { kBetween, kName, kAfterName, kAfterEquals } state = kBetween;
  TTagName name;
  for (;;) {
    const int c = stream.Get();
    if (c == kEnd) return;
    switch (state) {
      case kBetween:
        if (IsSpace(c)) break;
        if (c == '/' || c == '>' || c == '?') {
          stream.Unget();
          return;
        }
        if (!IsAttributeNameByte(c) && c != ':')
          Fail("Invalid XML Element: Unexpected character in property declaration (\"" +
               ByteText(c) + "\" found)");
        name = TTagName();
        name.Add(c);
        state = kName;
        break;
      case kName:
        if (IsAttributeNameByte(c) || c == ':') {
          name.Add(c);
        } else if (IsSpace(c)) {
          state = kAfterName;
        } else if (c == '=') {
          state = kAfterEquals;
        } else {
          Fail("Invalid XML Element: Unexpected character in property declaration (\"" +
               ByteText(c) + "\" found)");
        }
        break;
      case kAfterName:
        if (IsSpace(c)) break;
        if (c != '=')
          Fail("Invalid XML Element: Unexpected character in property declaration (\"" +
               ByteText(c) + "\" found)");
        state = kAfterEquals;
        break;
      case kAfterEquals: {
        if (IsSpace(c)) break;
        if (c != '"' && c != '\'')
          Fail(
              "Invalid XML Element: Unexpected character in property declaration. Expecting \" "
              "or ' but \"" +
              ByteText(c) + "\"  found");
        std::string value;
        if (!stream.ReadUntil(static_cast<std::uint8_t>(c), value)) return;
        stream.Get();  // the closing quote
        document.DecodeValue(value);
        document.CountItemRead();
        Add(std::move(name.name), std::move(value), std::move(name.prefix));
        state = kBetween;
        break;
      }
    }
  }
}

// ---- elements ----

// "<", the name, attributes, then "/>" or ">" with the content and a matching end tag. The name
// is taken only when the start tag is complete; the data ending inside it leaves the former one.
void TPresetXmlElemClassic::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  TDepthGuard depth(document.FDepth);
  const int first = stream.Get();
  if (first == kEnd) {
    SetValue({});
    return;
  }
  if (first != '<')
    Fail("Invalid XML Element: Expected beginning of tag but \"" + ByteText(first) + "\" found");
  TTagName tag;
  bool atStart = true;
  for (;;) {
    const int c = stream.Get();
    if (c == kEnd) {
      SetValue({});
      return;
    }
    if (IsSpace(c)) {
      if (atStart) Fail("Invalid XML Element: malformed tag found (no valid name)");
      Properties().LoadFromStream(stream, document);
    } else if (c == '/') {
      const int next = stream.Get();
      if (next == kEnd) {
        SetValue({});
        return;
      }
      if (next != '>')
        Fail("Invalid XML Element: Expected end of tag but \"" + ByteText(next) + "\" found");
      SetValue({});
      break;
    } else if (c == '>') {
      std::string soleText;
      const std::optional<std::string> endTag = Items().LoadContent(stream, document, &soleText);
      if (!endTag) throw EPresetXmlEndOfData("the preset", TextExcerpt(tag.Full()));
      if (!SameTextIgnoringCase(*endTag, tag.Full()))
        Fail("Invalid XML Element: Erroneous end of tag, expecting </" + TextExcerpt(tag.name) +
             "> but </" + TextExcerpt(*endTag) + "> found");
      // Content that is one text child only is the element's value.
      SetValue(std::move(soleText));
      break;
    } else {
      tag.Add(c);
    }
    atStart = false;
  }
  SetName(std::move(tag.name));
  SetNameSpace(std::move(tag.prefix));
}

namespace {

// Character data up to the next "<" (left unread) or the end of the data, unescaped.
std::string ReadText(TBufferedStreamAdapter& stream, const TPresetXml& document) {
  std::string value;
  stream.ReadUntil('<', value);
  document.DecodeValue(value);
  return value;
}

}  // namespace

void TPresetXmlElemText::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  SetValue(ReadText(stream, document));
}

// The value runs to the first "-->". "--" followed by another byte is refused, unless ">"
// follows that byte: then all four bytes belong to the value.
void TPresetXmlElemComment::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml&) {
  MatchKeyword(stream, "<!--", "Invalid Comment", kCommentEnd);
  std::string value;
  for (;;) {
    if (!stream.ReadUntil('-', value)) Fail(kCommentEnd);
    stream.Get();
    const int second = stream.Get();
    if (second == kEnd) Fail(kCommentEnd);
    if (second != '-') {
      value += '-';
      value += static_cast<char>(second);
      continue;
    }
    const int third = stream.Get();
    if (third == kEnd) Fail(kCommentEnd);
    if (third == '>') break;
    const int fourth = stream.Get();
    if (fourth == kEnd) Fail(kCommentEnd);
    if (fourth != '>') Fail("Invalid Comment: \"--\" not allowed inside comments");
    value += "--";
    value += static_cast<char>(third);
    value += '>';
  }
  SetValue(std::move(value));
}

// The value is every byte up to the first "]]>", so "]]]>" ends with a "]" in the value.
void TPresetXmlElemCData::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml&) {
  MatchKeyword(stream, "<![CDATA[", "Invalid CDATA", kCDataEnd);
  std::string value;
  for (;;) {
    if (!stream.ReadUntil(']', value)) Fail(kCDataEnd);
    std::size_t brackets = 0;
    int c;
    while ((c = stream.Get()) == ']') ++brackets;
    if (c == kEnd) Fail(kCDataEnd);
    if (c == '>' && brackets >= 2) {
      value.append(brackets - 2, ']');
      break;
    }
    value.append(brackets, ']');
    value += static_cast<char>(c);
  }
  SetValue(std::move(value));
}

// "<?xml", attributes, "?>"; the attributes version, encoding and standalone become fields.
void TPresetXmlElemHeader::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  MatchKeyword(stream, "<?xml", "Invalid Header", kCommentEnd);
  Properties().LoadFromStream(stream, document);
  MatchKeyword(stream, "?>", "Invalid Header", kCommentEnd);
  Version = Properties().Value("version");
  Encoding = Properties().Value("encoding");
  StandAlone = Properties().Value("standalone") == "yes";
  Properties().Clear();
}

// The text up to ">", a "[ ... ]" part included whatever it holds, without the spaces around.
void TPresetXmlElemDocType::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml&) {
  MatchKeyword(stream, "<!DOCTYPE", "Invalid Header", kCommentEnd);
  std::string value;
  bool inSubset = false;
  for (;;) {
    const int c = stream.Get();
    if (c == kEnd) Fail(kCommentEnd);
    if (c == '>' && !inSubset) break;
    if (c == '[') inSubset = true;
    if (c == ']') inSubset = false;
    value += static_cast<char>(c);
  }
  SetValue(std::string(Trimmed(value)));
}

void TPresetXmlElemSheet::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  MatchKeyword(stream, "<?xml-stylesheet", "Invalid Stylesheet", kSheetEnd);
  Properties().LoadFromStream(stream, document);
  MatchKeyword(stream, "?>", "Invalid Stylesheet", kSheetEnd);
}

// ---- content ----

// Reads children up to the end tag. Whitespace between children is skipped; content that is
// whitespace only becomes a text child, so the element keeps it as its value.
std::string TPresetXmlElems::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  return LoadContent(stream, document, nullptr).value_or(std::string());
}

// With `soleText`, content that is one text child only gives that text there instead of a
// child (the common "<height>380</height>" needs no child object that is freed at once).
std::optional<std::string> TPresetXmlElems::LoadContent(TBufferedStreamAdapter& stream,
                                                        TPresetXml& document,
                                                        std::string* soleText) {
  std::uint64_t textStart = stream.Position();
  std::string skipped;  // the whitespace read while no child has been added
  std::string pendingText;
  bool textPending = false;  // the one child so far is text, held in pendingText
  bool added = false;
  std::string tag;
  const auto appendCounted = [&](std::string name, std::unique_ptr<TPresetXmlElem> child) {
    document.CountItemRead();
    Append(std::move(name), std::move(child));
  };
  const auto addPendingText = [&] {
    if (!textPending) return;
    auto text = std::make_unique<TPresetXmlElemText>(FOwner);
    text->SetValue(std::move(pendingText));
    appendCounted({}, std::move(text));
    textPending = false;
  };
  for (;;) {
    int c = stream.Get();
    if (c == kEnd) {
      addPendingText();
      return std::nullopt;
    }
    if (IsSpace(c)) {
      if (!added) skipped += static_cast<char>(c);
      continue;
    }
    std::unique_ptr<TPresetXmlElem> child;
    if (c == '<') {
      const std::uint64_t tagStart = stream.Position() - 1;
      c = stream.Get();
      if (c == '/') {
        std::string endTag;
        if (!stream.ReadUntil('>', endTag)) {
          addPendingText();
          return std::nullopt;
        }
        stream.Get();
        if (!added && !skipped.empty()) {
          pendingText = std::move(skipped);
          textPending = true;
        }
        if (textPending && soleText) {
          *soleText = std::move(pendingText);
          textPending = false;
        }
        addPendingText();
        TTagName name;
        for (const char b : endTag) name.Add(static_cast<unsigned char>(b));
        return name.Full();
      }
      tag.assign(1, '<');
      for (;; c = stream.Get()) {
        if (c == kEnd) {
          addPendingText();
          return std::nullopt;
        }
        if ((c == '\t' || c == '\n' || c == '\r') && tag == "<![CDATA"sv) continue;
        if (c == ' ' || c == ':' || c == '>' || c == '/') {
          child = std::make_unique<TPresetXmlElemClassic>(FOwner);
          break;
        }
        tag += static_cast<char>(c);
        if (tag == "<![CDATA["sv) {
          child = std::make_unique<TPresetXmlElemCData>(FOwner);
          break;
        }
        if (tag == "<!--"sv) {
          child = std::make_unique<TPresetXmlElemComment>(FOwner);
          break;
        }
      }
      stream.Seek(tagStart);
      addPendingText();
      child->LoadFromStream(stream, document);
      std::string name = child->Name();
      appendCounted(std::move(name), std::move(child));
    } else {
      stream.Seek(textStart);
      addPendingText();
      if (added) {
        auto text = std::make_unique<TPresetXmlElemText>(FOwner);
        text->LoadFromStream(stream, document);
        appendCounted({}, std::move(text));
      } else {
        pendingText = ReadText(stream, document);
        textPending = true;
      }
    }
    added = true;
    textStart = stream.Position();
  }
}

// ---- prolog ----

// Between items only whitespace and the bytes of byte-order marks may stand. A tag is
// collected until it shows which item it starts; a tag that is none of them starts the root.
void TPresetXmlElemsProlog::LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) {
  std::string tag;
  for (;;) {
    int c = stream.Get();
    if (c == kEnd) return;
    if (c == 0x00 || IsSpace(c) || c == 0xBB || c == 0xBF || c == 0xEF || c == 0xFE || c == 0xFF)
      continue;
    if (c != '<') Fail("Invalid Document: Unexpected text in file prolog");
    const std::uint64_t tagStart = stream.Position() - 1;
    tag.assign(1, '<');
    std::unique_ptr<TPresetXmlElem> item;
    for (;;) {
      c = stream.Get();
      if (c == kEnd) {
        stream.Seek(tagStart);
        return;
      }
      if (IsSpace(c) && tag == "<![CDATA"sv) continue;
      tag += static_cast<char>(c);
      if (tag == "<![CDATA["sv) {
        stream.Seek(tagStart);
        return;
      }
      if (tag == "<!--"sv)
        item = std::make_unique<TPresetXmlElemComment>(nullptr);
      else if (tag == "<?xml-stylesheet"sv)
        item = std::make_unique<TPresetXmlElemSheet>(nullptr);
      else if (tag == "<?xml "sv)
        item = std::make_unique<TPresetXmlElemHeader>(nullptr);
      else if (tag == "<!DOCTYPE"sv)
        item = std::make_unique<TPresetXmlElemDocType>(nullptr);
      else if (tag.size() >= 2 && tag[1] != '!' && tag[1] != '?') {
        stream.Seek(tagStart);
        return;
      }
      if (item) break;
    }
    stream.Seek(tagStart);
    item->LoadFromStream(stream, document);
    document.CountItemRead();
    Add({}, std::move(item));
  }
}

// ---- the document ----

void TPresetXml::CountItemRead() {
  if (++FItemsRead > kMaxItems)
    Fail("The preset has more than " + std::to_string(kMaxItems) + " items");
}

void TPresetXml::LoadFromStream(TBufferedStreamAdapter& stream) {
  FRoot->Clear();
  FProlog.Clear();
  FDepth = 0;
  FItemsRead = 0;
  FProlog.LoadFromStream(stream, *this);
  FRoot->LoadFromStream(stream, *this);
}

EPresetXmlEndOfData::EPresetXmlEndOfData(const std::string& source, std::string element)
    : EPresetXmlError("Invalid XML Element: " + source + " ends early, inside <" + element + ">"),
      FElement(std::move(element)) {}

namespace {

void RefuseMoreThanMaxBytes(std::uint64_t size) {
  if (size > TPresetXml::kMaxBytes)
    Fail("The preset has more than " + std::to_string(TPresetXml::kMaxBytes) + " bytes");
}

}  // namespace

void TPresetXml::LoadFromFile(const std::string& fileName) {
  TFileInputStream file(fileName);
  RefuseMoreThanMaxBytes(file.Size());
  TBufferedStreamAdapter stream(file);
  try {
    LoadFromStream(stream);
  } catch (const EPresetXmlEndOfData& error) {
    throw EPresetXmlEndOfData("the file \"" + fileName + "\"", error.Element());
  }
}

void TPresetXml::LoadFromMemory(std::string_view bytes) {
  RefuseMoreThanMaxBytes(bytes.size());
  TBufferedStreamAdapter stream(bytes);
  LoadFromStream(stream);
}
