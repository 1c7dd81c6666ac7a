/*
 * Exercises the preset XML reader by loading short inputs and comparing the resulting tree, the
 * written text or the exact error message. Many of the tests walk a table of cases, with the
 * helpers below turning a load error or a saved document into a string that can be compared.
 * Larger inputs are built in code to reach the limits on size, depth and item count, and the tests
 * that need a file create it in the temporary folder and remove it at the end. One test drives the
 * buffered byte adapter directly, checking reads and seeks across its window.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "imagefile/bytesink.h"
#include "presets/presetxml.h"
#include "presets/readbuffer.h"

namespace {

// Saves the document into a local sink and copies the text out, because the sink is gone when the
// function returns.
std::string Written(TPresetXml& document) {
  TMemorySink sink;
  document.SaveToStream(sink);
  return std::string(sink.Text());
}

// The message of the error that loading `input` raises, or "" when it loads.
std::string LoadError(std::string_view input) {
  // A new document for each call keeps one case's tree out of the next. Exceptions outside
  // EPresetXmlError are not caught here and fail the calling test.
  TPresetXml document;
  try {
    document.LoadFromMemory(input);
  } catch (const EPresetXmlError& e) {
    return e.what();
  }
  return {};
}

// Runs one item type's parser from the first byte of `input`, without the document first choosing
// the item by its opening characters. That is how a parser can meet an opening that is not its
// own. An empty result means that no error was raised.
template <typename Item>
std::string ItemError(std::string_view input) {
  TPresetXml document;
  TBufferedStreamAdapter stream(input);
  Item item(nullptr);
  try {
    item.LoadFromStream(stream, document);
  } catch (const EPresetXmlError& e) {
    return e.what();
  }
  return {};
}

}  // namespace

// The early-end messages name the innermost element still open. In "<r><a>1</a" the end tag lacks
// its ">", so <a> is still open; with the ">" added, <a> is complete and <r> is named instead. In
// "<r><p:a><b" the start tag of b is unfinished, so the message names <p:a>, prefix included.
TEST(PresetXmlReader, EveryMessageFromASmallInput) {
  struct Case {
    std::string input;
    std::string message;
  } cases[] = {
      {"x<r/>", "Invalid Document: Unexpected text in file prolog"},
      {"< r/>", "Invalid XML Element: malformed tag found (no valid name)"},
      {"<r>< a/></r>", "Invalid XML Element: malformed tag found (no valid name)"},
      {"<r/x>", "Invalid XML Element: Expected end of tag but \"x\" found"},
      {"<r></s>", "Invalid XML Element: Erroneous end of tag, expecting </r> but </s> found"},
      {"<p:r></r>", "Invalid XML Element: Erroneous end of tag, expecting </r> but </r> found"},
      {"<r>", "Invalid XML Element: the preset ends early, inside <r>"},
      {"<r><a>1</a", "Invalid XML Element: the preset ends early, inside <a>"},
      {"<r><a>1</a>", "Invalid XML Element: the preset ends early, inside <r>"},
      {"<r><a>1", "Invalid XML Element: the preset ends early, inside <a>"},
      {"<r><p:a><b", "Invalid XML Element: the preset ends early, inside <p:a>"},
      {"<r></>", "Invalid XML Element: Erroneous end of tag, expecting </r> but </> found"},
      {"<r b>", "Invalid XML Element: Unexpected character in property declaration (\">\" found)"},
      {"<r .b='1'/>",
       "Invalid XML Element: Unexpected character in property declaration (\".\" found)"},
      {"<r b c='1'/>",
       "Invalid XML Element: Unexpected character in property declaration (\"c\" found)"},
      {"<r b=1/>",
       "Invalid XML Element: Unexpected character in property declaration. Expecting \" or ' "
       "but \"1\"  found"},
      {"<?xml version='1.0'><r/>", "Invalid Header: expected \"?\" but found \">\""},
      {"<?xml version='1.0'?x<r/>", "Invalid Header: expected \">\" but found \"x\""},
      {"<?xml version='1.0'", "Invalid Comment: Unexpected end of data"},
      {"<!DOCTYPE r", "Invalid Comment: Unexpected end of data"},
      {"<!-- a -- b --><r/>", "Invalid Comment: \"--\" not allowed inside comments"},
      {"<!-- a", "Invalid Comment: Unexpected end of data"},
      {"<r><!-- a --", "Invalid Comment: Unexpected end of data"},
      {"<r><![CDATA[x]]</r>", "Invalid CDATA: Unexpected end of data"},
      {"<r><![CDATA\n[x]]></r>", "Invalid CDATA: expected \"[\" but found \"\n\""},
      {"<?xml-stylesheet href='s'><r/>", "Invalid Stylesheet: expected \"?\" but found \">\""},
      {"<?xml-stylesheet href='s'", "Invalid Stylesheet: Unexpected end of data"},
  };
  // The input is added to the failure output because several cases expect the same message, which
  // alone would not tell them apart.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.input), c.message) << c.input;
}

// Messages of item parsers started where their item is not.
TEST(PresetXmlReader, ItemMismatchMessages) {
  EXPECT_EQ(ItemError<TPresetXmlElemClassic>("x"),
            "Invalid XML Element: Expected beginning of tag but \"x\" found");
  // The opening is matched byte by byte: "<!-" is accepted, then "x" stands where the second "-"
  // must be. The cases below fail in the same way at their last byte.
  EXPECT_EQ(ItemError<TPresetXmlElemComment>("<!-x"),
            "Invalid Comment: expected \"-\" but found \"x\"");
  EXPECT_EQ(ItemError<TPresetXmlElemCData>("<![CDATX"),
            "Invalid CDATA: expected \"A\" but found \"X\"");
  EXPECT_EQ(ItemError<TPresetXmlElemDocType>("<!DOCTYPX"),
            "Invalid Header: expected \"E\" but found \"X\"");
  EXPECT_EQ(ItemError<TPresetXmlElemHeader>("<?xmX"),
            "Invalid Header: expected \"l\" but found \"X\"");
  // This input agrees with the expected opening as far as it goes, so the error is the end of the
  // data and not a wrong character.
  EXPECT_EQ(ItemError<TPresetXmlElemSheet>("<?xml-style"),
            "Invalid Stylesheet: Unexpected end of data");
}

TEST(PresetXmlReader, DeepNestingIsRefused) {
  std::string deep;
  // The 100000 tags take 300000 bytes, well under kMaxBytes, so the depth limit is the one that
  // stops the load. None of the tags is closed, so the depth error also has to come before the end
  // of the data is reached.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_EQ(LoadError(deep), "Invalid XML Element: elements nested deeper than 256 levels");
  std::string limit;
  // Exactly kMaxDepth nested elements still load; the limit counts the deepest level allowed, not
  // the first one refused.
  for (int i = 0; i < TPresetXml::kMaxDepth; ++i) limit += "<a>";
  for (int i = 0; i < TPresetXml::kMaxDepth; ++i) limit += "</a>";
  EXPECT_EQ(LoadError(limit), "");
}

// A name of megabytes is quoted cut, so that the message stays a line.
TEST(PresetXmlReader, MessagesQuoteAHugeNameCut) {
  // Ten million bytes stay below the 16777216 of kMaxBytes, so the load reaches the name and fails
  // on the tag and not on the size.
  const std::string huge(10'000'000, 'n');
  // A quoted name keeps its first 80 bytes, and "..." marks the cut.
  const std::string cut = std::string(80, 'n') + "...";
  struct Case {
    std::string input;
    std::string message;
  } cases[] = {
      {"<" + huge + "></b>",
       "Invalid XML Element: Erroneous end of tag, expecting </" + cut + "> but </b> found"},
      {"<r></" + huge + ">",
       "Invalid XML Element: Erroneous end of tag, expecting </r> but </" + cut + "> found"},
      {"<r><" + huge + ">", "Invalid XML Element: the preset ends early, inside <" + cut + ">"},
  };
  // The input is not streamed here as in the other tables, since a failure would then print ten
  // million bytes.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.input), c.message);
}

// Items of every kind count, the prolog's too: kMaxItems of them are read, the next one is
// refused, however little text each takes (a few bytes a piece, a few hundred in memory).
TEST(PresetXmlReader, ManyItemsAreRefused) {
  // The counts and the message below are written for this limit, so a change to it stops the build
  // here until they are worked out again.
  static_assert(TPresetXml::kMaxItems == 1'000'000);
  std::string text = "<!--p--><r>";  // the comment is an item, the root is not
  // The five are the element, its attribute b, the text, the comment and the CDATA section. With
  // the prolog comment the count is now 1 + 5 * 199999 = 999996. The text is about 5.8 million
  // bytes, so the size limit is not met first.
  for (int i = 0; i < 199'999; ++i) text += "<a b=''/>t<!----><![CDATA[]]>";  // five items
  text += "<a/><a/><a/><a/>";  // the millionth item is the last of these
  // This element would be item 1000001 and raises the error.
  text += "<a/></r>";
  TPresetXml document;
  try {
    document.LoadFromMemory(text);
    FAIL() << "read";
  } catch (const EPresetXmlError& error) {
    EXPECT_STREQ(error.what(), "The preset has more than 1000000 items");
  }
  // What was read before the error stays: every child but the refused one.
  EXPECT_EQ(document.Root().Items().Count(), 4 * 199'999u + 4);
}

// A byte or name of the file that a message quotes has its NUL bytes written out, so that the
// message is whole: a UTF-16 file's NUL bytes would end it. Other bytes are quoted as they are.
TEST(PresetXmlReader, MessagesWriteOutNulBytes) {
  using namespace std::string_literals;
  // In the expected messages "\\x00" is four visible characters, a backslash and then x00. The
  // line end after the NUL in the second case and the tab in the third are quoted unchanged.
  struct Case {
    std::string input;
    std::string message;
  } cases[] = {
      {"\xFF\xFE<\0?\0x\0m\0l\0 \0v\0"s,
       "Invalid XML Element: Unexpected character in property declaration (\"\\x00\" found)"},
      {"<a\0></b\0\n>"s,
       "Invalid XML Element: Erroneous end of tag, expecting </a\\x00> but </b\\x00\n> found"},
      {"<a/\t", "Invalid XML Element: Expected end of tag but \"\t\" found"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.input), c.message) << c.message;
}

// References are decoded in one pass, so the "&" made from "&amp;" in "&amp;lt;" is not read
// again. Entity names and the x of a hexadecimal number match in either case. A number keeps its
// low 8 bits: 321 = 256 + 65 gives "A". What does not form a usable reference stays as written,
// including "&#0;", numbers that are too large and a missing ";". In "&&#65;&" the first "&" stays
// and decoding goes on at the second.
TEST(PresetXmlReader, Unescaping) {
  struct Case {
    std::string text;
    std::string value;
  } cases[] = {
      {"&amp;lt;", "&lt;"},   {"&#65;", "A"},       {"&#x41;", "A"},
      {"&#X41;", "A"},        {"&#xZZ;", "&#xZZ;"}, {"&AMP;&Lt;&gT;&APOS;&quot;", "&<>'\""},
      {"&#321;", "A"},  // the low 8 bits
      {"&#0;", "&#0;"},       {"&#65", "&#65"},     {"&#x;", "&#x;"},
      {"&#;", "&#;"},         {"&#6a;", "&#6a;"},   {"&#99999999999;", "&#99999999999;"},
      {"a & b &", "a & b &"}, {"&amp", "&amp"},     {"&&#65;&", "&A&"},
      {"x&#xE9;y", "x\xE9y"},
  };
  TPresetXml document;
  for (const Case& c : cases) {
    // DecodeValue changes its argument in place, so it gets a copy and the original stays
    // available for the failure output.
    std::string text = c.text;
    document.DecodeValue(text);
    EXPECT_EQ(text, c.value) << c.text;
  }
}

TEST(PresetXmlReader, ValuesAreUnescapedOnceAndEscapedAgain) {
  TPresetXml document;
  // The attribute decodes to "<&lt;" and the element text to "&lt;". Decoding twice would turn
  // both into bare "<" characters, and writing without escaping "&" would change the value on the
  // next load.
  document.LoadFromMemory("<r a='&lt;&amp;lt;'><v>&amp;lt;</v></r>");
  EXPECT_EQ(document.Root().Items().Find("v")->Value(), "&lt;");
  EXPECT_EQ(document.Root().Properties().Value("a"), "<&lt;");
  // Searching for the root's text leaves open what the writer may put before or after it. The
  // single quotes of the input come back as double quotes, and lines end in CR LF.
  EXPECT_NE(Written(document).find("<r a=\"&lt;&amp;lt;\">\r\n  <v>&amp;lt;</v>\r\n</r>"),
            std::string::npos);
}

// What an element holds after its content is read.
TEST(PresetXmlReader, ContentAndValue) {
  struct Case {
    std::string input;
    std::string value;
    std::size_t children;
  } cases[] = {
      {"<a>  </a>", "  ", 0},
      {"<a></a>", "", 0},
      {"<a/>", "", 0},
      {"<a></A>", "", 0},
      {"<a>x</a>", "x", 0},
      {"<a>\n  hello &amp; bye\n</a>", "\n  hello & bye\n", 0},
      {"<a> <b/> </a>", "", 1},
      {"<a>x<b/>y</a>", "", 3},
      {"<a><!-- c --></a>", "", 1},
      {"<a><![CDATA[<&>]]></a>", "", 1},
      {"<a>\r\n  <b>1</b>\r\n  <c/>\r\n</a>", "", 2},
      {"<p:a></P:A>", "", 0},
  };
  for (const Case& c : cases) {
    TPresetXml document;
    document.LoadFromMemory(c.input);
    EXPECT_EQ(document.Root().Value(), c.value) << c.input;
    EXPECT_EQ(document.Root().Items().Count(), c.children) << c.input;
  }
}

TEST(PresetXmlReader, ItemsOfEveryKind) {
  TPresetXml document;
  // The CDATA section ends at the first "]]>", so of " ]]]]>" the leading " ]]" is content. The
  // attribute a appears twice on purpose for the lookups below.
  document.LoadFromMemory(
      "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<!DOCTYPE r [ <!ELEMENT r ANY> ]>\n"
      "<?xml-stylesheet type=\"text/css\" href=\"s.css\"?>\n"
      "<!-- a --x> b -->\n"
      "<p:r xmlns:p='urn:x' a = \"1\" a='2'>\n"
      "  <![CDATA[ ]]]]><!--c--><e q:k='v'>t</e>\n"
      "</p:r>\n");
  // The counts are asserted before items are fetched by index, so a short list ends the test here
  // instead of reaching an item that does not exist.
  ASSERT_EQ(document.Prolog().Count(), 4u);
  const auto* header = dynamic_cast<TPresetXmlElemHeader*>(document.Prolog().Item(0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->Version, "1.1");
  EXPECT_EQ(header->Encoding, "UTF-8");
  EXPECT_TRUE(header->StandAlone);
  // The declaration's attributes live in its fields and do not appear a second time as properties.
  EXPECT_EQ(header->Properties().Count(), 0u);
  EXPECT_EQ(document.Prolog().Item(1)->Value(), "r [ <!ELEMENT r ANY> ]");
  EXPECT_EQ(document.Prolog().Item(2)->Properties().Value("href"), "s.css");
  EXPECT_EQ(document.Prolog().Item(3)->Value(), " a --x> b ");

  const TPresetXmlElemClassic& root = document.Root();
  EXPECT_EQ(root.Name(), "r");
  EXPECT_EQ(root.NameSpace(), "p");
  // A namespace declaration is kept as an ordinary property whose prefix is "xmlns". Duplicate
  // names are kept too: the lookup by name returns the first a, "1", and the second is reached by
  // its index.
  ASSERT_EQ(root.Properties().Count(), 3u);
  EXPECT_EQ(root.Properties().Item(0)->NameSpace, "xmlns");
  EXPECT_EQ(root.Properties().Item(0)->Name, "p");
  EXPECT_EQ(root.Properties().Value("a"), "1");
  EXPECT_EQ(root.Properties().Item(2)->Value, "2");
  ASSERT_EQ(root.Items().Count(), 3u);
  EXPECT_NE(dynamic_cast<TPresetXmlElemCData*>(root.Items().Item(0)), nullptr);
  EXPECT_EQ(root.Items().Item(0)->Value(), " ]]");
  EXPECT_EQ(root.Items().Item(1)->Value(), "c");
  // Find takes the name without a prefix, and the prefix of an attribute is held apart in
  // NameSpace.
  EXPECT_EQ(root.Items().Find("e")->Value(), "t");
  EXPECT_EQ(root.Items().Find("e")->Properties().Item(0)->NameSpace, "q");

  // Prefixes, attribute order and duplicates survive a save. Layout does not: each item of the
  // root goes on its own line, indented by two spaces, while the text of e stays within its tags.
  EXPECT_EQ(Written(document),
            "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<!DOCTYPE r [ <!ELEMENT r ANY> ]>\r\n"
            "<?xml-stylesheet type=\"text/css\" href=\"s.css\"?>\r\n"
            "<!-- a --x> b -->\r\n"
            "<p:r xmlns:p=\"urn:x\" a=\"1\" a=\"2\">\r\n"
            "  <![CDATA[ ]]]]>\r\n"
            "  <!--c-->\r\n"
            "  <e q:k=\"v\">t</e>\r\n"
            "</p:r>\r\n");
}

// The document type's value goes without the spaces, tabs and line ends around it.
TEST(PresetXmlReader, DocTypeValueIsTrimmed) {
  TPresetXml document;
  // Whitespace inside the value, as in "[ x ]", is kept; only the two ends are trimmed.
  document.LoadFromMemory("<!DOCTYPE\r\n\t r [ x ]\n \r><r/>");
  ASSERT_EQ(document.Prolog().Count(), 1u);
  EXPECT_EQ(document.Prolog().Item(0)->Value(), "r [ x ]");
}

// The declaration's three attributes become fields; only "yes" is stand-alone.
TEST(PresetXmlReader, DeclarationFields) {
  // Attribute names match in any case, so VERSION sets the version, but the value of standalone is
  // compared exactly and "YES" leaves it false. A missing attribute leaves its field empty or
  // false.
  struct Case {
    std::string declaration;
    std::string version, encoding;
    bool standAlone;
  } cases[] = {
      {"<?xml version='1.0' standalone='no'?>", "1.0", "", false},
      {"<?xml encoding=\"latin1\" standalone=\"YES\"?>", "", "latin1", false},
      {"<?xml VERSION='2' standalone='yes' extra='x'?>", "2", "", true},
  };
  for (const Case& c : cases) {
    TPresetXml document;
    document.LoadFromMemory(c.declaration + "<r/>");
    const auto* header = dynamic_cast<TPresetXmlElemHeader*>(document.Prolog().Item(0));
    ASSERT_NE(header, nullptr) << c.declaration;
    EXPECT_EQ(header->Version, c.version) << c.declaration;
    EXPECT_EQ(header->Encoding, c.encoding) << c.declaration;
    EXPECT_EQ(header->StandAlone, c.standAlone) << c.declaration;
    // The unknown attribute extra is dropped and not kept as a property.
    EXPECT_EQ(header->Properties().Count(), 0u) << c.declaration;
  }
}

// Empty or blank input loads as a document with an unnamed root, without an error. Byte order
// marks before the first item are skipped. Reading stops at the end of the root element, so
// neither malformed text nor an unclosed element after it matters.
TEST(PresetXmlReader, PrologAndEnd) {
  struct Case {
    std::string input;
    std::string rootName;
    std::size_t prologItems;
  } cases[] = {
      {"", "", 0},
      {" \r\n\t", "", 0},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?><r/>", "r", 1},
      {"\xFF\xFE<r/>", "r", 0},
      {"<r/>trailing text <<< &", "r", 0},
      {"<r></r><s>", "r", 0},
      {"<r", "", 0},  // the data ends inside the start tag: no name yet
  };
  for (const Case& c : cases) {
    TPresetXml document;
    document.LoadFromMemory(c.input);
    EXPECT_EQ(document.Root().Name(), c.rootName) << c.input;
    EXPECT_EQ(document.Root().Items().Count(), 0u) << c.input;
    EXPECT_EQ(document.Prolog().Count(), c.prologItems) << c.input;
  }
}

// What ordinary XML writers produce: LF line ends, tabs, single quotes, a declaration in
// another encoding, attributes on the root.
TEST(PresetXmlReader, OrdinaryWriterOutput) {
  TPresetXml document;
  document.LoadFromMemory(
      "<?xml version='1.0' encoding='UTF-8'?>\n"
      "<GradientLineFile kind='bar'>\n"
      "\t<settings>\n"
      "\t\t<height>380</height>\n"
      "\t\t<empty />\n"
      "\t</settings>\n"
      "</GradientLineFile>\n");
  const TPresetXmlElem* settings = document.Root().Items().Find("settings");
  // Find returns null when there is no such child, so the pointer is checked before the lookups
  // that go through it.
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Items().Find("height")->IntValue(), 380);
  EXPECT_EQ(settings->Items().Find("empty")->Value(), "");
  EXPECT_EQ(document.Root().Properties().Value("kind"), "bar");
}

// The root's former children and the prolog are gone; completed items stay; the item whose
// parse failed is not in the tree.
TEST(PresetXmlReader, AfterAnErrorTheDocumentHoldsWhatWasRead) {
  TPresetXml document;
  // The first load fills the prolog, the name and the children, so that anything the failing load
  // leaves behind can be told from what it read.
  document.LoadFromMemory("<!--old--><old><x/></old>");
  // This checks the message alone, in a document of its own; the tree of `document` is still the
  // old one.
  EXPECT_EQ(LoadError("<GradientLineFile><settings><height>380</height>"),
            "Invalid XML Element: the preset ends early, inside <settings>");
  // Here <done/> is complete when the data ends, but <settings> is still open. The finished
  // <height> inside it is lost along with it, which leaves one child under the root.
  EXPECT_THROW(document.LoadFromMemory("<!--c--><r a='1'><done/><settings><height>380</height>"),
               EPresetXmlError);
  EXPECT_EQ(document.Prolog().Count(), 1u);
  EXPECT_EQ(document.Prolog().Item(0)->Value(), "c");
  EXPECT_EQ(document.Root().Properties().Value("a"), "1");
  ASSERT_EQ(document.Root().Items().Count(), 1u);
  EXPECT_EQ(document.Root().Items().Item(0)->Name(), "done");
  EXPECT_EQ(document.Root().Name(), "old");  // the start tag was read, the element not
}

// A file larger than the adapter's window, with items and whitespace runs longer than a block,
// reads as the same bytes in memory do.
TEST(PresetXmlReader, FileReadsLikeMemory) {
  // The comment's 70000 bytes exceed the adapter's window of 16 * 4096 = 65536, so its start has
  // left the window before its end is read.
  std::string text = "<?xml version='1.0'?>\n<!--" + std::string(70000, 'c') + "-->\n<root>";
  for (int i = 0; i < 2000; ++i) {
    // The run of 0 to 96 spaces varies the item lengths, so that block boundaries fall at many
    // different places within the items.
    text += "<item n='" + std::to_string(i) + "'>" + std::string(i % 97, ' ') + "v&amp;" +
            std::to_string(i) + "</item>";
    // This happens at i = 0, 500, 1000 and 1500, which gives the four extra children in the count
    // of 2004. A run of 9000 bytes is longer than two blocks of 4096.
    if (i % 500 == 0) text += "<" + std::string(9000, 'n') + "/>" + std::string(9000, ' ');
  }
  text += "</root>";
  const auto fileName = std::filesystem::temp_directory_path() / "hueloom_reader_test.xml";
  { std::ofstream(fileName, std::ios::binary) << text; }
  TPresetXml fromFile, fromMemory;
  fromFile.LoadFromFile(fileName.string());
  fromMemory.LoadFromMemory(text);
  // With the file gone, its name serves below as one that does not exist, next to a device and a
  // folder.
  std::filesystem::remove(fileName);
  EXPECT_EQ(fromFile.Root().Items().Count(), 2004u);
  EXPECT_EQ(Written(fromFile), Written(fromMemory));
  for (const std::string& unreadable :
       {fileName.string(), std::string("/dev/zero"), fileName.parent_path().string()})
    EXPECT_THROW(fromFile.LoadFromFile(unreadable), EFileError) << unreadable;
}

// A file cut short is named in the message.
TEST(PresetXmlReader, AFileThatEndsEarlyIsNamed) {
  const auto fileName = std::filesystem::temp_directory_path() / "hueloom_cut_short.glp";
  { std::ofstream(fileName, std::ios::binary) << "<GradientLineFile><settings><g1s>40"; }
  TPresetXml document;
  try {
    document.LoadFromFile(fileName.string());
    // ADD_FAILURE lets the test go on, so the temporary file is still removed; FAIL would return
    // at once.
    ADD_FAILURE() << "loaded";
  } catch (const EPresetXmlEndOfData& error) {
    // For a file the message says the file and its name where a load from memory says "the
    // preset". Element() gives the bare name of the innermost open element.
    EXPECT_EQ(std::string(error.what()), "Invalid XML Element: the file \"" + fileName.string() +
                                             "\" ends early, inside <g1s>");
    EXPECT_EQ(error.Element(), "g1s");
  }
  std::filesystem::remove(fileName);
}

// The data is three full windows and 17 bytes, 196625 in all, so the window is moved along several
// times and the last block is a short one.
TEST(ReadBuffer, MovesBackBeyondTheWindow) {
  std::string bytes(
      TBufferedStreamAdapter::kBlockSize * TBufferedStreamAdapter::kWindowBlocks * 3 + 17, '\0');
  // The values repeat every 251 bytes, which does not divide the block size, so a block served
  // from the wrong place shows up as wrong bytes. They stop at 250, which leaves 255 free for the
  // search below.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  TMemoryInputStream source(bytes);
  TBufferedStreamAdapter stream(source);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    ASSERT_EQ(stream.Get(), static_cast<unsigned char>(bytes[i])) << i;
  EXPECT_EQ(stream.Get(), -1);
  // These jump back before the window, forward to the last byte, into the middle of a block (4096
  // * 5 + 3 = 20483) and to the very start.
  for (const std::uint64_t position : {std::uint64_t{5}, std::uint64_t{bytes.size() - 1},
                                       std::uint64_t{4096 * 5 + 3}, std::uint64_t{0}}) {
    stream.Seek(position);
    EXPECT_EQ(stream.Position(), position);
    EXPECT_EQ(stream.Get(), static_cast<unsigned char>(bytes[position])) << position;
  }
  stream.Seek(10);
  std::string until;
  // Without a match ReadUntil runs to the end, across many blocks, and still hands over all it
  // passed.
  EXPECT_FALSE(stream.ReadUntil('\xFF', until));  // no byte 255 in the data
  EXPECT_EQ(until, bytes.substr(10));
}

// A preset of more than kMaxBytes bytes is refused before it is read, from a file as from
// memory; one of exactly that size is read (here a root and spaces after it).
TEST(PresetXmlReader, LongPresetsAreRefused) {
  const std::string limit = "The preset has more than 16777216 bytes";
  static_assert(TPresetXml::kMaxBytes == 16 * 1024 * 1024);
  // The process id in the name keeps test runs going on at the same time from writing to each
  // other's file.
  const auto fileName = std::filesystem::temp_directory_path() /
                        ("hueloom_long_" + std::to_string(::getpid()) + ".glp");
  for (const std::uint64_t size : {TPresetXml::kMaxBytes, TPresetXml::kMaxBytes + 1}) {
    std::string bytes = "<r/>";
    bytes.resize(size, ' ');
    const std::string expected = size > TPresetXml::kMaxBytes ? limit : "";
    EXPECT_EQ(LoadError(bytes), expected) << size;
    std::ofstream(fileName, std::ios::binary) << bytes;
    TPresetXml document;
    // This name shows whether a refused load touched the document: it must still be there after
    // the error and be replaced by "r" after a good load.
    document.Root().SetName("before");
    try {
      document.LoadFromFile(fileName.string());
      // If the longer file loads without an error, this fails, as `expected` then holds the limit
      // message.
      EXPECT_EQ(expected, "") << size;
      EXPECT_EQ(document.Root().Name(), "r");
    } catch (const EPresetXmlError& e) {
      EXPECT_EQ(e.what(), expected) << size;
      EXPECT_EQ(document.Root().Name(), "before");  // nothing read
    }
  }
  std::filesystem::remove(fileName);
}
