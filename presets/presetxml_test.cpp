/*
 * Builds preset documents in memory and compares what the writer, the item lists and the number
 * conversions give with exact expected results. The writer tests go through one helper that saves
 * into a memory sink, so indentation, CRLF line ends and escapes are compared byte for byte; one
 * test saves to a real file instead. The list tests check lookup, renaming and the links from an
 * element to its parent and document. The number tests use tables of text and value pairs, failing
 * input included. Nothing is shared between tests, as each one makes its own document.
 */
#include "presets/presetxml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "imagefile/bytesink.h"

namespace {

// Takes the document by non-const reference because saving can change it: a missing XML
// declaration is added to the prolog. The text is copied into a string since the sink ends with
// this function.
std::string Written(TPresetXml& document) {
  TMemorySink sink;
  document.SaveToStream(sink);
  return std::string(sink.Text());
}

}  // namespace

TEST(PresetXmlWriter, NestedElementsSixLines) {
  TPresetXml document;
  document.Root().SetName("GradientLineFile");
  // Add returns the new element, so the chained call puts height inside settings, two levels deep
  // and thus indented by four spaces.
  document.Root().Items().Add("settings").Items().Add("height", std::int64_t{380});
  EXPECT_EQ(Written(document),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
            "<GradientLineFile>\r\n"
            "  <settings>\r\n"
            "    <height>380</height>\r\n"
            "  </settings>\r\n"
            "</GradientLineFile>\r\n");
}

TEST(PresetXmlWriter, RootWithoutChildrenTwoLines) {
  TPresetXml document;
  document.Root().SetName("GradientLineFile");
  EXPECT_EQ(Written(document),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<GradientLineFile/>\r\n");
  // The declaration added by the first save is the one written by the next.
  EXPECT_EQ(document.Prolog().Count(), 1u);
  EXPECT_EQ(document.Prolog().NameAt(0), "xml");
  Written(document);
  EXPECT_EQ(document.Prolog().Count(), 1u);
}

TEST(PresetXmlWriter, ValuesAndNamesAreEscaped) {
  // Bytes from 0x80 up become uppercase hex references, such as 0xE9 to &#xE9;, while 0x01, tab
  // and 0x7F pass through unchanged.
  struct Case {
    std::string value;
    std::string line;
  } cases[] = {
      {"a<b", "  <x>a&lt;b</x>\r\n"},
      {"\xE9t\xE9", "  <x>&#xE9;t&#xE9;</x>\r\n"},
      {"\"&'<>", "  <x>&quot;&amp;&apos;&lt;&gt;</x>\r\n"},
      {"\x01\t", "  <x>\x01\t</x>\r\n"},
      {"\x7F\x80\xFF", "  <x>\x7F&#x80;&#xFF;</x>\r\n"},
  };
  for (const Case& c : cases) {
    TPresetXml document;
    document.Root().SetName("r");
    document.Root().Items().Add("x", c.value);
    const std::string text = Written(document);
    // The search text includes the root's tags, which proves that the escaped line is the root's
    // whole content.
    EXPECT_NE(text.find("<r>\r\n" + c.line + "</r>\r\n"), std::string::npos) << text;
  }
  TPresetXml document;
  document.Root().SetName("a&b");
  EXPECT_NE(Written(document).find("<a&amp;b/>"), std::string::npos);
}

// Every item kind at its level: attributes, an element without a name, text, comment, CDATA
// and the prolog's declarations.
TEST(PresetXmlWriter, ItemKindsAndHeaderFields) {
  TPresetXml document;
  // A header already in the prolog takes the place of the default declaration, so the output holds
  // just one. Its fields are set before the move, which leaves this pointer empty.
  auto header = std::make_unique<TPresetXmlElemHeader>(nullptr);
  header->Version = "1.1";
  // An empty encoding leaves the attribute out of the declaration instead of writing encoding="".
  header->Encoding = "";
  header->StandAlone = true;
  document.Prolog().Add({}, std::move(header));
  auto docType = std::make_unique<TPresetXmlElemDocType>(nullptr);
  docType->SetValue("r SYSTEM \"r.dtd\"");
  document.Prolog().Add({}, std::move(docType));
  auto sheet = std::make_unique<TPresetXmlElemSheet>(nullptr);
  sheet->Properties().Add("href", "s.css");
  document.Prolog().Add({}, std::move(sheet));
  auto comment = std::make_unique<TPresetXmlElemComment>(nullptr);
  // Comment text is written raw: the "<" stays as it is, and the spaces at both ends belong to the
  // value.
  comment->SetValue(" a<b ");
  document.Prolog().Add({}, std::move(comment));

  TPresetXmlElemClassic& root = document.Root();
  root.SetName("r");
  root.SetNameSpace("p");
  root.Properties().Add("a", "1\"2");
  // The third argument is the prefix, giving q:b, and an attribute with an empty value is still
  // written.
  root.Properties().Add("b", "", "q");
  // An element without a name writes no tags of its own but still counts as a level, so inner
  // stands at four spaces, not two.
  TPresetXmlElemClassic& unnamed = root.Items().Add("");
  unnamed.Items().Add("inner", "v");
  auto text = std::make_unique<TPresetXmlElemText>(nullptr);
  text->SetValue("t&t");
  root.Items().Append({}, std::move(text));
  root.Items().Append({}, std::make_unique<TPresetXmlElemText>(nullptr));  // empty: no line
  auto cdata = std::make_unique<TPresetXmlElemCData>(nullptr);
  cdata->SetValue("<raw>");
  root.Items().Append({}, std::move(cdata));
  // Children win over a value: once e has a child, "ignored" is not written.
  TPresetXmlElemClassic& withChildren = root.Items().Add("e", "ignored");
  withChildren.Items().Add("empty");

  EXPECT_EQ(Written(document),
            "<?xml version=\"1.1\" standalone=\"yes\"?>\r\n"
            "<!DOCTYPE r SYSTEM \"r.dtd\">\r\n"
            "<?xml-stylesheet href=\"s.css\"?>\r\n"
            "<!-- a<b -->\r\n"
            "<p:r a=\"1&quot;2\" q:b=\"\">\r\n"
            "    <inner>v</inner>\r\n"
            "  t&amp;t\r\n"
            "  <![CDATA[<raw>]]>\r\n"
            "  <e>\r\n"
            "    <empty/>\r\n"
            "  </e>\r\n"
            "</p:r>\r\n");
}

TEST(PresetXmlWriter, SaveToFileReplacesTheFile) {
  const auto folder = std::filesystem::temp_directory_path() / "hueloom_presetxml_test";
  std::filesystem::create_directories(folder);
  // The old content is longer than the new document, so bytes left over from it would show up in
  // the comparison.
  const std::string fileName = (folder / "a.glp").string();
  { std::ofstream(fileName) << "older and much longer content than the new document"; }
  TPresetXml document;
  document.Root().SetName("r");
  document.SaveToFile(fileName);
  // Binary mode keeps the CRLF pairs from being translated on Windows.
  std::ifstream file(fileName, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
            "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<r/>\r\n");
  // A missing folder is not created by the save; it ends in EFileError.
  EXPECT_THROW(document.SaveToFile((folder / "missing" / "b.glp").string()), EFileError);
  std::filesystem::remove_all(folder);
}

TEST(PresetXmlElems, FindIgnoresCaseAndTakesTheFirst) {
  TPresetXml document;
  TPresetXmlElems& items = document.Root().Items();
  // This reference is used after further adds, so the list must not move its elements when it
  // grows.
  TPresetXmlElemClassic& first = items.Add("height", "1");
  items.Add("Height", "2");
  items.Add("width", "3");
  EXPECT_EQ(items.Find("HEIGHT"), &first);
  EXPECT_EQ(items.Find("height"), &first);
  EXPECT_EQ(items.Find("WiDtH")->Value(), "3");
  EXPECT_EQ(items.Find("depth"), nullptr);
  EXPECT_EQ(items.Count(), 3u);  // a lookup never adds
  // An index equal to the count gives null instead of throwing.
  EXPECT_EQ(items.Item(3), nullptr);
  EXPECT_EQ(first.Parent(), &document.Root());
  EXPECT_EQ(first.Document(), &document);
  // Three childless items give 4 here, one more than Count() on the list.
  EXPECT_EQ(document.Root().ChildsCount(), 4u);
  items.Clear();
  EXPECT_EQ(items.Count(), 0u);
}

TEST(PresetXmlElems, RenamingMovesTheListEntry) {
  TPresetXml document;
  TPresetXmlElems& items = document.Root().Items();
  TPresetXmlElemClassic& element = items.Add("old");
  // Renaming through the element must also update the list that holds it, or Find would still
  // answer to the old name.
  element.SetName("new");
  EXPECT_EQ(items.Find("new"), &element);
  EXPECT_EQ(items.Find("old"), nullptr);
  // An empty name is ignored and the former one stays.
  element.SetName("");
  EXPECT_EQ(element.Name(), "new");
}

// Values are rounded to ten decimals and trailing zeros are dropped. 0.00000000006 is 0.6 units of
// the tenth decimal and rounds up to 0.0000000001, while 0.00000000004 is 0.4 units and becomes
// "0". A carry can reach the integer part, as 9.99999999996 gives "10".
TEST(PresetXmlNumbers, FloatToText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},
      {1, "1"},
      {2, "2"},
      {0.35, "0.35"},
      {-0.25, "-0.25"},
      {0.1, "0.1"},
      {0, "0"},
      {1.0 / 3, "0.3333333333"},
      {0.99999999999, "1"},
      {12.75, "12.75"},
      {-3, "-3"},
      {0.00000000004, "0"},
      {0.00000000006, "0.0000000001"},
      {9.99999999996, "10"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToXmlText(c.value), c.text) << c.value;
}

TEST(PresetXmlNumbers, FloatToTextRefusesWhatHasNoText) {
  EXPECT_THROW(FloatToXmlText(1e300), EConvertError);
  EXPECT_THROW(FloatToXmlText(std::numeric_limits<double>::quiet_NaN()), EConvertError);
}

// The parts on either side of "." or "," are converted separately, and the second is divided by
// ten to the power of its length: 12.125 is 12 + 125 / 1000. The sign must be taken from the text,
// since the integer part of "-0.25" is 0 and cannot carry it.
TEST(PresetXmlNumbers, TextToFloat) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.5", 0.5},   {"0,5", 0.5},       {"-0.25", -0.25}, {"3", 3},         {"0.35", 0.35},
      {"-3", -3},     {"1.", 1},          {"0.75", 0.75},   {"2.5e1", 2.05},   // "5e1" / 10^3
      {"-0,5", -0.5}, {"12.125", 12.125}, {"-1.5", -1.5},   {"-2,25", -2.25},  // -(2 + 25 / 100)
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(XmlTextToFloat(c.text), c.value) << c.text;
}

// The message quotes just the part that failed, or the whole text if there is no separator.
// 99999999999 is refused although it would fit in 64 bits.
TEST(PresetXmlNumbers, TextToFloatErrors) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {".5", "\"\" is an invalid integer"},
      {"", "\"\" is an invalid integer"},
      {"abc", "\"abc\" is an invalid integer"},
      {"0.x", "\"x\" is an invalid float"},
      {"99999999999.5", "\"99999999999\" is an invalid integer"},
      {"0.5e999", "\"5e999\" is an invalid float"},
      {"0.nan", "\"nan\" is an invalid float"},
  };
  for (const Case& c : cases) {
    try {
      XmlTextToFloat(c.text);
      // Without this a text that converts without throwing would pass unnoticed.
      ADD_FAILURE() << c.text << " converted";
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

TEST(PresetXmlNumbers, IntValueAndBoolValue) {
  // IntValue returns -1 for text that is not entirely an integer in the 64-bit range, so a caller
  // cannot tell that from a stored -1. A leading "+" is accepted, a leading space is not.
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"12", 12},
      {"12a", -1},
      {"", -1},
      {"-7", -7},
      {"+8", 8},
      {" 1", -1},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", -1},
  };
  TPresetXml document;
  TPresetXmlElemClassic& element = document.Root().Items().Add("n");
  for (const Case& c : cases) {
    element.SetValue(c.text);
    EXPECT_EQ(element.IntValue(), c.value) << c.text;
  }
  element.SetIntValue(-42);
  EXPECT_EQ(element.Value(), "-42");
  element.SetFloatValue(0.25);
  EXPECT_EQ(element.Value(), "0.25");
  // True is stored as "-1", but reading also accepts other nonzero numbers and "true" in capitals.
  element.SetBoolValue(true);
  EXPECT_EQ(element.Value(), "-1");
  EXPECT_TRUE(element.BoolValue());
  element.SetBoolValue(false);
  EXPECT_EQ(element.Value(), "0");
  EXPECT_FALSE(element.BoolValue());
  for (const char* text : {"TRUE", "5"}) {
    element.SetValue(text);
    EXPECT_TRUE(element.BoolValue()) << text;
  }
  // "yes" and "" are false although IntValue gives -1 for such text, so BoolValue cannot simply
  // test IntValue against zero.
  for (const char* text : {"false", "yes", ""}) {
    element.SetValue(text);
    EXPECT_FALSE(element.BoolValue()) << text;
  }
}
