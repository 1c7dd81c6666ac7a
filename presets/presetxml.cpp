/*
 * Keeps a preset as a tree of named elements and attributes whose values are held as text, and
 * writes that tree as indented XML. Typed getters and setters convert at the moment of access,
 * through the number functions near the top. On saving, the document completes its prolog with a
 * header if needed, then prolog items and root append themselves to one string that goes to the
 * sink in a single write. The document is handed down the tree for its Indent and EncodeValue.
 * List entries carry a name of their own beside the item's, so renaming has to keep both in step.
 */
#include "presets/presetxml.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "cssgradient/textutil.h"
#include "gradient/printable.h"
#include "imagefile/bytesink.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The text of a value that is not a number of the wanted kind, in the conversion's words.
[[noreturn]] void ThrowInvalid(std::string_view text, const char* kind) {
  throw EConvertError(QuotedExcerpt(text) + " is an invalid " + kind);
}

// A number of type T and nothing else: an optional "-" or "+", then the number (integers in
// decimal, reals in C notation with "." as the separator); nullopt for any other text.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  // std::from_chars accepts a leading "-" but not a "+", so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check turns down trailing text: "12px" parses as 12 but stops before the "p". A number
  // outside the range of T comes back as an error and also gives nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

std::int32_t ParseInt32(std::string_view text) {
  if (const auto value = ParseNumber<std::int32_t>(text)) return *value;
  ThrowInvalid(text, "integer");
}

// Only finite reals.
double ParseFloat(std::string_view text) {
  const auto value = ParseNumber<double>(text);
  // from_chars also reads "inf" and "nan" as doubles, so a successful parse is not enough here.
  if (!value || !std::isfinite(*value)) ThrowInvalid(text, "float");
  return *value;
}

}  // namespace

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  // Equal sizes are what lets the loop index b with a's positions.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// ---- numbers ----

std::string IntToXmlText(std::int64_t value) { return std::to_string(value); }

// The integer part, a ".", then the fraction rounded to ten decimals (ties to even), with the
// trailing zeros and a bare "." removed: 1/3 gives "0.3333333333", 0.99999999999 gives "1".
std::string FloatToXmlText(double value) {
  // The digits are built from the magnitude and the sign is put back when formatting. Taken from
  // the integer part, the sign of -0.5 would be lost, as that part is 0.
  const double magnitude = std::fabs(value);
  // Written as a negated "less than" so that NaN, for which each comparison is false, is rejected
  // too. Below 2^63 the cast to int64 is defined.
  if (!(magnitude < 0x1p63)) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    throw EConvertError("\"" + std::string(text) + "\" is too large for a preset number");
  }
  std::int64_t whole = static_cast<std::int64_t>(magnitude);
  double fraction = std::nearbyint((magnitude - static_cast<double>(whole)) * 1e10);
  // Rounding can reach a full unit, which would need an eleventh digit: 0.99999999999 gives
  // 9999999999.9, rounded to 1e10, so the fraction becomes 0 and the whole part 1. The increment
  // cannot overflow, because doubles near 2^63 have no fraction.
  if (fraction >= 1e10) {
    fraction = 0;
    ++whole;
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%010lld", value < 0 ? "-" : "",
                static_cast<long long>(whole), static_cast<long long>(fraction));
  // The "." stops the trimming of zeros, so 100 goes from "100.0000000000" to "100." and then to
  // "100" without losing zeros of its integer part.
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Text that is not a 64-bit integer gives -1 instead of an exception, so the result alone does not
// tell it from a stored "-1".
std::int64_t XmlTextToInt(std::string_view text) {
  return ParseNumber<std::int64_t>(text).value_or(-1);
}

// The part before the separator is a 32-bit integer; the part after it, read as a number, is
// divided by ten to the power of its length, so "0.25" and "0,25" are both 0 + 25 / 100.
double XmlTextToFloat(std::string_view text) {
  // A comma counts as separator only when there is no point. "1,234.5" is therefore split at the
  // point, and its integer part "1,234" throws.
  std::size_t separator = text.find('.');
  if (separator == std::string_view::npos) separator = text.find(',');
  if (separator == std::string_view::npos) return ParseInt32(text);
  // The sign is dropped here and taken from the first character at the end, since "-0" parses to
  // plain 0: "-0.5" becomes 0 + 5 / 10, then -0.5. An empty integer part, as in ".5", throws.
  double result = std::fabs(static_cast<double>(ParseInt32(text.substr(0, separator))));
  const std::string_view fraction = text.substr(separator + 1);
  // "3." is accepted as 3; ParseFloat would throw on the empty remainder.
  if (!fraction.empty()) {
    const double scale = std::pow(10.0, static_cast<double>(fraction.size()));
    result += ParseFloat(fraction) / scale;
  }
  return !text.empty() && text.front() == '-' ? -result : result;
}

// ---- lists ----

TPresetXmlProp& TPresetXmlProps::Add(std::string name, std::string value, std::string nameSpace) {
  // The name is copied into the property before the original is moved into the list as its key.
  auto prop = std::make_unique<TPresetXmlProp>();
  prop->Name = name;
  prop->Value = std::move(value);
  prop->NameSpace = std::move(nameSpace);
  return FList.Append(std::move(name), std::move(prop));
}

// The default applies only when the property is absent; one that is present with an empty value
// returns the empty text. The result is a copy, independent of the list.
std::string TPresetXmlProps::Value(std::string_view name, std::string_view defaultValue) const {
  const TPresetXmlProp* prop = Find(name);
  return std::string(prop ? std::string_view(prop->Value) : defaultValue);
}

void TPresetXmlProps::SaveToStream(std::string& out, const TPresetXml& document) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    const TPresetXmlProp& prop = *Item(i);
    // Encoding is done on a copy, so the stored value stays unescaped. Encoding stored text at
    // each save would turn "&lt;" into "&amp;lt;".
    std::string value = prop.Value;
    document.EncodeValue(value);
    out += ' ';
    if (!prop.NameSpace.empty()) out.append(prop.NameSpace).append(":");
    out.append(prop.Name).append("=\"").append(value).append("\"");
  }
}

TPresetXmlElemClassic& TPresetXmlElems::Add(std::string_view name) {
  return Add(name, std::string_view());
}

TPresetXmlElemClassic& TPresetXmlElems::Add(std::string_view name, std::string_view value) {
  auto element = std::make_unique<TPresetXmlElemClassic>(FOwner);
  element->FName = name;
  element->FValue = value;
  // The downcast holds because the item appended was created as a TPresetXmlElemClassic just
  // above.
  return static_cast<TPresetXmlElemClassic&>(Append(std::string(name), std::move(element)));
}

TPresetXmlElemClassic& TPresetXmlElems::Add(std::string_view name, std::int64_t value) {
  return Add(name, IntToXmlText(value));
}

TPresetXmlElemClassic& TPresetXmlElems::Add(std::string_view name, double value) {
  return Add(name, FloatToXmlText(value));
}

// Sets both back links before the list takes the item: FParent is what Document() climbs,
// FContainer is what SetName uses to rename the list entry. The assert is gone in NDEBUG builds,
// so callers must themselves pass a non-null item that is in no list.
TPresetXmlElem& TPresetXmlElems::Append(std::string name, std::unique_ptr<TPresetXmlElem> item) {
  assert(item && !item->FContainer && "an item sits in one list at most");
  item->FParent = FOwner;
  item->FContainer = this;
  return FList.Append(std::move(name), std::move(item));
}

// ---- elements ----

TPresetXmlElem::TPresetXmlElem(TPresetXmlElem* parent) : FParent(parent) {}

TPresetXmlElem::~TPresetXmlElem() = default;

void TPresetXmlElem::SetName(std::string name) {
  // An empty name is ignored, so a named element cannot be made unnamed this way.
  if (name.empty() || name == FName) return;
  // The list entry is renamed while name still holds its text; the next line moves it away.
  if (FContainer && !FName.empty()) FContainer->FList.Rename(this, name);
  FName = std::move(name);
}

// Only the top element needs FDocument, so the search climbs the parent links and takes the link
// found there.
TPresetXml* TPresetXmlElem::Document() const {
  const TPresetXmlElem* element = this;
  while (element->FParent) element = element->FParent;
  return element->FDocument;
}

// The element counts itself and its whole subtree: a leaf gives 1, an element with two leaves
// gives 3.
std::size_t TPresetXmlElem::ChildsCount() const {
  std::size_t count = 1;
  for (std::size_t i = 0; i < FItems.Count(); ++i) count += FItems.Item(i)->ChildsCount();
  return count;
}

std::int64_t TPresetXmlElem::IntValue() const { return XmlTextToInt(FValue); }
void TPresetXmlElem::SetIntValue(std::int64_t value) { FValue = IntToXmlText(value); }
// Unlike IntValue, this throws EConvertError when the text is not a number.
double TPresetXmlElem::FloatValue() const { return XmlTextToFloat(FValue); }
void TPresetXmlElem::SetFloatValue(double value) { FValue = FloatToXmlText(value); }

bool TPresetXmlElem::BoolValue() const {
  if (SameTextIgnoringCase(FValue, "true")) return true;
  if (SameTextIgnoringCase(FValue, "false")) return false;
  // Other text counts as true only if it is a non-zero integer: "2" is true, while "0", "yes" and
  // empty text are false.
  return ParseNumber<std::int64_t>(FValue).value_or(0) != 0;
}

std::string TPresetXmlElem::FullName() const {
  return FNameSpace.empty() ? FName : FNameSpace + ":" + FName;
}

// Drops children and attributes; name, namespace and value stay.
void TPresetXmlElem::Clear() {
  FItems.Clear();
  FProperties.Clear();
}

// ---- writing ----

// <name attributes/>, <name attributes>value</name>, or the opening line, the children one
// level deeper and the closing line. An element without a name writes only its children.
void TPresetXmlElemClassic::SaveToStream(std::string& out, std::string_view level,
                                         const TPresetXml& document) const {
  const std::string deeper = std::string(level) + document.Indent;
  // The children still go one Indent deeper, although no tag is written around them.
  if (Name().empty()) {
    for (std::size_t i = 0; i < Items().Count(); ++i)
      Items().Item(i)->SaveToStream(out, deeper, document);
    return;
  }
  // The encoded name is kept for the closing tag, so both tags match.
  std::string name = FullName();
  document.EncodeValue(name);
  out.append(level).append("<").append(name);
  Properties().SaveToStream(out, document);
  // The element's own Value is written only when it has no children.
  if (Items().Count() == 0) {
    if (Value().empty()) {
      out.append("/>").append(kLineEnd);
    } else {
      std::string value = Value();
      document.EncodeValue(value);
      out.append(">").append(value).append("</").append(name).append(">").append(kLineEnd);
    }
    return;
  }
  out.append(">").append(kLineEnd);
  for (std::size_t i = 0; i < Items().Count(); ++i)
    Items().Item(i)->SaveToStream(out, deeper, document);
  out.append(level).append("</").append(name).append(">").append(kLineEnd);
}

void TPresetXmlElemText::SaveToStream(std::string& out, std::string_view level,
                                      const TPresetXml& document) const {
  if (Value().empty()) return;
  std::string value = Value();
  document.EncodeValue(value);
  out.append(level).append(value).append(kLineEnd);
}

void TPresetXmlElemComment::SaveToStream(std::string& out, std::string_view level,
                                         const TPresetXml&) const {
  // Written unescaped, because XML does not expand entities inside a comment.
  out.append(level).append("<!--").append(Value()).append("-->").append(kLineEnd);
}

void TPresetXmlElemCData::SaveToStream(std::string& out, std::string_view level,
                                       const TPresetXml&) const {
  // CDATA content is literal in XML, so escaping would change what a reader gets back.
  out.append(level).append("<![CDATA[").append(Value()).append("]]>").append(kLineEnd);
}

// Version and encoding are escaped like attribute values, so that values read from a file
// with quotes in them cannot break the declaration.
void TPresetXmlElemHeader::SaveToStream(std::string& out, std::string_view level,
                                        const TPresetXml& document) const {
  std::string version = Version;
  document.EncodeValue(version);
  out.append(level).append("<?xml version=\"").append(version).append("\"");
  // XML fixes the order version, encoding, standalone; the last two are left out when not set.
  if (!Encoding.empty()) {
    std::string encoding = Encoding;
    document.EncodeValue(encoding);
    out.append(" encoding=\"").append(encoding).append("\"");
  }
  if (StandAlone) out.append(" standalone=\"yes\"");
  out.append("?>").append(kLineEnd);
}

void TPresetXmlElemDocType::SaveToStream(std::string& out, std::string_view,
                                         const TPresetXml&) const {
  // The level is ignored, so the line starts at the margin. Value goes out raw, since a DOCTYPE
  // may need its quotes.
  out.append("<!DOCTYPE ").append(Value()).append(">").append(kLineEnd);
}

void TPresetXmlElemSheet::SaveToStream(std::string& out, std::string_view level,
                                       const TPresetXml& document) const {
  out.append(level).append("<?xml-stylesheet");
  Properties().SaveToStream(out, document);
  out.append("?>").append(kLineEnd);
}

// ---- the document ----

TPresetXml::TPresetXml() : FRoot(std::make_unique<TPresetXmlElemClassic>(nullptr)) {
  // This link ends the climb in Document(). It holds this object's address, so the root must stay
  // with this document.
  FRoot->FDocument = this;
}

TPresetXml::~TPresetXml() = default;

void TPresetXml::SaveToStream(TByteSink& sink) {
  bool hasHeader = false;
  for (std::size_t i = 0; i < FProlog.Count() && !hasHeader; ++i)
    hasHeader = dynamic_cast<const TPresetXmlElemHeader*>(FProlog.Item(i)) != nullptr;
  // The header stays in the prolog after saving, so a second save finds it and adds no other.
  if (!hasHeader) FProlog.Insert("xml", std::make_unique<TPresetXmlElemHeader>(nullptr));

  // The text is complete before the sink is touched, so an exception while building it writes
  // nothing.
  std::string out;
  for (std::size_t i = 0; i < FProlog.Count(); ++i) FProlog.Item(i)->SaveToStream(out, "", *this);
  FRoot->SaveToStream(out, "", *this);
  sink.Write(out.data(), out.size());
}

void TPresetXml::SaveToFile(const std::string& fileName) {
  TFileSink file(fileName);
  SaveToStream(file);
  // Reached only if building and writing did not throw.
  file.Commit();
}

// Markup bytes become entities and bytes 0x80 to 0xFF numeric references, so the output is
// plain ASCII; every other byte, control bytes included, is written as it is.
void TPresetXml::EncodeValue(std::string& text) const {
  std::size_t i = 0;
  while (i < text.size()) {
    // As a signed char, bytes from 0x80 up would be negative and pass the "< 0x80" test.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '"' && c != '&' && c != '\'' && c != '<' && c != '>' && c < 0x80)
      ++i;
    else
      break;
  }
  // Text with nothing to escape returns without an allocation. Otherwise i marks the end of the
  // plain prefix: for "a<b" it is 1, "a" is copied, and the loop adds "&lt;" and "b".
  if (i == text.size()) return;
  std::string escaped(text, 0, i);
  escaped.reserve(text.size() + 16);
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        escaped += "&quot;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        if (c >= 0x80) {
          // Each byte becomes its own reference, its value used as the code point: 0xE9 gives
          // "&#xE9;". That is six characters and the terminator, which fits the eight bytes.
          char reference[8];
          std::snprintf(reference, sizeof reference, "&#x%.2X;", c);
          escaped += reference;
        } else {
          escaped += static_cast<char>(c);
        }
    }
  }
  text = std::move(escaped);
}
