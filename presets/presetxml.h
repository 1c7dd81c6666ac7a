// The XML document of preset files: a tree of elements under one root, after a prolog, written
// with a fixed indented layout and read back by the byte-oriented reader (presetxmlreader.cpp).
//
// Text is 8-bit and never transcoded. Every list of names (children, attributes, prolog items)
// keeps its insertion order, allows duplicates and is searched from the front ignoring case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TByteSink;
class TBufferedStreamAdapter;
class TPresetXml;
class TPresetXmlElem;
class TPresetXmlElemClassic;
class TPresetXmlElems;

// A preset file that is not well formed; the message says what was expected and found.
class EPresetXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data ends inside an element, before its end tag: a file cut short. `source` names what
// was read ("the file \"a.glp\""); `element` is the innermost element left open.
class EPresetXmlEndOfData : public EPresetXmlError {
 public:
  EPresetXmlEndOfData(const std::string& source, std::string element);
  const std::string& Element() const { return FElement; }

 private:
  std::string FElement;
};

// A text that should hold a number does not ("\"x\" is an invalid integer").
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the two texts are equal, ASCII letters compared without regard to case.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// An ordered list of (name, owned object) pairs, searched from the front ignoring case.
template <typename T>
class TNamedList {
 public:
  std::size_t Count() const { return FEntries.size(); }
  // The object at `index`, or null beyond the end.
  T* Item(std::size_t index) const {
    return index < FEntries.size() ? FEntries[index].second.get() : nullptr;
  }
  const std::string& NameAt(std::size_t index) const { return FEntries.at(index).first; }
  // The first object listed under `name`, letter case ignored, or null.
  T* Find(std::string_view name) const {
    for (const auto& [entryName, object] : FEntries)
      if (SameTextIgnoringCase(entryName, name)) return object.get();
    return nullptr;
  }
  T& Append(std::string name, std::unique_ptr<T> object) {
    FEntries.emplace_back(std::move(name), std::move(object));
    return *FEntries.back().second;
  }
  T& Prepend(std::string name, std::unique_ptr<T> object) {
    FEntries.emplace(FEntries.begin(), std::move(name), std::move(object));
    return *FEntries.front().second;
  }
  // Renames the entry of `object`, if it is listed here.
  void Rename(const T* object, std::string name) {
    for (auto& [entryName, entry] : FEntries)
      if (entry.get() == object) {
        entryName = std::move(name);
        return;
      }
  }
  void Clear() { FEntries.clear(); }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<T>>> FEntries;
};

// One attribute.
class TPresetXmlProp {
 public:
  std::string Name;
  std::string Value;
  std::string NameSpace;
};

// The ordered attributes of one element.
class TPresetXmlProps {
 public:
  explicit TPresetXmlProps(TPresetXmlElem* owner) : FOwner(owner) {}
  virtual ~TPresetXmlProps() = default;
  TPresetXmlProps(const TPresetXmlProps&) = delete;
  TPresetXmlProps& operator=(const TPresetXmlProps&) = delete;

  TPresetXmlElem* Owner() const { return FOwner; }
  std::size_t Count() const { return FList.Count(); }
  TPresetXmlProp* Item(std::size_t index) const { return FList.Item(index); }
  // Appends an attribute; an existing one of that name stays.
  TPresetXmlProp& Add(std::string name, std::string value, std::string nameSpace = {});
  TPresetXmlProp* Find(std::string_view name) const { return FList.Find(name); }
  // The value of the first attribute called `name`, or `defaultValue`.
  std::string Value(std::string_view name, std::string_view defaultValue = {}) const;
  virtual void Clear() { FList.Clear(); }

  // Reads attributes up to "/", ">" or "?" (left unread) or the end of the data.
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document);
  // Appends " name=\"escaped value\"" for each attribute.
  void SaveToStream(std::string& out, const TPresetXml& document) const;

 private:
  TPresetXmlElem* FOwner;
  TNamedList<TPresetXmlProp> FList;
};

// The ordered children of one element.
class TPresetXmlElems {
 public:
  explicit TPresetXmlElems(TPresetXmlElem* owner) : FOwner(owner) {}
  virtual ~TPresetXmlElems() = default;
  TPresetXmlElems(const TPresetXmlElems&) = delete;
  TPresetXmlElems& operator=(const TPresetXmlElems&) = delete;

  TPresetXmlElem* Owner() const { return FOwner; }
  std::size_t Count() const { return FList.Count(); }
  TPresetXmlElem* Item(std::size_t index) const { return FList.Item(index); }
  // The first child called `name`, letter case ignored, or null; never creates one.
  TPresetXmlElem* Find(std::string_view name) const { return FList.Find(name); }

  // A new ordinary element appended at the end, its value empty or the given one.
  TPresetXmlElemClassic& Add(std::string_view name);
  TPresetXmlElemClassic& Add(std::string_view name, std::string_view value);
  TPresetXmlElemClassic& Add(std::string_view name, std::int64_t value);
  TPresetXmlElemClassic& Add(std::string_view name, double value);
  // Takes ownership of an item of any kind and appends it under `name`.
  TPresetXmlElem& Append(std::string name, std::unique_ptr<TPresetXmlElem> item);
  virtual void Clear() { FList.Clear(); }

  // Reads the content after a start tag's ">" up to its end tag and returns the end tag's text
  // (empty when the data ends first).
  std::string LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document);

 private:
  friend class TPresetXmlElem;
  friend class TPresetXmlElemClassic;
  // As LoadFromStream; none when the data ends before the end tag.
  std::optional<std::string> LoadContent(TBufferedStreamAdapter& stream, TPresetXml& document,
                                         std::string* soleText);
  TPresetXmlElem* FOwner;
  TNamedList<TPresetXmlElem> FList;
};

// Base of every item kind of the tree.
class TPresetXmlElem {
 public:
  explicit TPresetXmlElem(TPresetXmlElem* parent);
  virtual ~TPresetXmlElem();
  TPresetXmlElem(const TPresetXmlElem&) = delete;
  TPresetXmlElem& operator=(const TPresetXmlElem&) = delete;

  const std::string& Name() const { return FName; }
  // An empty name changes nothing; a new name is also given to the entry in the parent's list.
  void SetName(std::string name);
  TPresetXmlElem* Parent() const { return FParent; }
  TPresetXmlElems& Items() { return FItems; }
  const TPresetXmlElems& Items() const { return FItems; }
  TPresetXmlProps& Properties() { return FProperties; }
  const TPresetXmlProps& Properties() const { return FProperties; }
  const std::string& Value() const { return FValue; }
  void SetValue(std::string value) { FValue = std::move(value); }
  const std::string& NameSpace() const { return FNameSpace; }
  void SetNameSpace(std::string nameSpace) { FNameSpace = std::move(nameSpace); }
  // The document the tree belongs to (the root's reference), or null.
  TPresetXml* Document() const;

  // 1 plus the number of all descendants.
  std::size_t ChildsCount() const;
  // The value as a number; -1 when it is not a 64-bit integer.
  std::int64_t IntValue() const;
  void SetIntValue(std::int64_t value);
  // The value as a number, "." or "," as separator; throws EConvertError when it is none.
  double FloatValue() const;
  void SetFloatValue(double value);
  // "-1"/"0" or "true"/"false" (any case); false when neither.
  bool BoolValue() const;
  void SetBoolValue(bool value) { FValue = value ? "-1" : "0"; }
  // "NameSpace:Name", or Name alone.
  virtual std::string FullName() const;

  // Frees all children and attributes; name, value and prefix stay.
  virtual void Clear();
  // Parses the item from the stream's position and leaves the stream just after it.
  virtual void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) = 0;
  // Appends the item's lines, `level` being the indentation of its first line.
  virtual void SaveToStream(std::string& out, std::string_view level,
                            const TPresetXml& document) const = 0;

 private:
  friend class TPresetXml;
  friend class TPresetXmlElems;

  std::string FName;
  TPresetXmlElem* FParent;
  TPresetXmlElems FItems{this};
  TPresetXmlProps FProperties{this};
  std::string FValue;
  std::string FNameSpace;
  TPresetXml* FDocument = nullptr;        // set on the root only
  TPresetXmlElems* FContainer = nullptr;  // the list holding this item, if any
};

// An ordinary element: name, attributes, children and value.
class TPresetXmlElemClassic : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// Character data between tags.
class TPresetXmlElemText : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// A comment; its value is kept and written as it is.
class TPresetXmlElemComment : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// A CDATA section; its value is kept and written as it is.
class TPresetXmlElemCData : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// The XML declaration at the start of the prolog.
class TPresetXmlElemHeader : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  bool StandAlone = false;
  std::string Encoding = "iso-8859-1";
  std::string Version = "1.0";

  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// A document type declaration of the prolog; its value is the text inside "<!DOCTYPE ...>".
class TPresetXmlElemDocType : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// A style sheet declaration of the prolog; it has attributes only.
class TPresetXmlElemSheet : public TPresetXmlElem {
 public:
  using TPresetXmlElem::TPresetXmlElem;
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document) override;
  void SaveToStream(std::string& out, std::string_view level,
                    const TPresetXml& document) const override;
};

// The ordered items before the root.
class TPresetXmlElemsProlog {
 public:
  std::size_t Count() const { return FList.Count(); }
  TPresetXmlElem* Item(std::size_t index) const { return FList.Item(index); }
  const std::string& NameAt(std::size_t index) const { return FList.NameAt(index); }
  TPresetXmlElem& Add(std::string name, std::unique_ptr<TPresetXmlElem> item) {
    return FList.Append(std::move(name), std::move(item));
  }
  TPresetXmlElem& Insert(std::string name, std::unique_ptr<TPresetXmlElem> item) {
    return FList.Prepend(std::move(name), std::move(item));
  }
  void Clear() { FList.Clear(); }

  // Reads prolog items up to the start of the root element and leaves the stream there.
  void LoadFromStream(TBufferedStreamAdapter& stream, TPresetXml& document);

 private:
  TNamedList<TPresetXmlElem> FList;
};

// The document: a prolog and one root element.
class TPresetXml {
 public:
  // Elements may nest this deep; deeper input is refused rather than read recursively.
  static constexpr int kMaxDepth = 256;
  // A document read may hold this many items (elements, text, comments, CDATA sections,
  // attributes, prolog items); more is refused. An item takes a few hundred bytes however
  // short its text, so this keeps a file of millions of "<a/>" from taking gigabytes.
  static constexpr std::size_t kMaxItems = 1'000'000;
  // A preset read may be this long, from a file or from the standard input; a longer one is
  // refused before it is parsed. Presets are a few hundred bytes, and an input that never ends
  // (a device, a pipe from a generator) would otherwise be read until memory runs out.
  static constexpr std::uint64_t kMaxBytes = 16 * 1024 * 1024;

  TPresetXml();
  virtual ~TPresetXml();
  TPresetXml(const TPresetXml&) = delete;
  TPresetXml& operator=(const TPresetXml&) = delete;

  TPresetXmlElemClassic& Root() { return *FRoot; }
  const TPresetXmlElemClassic& Root() const { return *FRoot; }
  TPresetXmlElemsProlog& Prolog() { return FProlog; }
  const TPresetXmlElemsProlog& Prolog() const { return FProlog; }
  // Added per nesting level when writing.
  std::string Indent = "  ";

  // Writes the document with CR LF line ends; adds an XML declaration to a prolog without one.
  void SaveToStream(TByteSink& sink);
  // Writes the document to a file, whole or not at all.
  void SaveToFile(const std::string& fileName);

  // Replaces the root's children and attributes and the prolog by those read from the input.
  // Throws EPresetXmlError on a malformed input; what was read before the error stays.
  void LoadFromStream(TBufferedStreamAdapter& stream);
  // As LoadFromStream, from a file (EFileError when it cannot be read) or from bytes in memory.
  // Both throw EPresetXmlError for more than kMaxBytes bytes, and leave the document as it was.
  void LoadFromFile(const std::string& fileName);
  void LoadFromMemory(std::string_view bytes);

  // Escapes a name or value for writing, in place.
  virtual void EncodeValue(std::string& text) const;
  // Resolves the character references of a value that was read, in place.
  virtual void DecodeValue(std::string& text) const;

 private:
  friend class TPresetXmlElemClassic;
  friend class TPresetXmlElems;
  friend class TPresetXmlProps;
  friend class TPresetXmlElemsProlog;
  // Counts one more item of the current parse; throws EPresetXmlError beyond kMaxItems.
  void CountItemRead();

  std::unique_ptr<TPresetXmlElemClassic> FRoot;
  TPresetXmlElemsProlog FProlog;
  int FDepth = 0;              // elements open in the current parse
  std::size_t FItemsRead = 0;  // items added by the current parse
};

// Number text as the documents write it: "-12"; floats with up to ten decimals and "." as the
// separator whatever the locale ("0.35", "1", "0.3333333333").
std::string IntToXmlText(std::int64_t value);
std::string FloatToXmlText(double value);
// The integer of a text, or -1 when it is not a 64-bit integer.
std::int64_t XmlTextToInt(std::string_view text);
// The number of a text with "." or "," as separator; throws EConvertError when it is none.
double XmlTextToFloat(std::string_view text);
