/*
 * Compares the messages with their literal texts, in three tables: file sizes at the rounding
 * limits, the messages for saves, opens and copies, and the property named after a paste. The
 * paste test parses its text first and hands both the text and the model on, as
 * PastedGradientMessage needs them to belong together.
 */
#include "document/statusmessages.h"

#include <gtest/gtest.h>

#include "cssgradient/gradientreader.h"
#include "presets/gradientstate.h"

// Each row's text worked out by hand: 1 KB = 1024 B, one decimal rounded half up.
TEST(StatusMessagesTest, FileSizesInBytesKilobytesAndMegabytes) {
  struct Case {
    qint64 bytes;
    const char* text;
  };
  // The neighbours show where a tenth flips: (1075 * 10 + 512) / 1024 is 10 in whole numbers, and
  // 1076 makes it 11.
  const Case cases[] = {
      {0, "0 B"},
      {1, "1 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1075, "1.0 KB"},  // 1.0498 KB
      {1076, "1.1 KB"},  // 1.0508 KB
      {2150, "2.1 KB"},
      {10 * 1024 - 52, "9.9 KB"},  // 9.9492 KB
      {10 * 1024 - 51, "10.0 KB"},
      {1048524, "1023.9 KB"},  // 1023.949 KB
      {1048525, "1.0 MB"},     // 1023.950 KB would read "1024.0 KB"
      {1048576, "1.0 MB"},
      {1572864, "1.5 MB"},
      {1625292, "1.5 MB"},  // 1.549999 MB
      {1625293, "1.6 MB"},
      {qint64(5000) * 1048576, "5000.0 MB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSizeText(c.bytes).toStdString(), c.text) << c.bytes;
}

TEST(StatusMessagesTest, SaysWhatWasSavedOpenedOrCopied) {
  struct Case {
    QString message;
    const char* text;
  };
  // The paths check that the folder goes while spaces and a colon in the file's own name stay.
  const Case cases[] = {
      {SavedMessage("/home/ann/site/header.png", {800, 60}, 2150),
       "Saved header.png: 800 \u00D7 60, 2.1 KB"},
      {SavedMessage("header.svg", {1, 4000}, 900), "Saved header.svg: 1 \u00D7 4000, 900 B"},
      {SavedMessage("/home/ann/my site/a: b.html", {30, 20}, 1048576),
       "Saved a: b.html: 30 \u00D7 20, 1.0 MB"},
      {OpenedMessage("/home/ann/site/header.glp"), "Opened header.glp"},
      {CopiedImageMessage({800, 60}), "Copied the bar image: 800 \u00D7 60"},
      {CopiedCodeMessage(), "Copied the selected code"},
      {CopiedPanelTextMessage("CSS code", 2150), "Copied the CSS code: 2.1 KB"},
      {SaveCancelledMessage(), "Save cancelled"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.message.toStdString(), c.text);
}

// The declaration named is the one the reader takes: brackets and quotes hide the ";", "{" and
// ":" inside them, and a background without a gradient is passed over.
TEST(StatusMessagesTest, APasteNamesTheDeclarationItsGradientCameFrom) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The first row has no colon, so no property is named. In the second, the quoted text must not
  // split the declaration. In the third, "a " and the plain colour are skipped, and the upper-case
  // name comes out in lower case.
  const Case cases[] = {
      {"linear-gradient(red, blue)", "Pasted linear-gradient(#F00, #00F)"},
      {"background-image: url(\"a;b{c:d}.png\"), linear-gradient(red, blue);",
       "Pasted linear-gradient(#F00, #00F) from background-image"},
      {"a { background: #fff; BACKGROUND: radial-gradient(red, blue) }",
       "Pasted radial-gradient(#F00, #00F) from background"},
  };
  for (const Case& c : cases) {
    const TCssGradient gradient = ReadCssGradient(c.text, kPageGradientText);
    EXPECT_EQ(PastedGradientMessage(c.text, gradient).toStdString(), c.message) << c.text;
  }
}
