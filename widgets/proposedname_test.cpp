/*
 * Checks the naming rules in tables of cases, then plays one dialog through several opens and
 * saves. The tables cover the order of precedence and the reading of filter entries; the last test
 * covers how a chosen name is kept and forgotten.
 */
#include "widgets/proposedname.h"

#include <gtest/gtest.h>

#include "widgets/uiseam.h"

TEST(ProposedNameTest, ChosenNameThenPresetNameThenNothing) {
  struct Case {
    const char* presetFile;
    const char* chosenSincePreset;
    const char* extension;
    const char* proposed;
  };
  // The preset's suffix goes in any letter case, and only the last one: "my.site.glp" keeps
  // "my.site". A chosen name comes back whole, with its folder.
  const Case cases[] = {
      {"", "", ".png", ""},                                    // nothing opened, nothing chosen
      {"", "/home/ann/old.bmp", ".png", "/home/ann/old.bmp"},  // as before any preset
      {"/home/ann/header.glp", "", ".png", "header.png"},
      {"/home/ann/header.glp", "", ".html", "header.html"},
      {"/home/ann/header.glp", "", ".glp", "header.glp"},
      {"/home/ann/Site.GLP", "", ".css", "Site.css"},
      {"/home/ann/my.site.glp", "", ".png", "my.site.png"},
      {"/home/ann/.glp", "", ".png", "bar.png"},  // nothing left of the name
      {"/home/ann/header.glp", "", "", "header"},
      {"/home/ann/header.glp", "/home/ann/banner.png", ".png", "/home/ann/banner.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProposedFileName(c.presetFile, c.chosenSincePreset, c.extension).toStdString(),
              c.proposed)
        << c.presetFile << " | " << c.chosenSincePreset << " | " << c.extension;
}

TEST(ProposedNameTest, ExtensionOfTheFilterEntry) {
  // Five entries make ten parts, so index 6 asks for part 11 and gets nothing. Entries 4 and 5
  // exist but name no single extension.
  const QString pictures = "PNG (*.png)|*.png|Bitmaps|*.bmp|JPEG|*.jpg;*.jpeg|All|*.*|Any|*";
  struct Case {
    QString filter;
    int index;
    const char* extension;
  };
  // "Broken|" has an empty pattern part, and an empty filter splits into one part only, so both
  // end without an extension.
  const Case cases[] = {
      {pictures, 1, ".png"}, {pictures, 2, ".bmp"},
      {pictures, 3, ".jpg"}, {pictures, 4, ""},
      {pictures, 5, ""},     {pictures, 6, ""},
      {pictures, 0, ""},     {"Design Tokens|*.tokens.json", 1, ".tokens.json"},
      {"Broken|", 1, ""},    {"", 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterExtension(c.filter, c.index).toStdString(), c.extension)
        << c.filter.toStdString() << " #" << c.index;
}

// The rule over several uses of one dialog: after an open or a save the preset's name, in
// between the name chosen last.
TEST(ProposedNameTest, ANewPresetNameWinsOverTheNameChosenBefore) {
  TFileDialogRequest dialog;
  dialog.filter = "PNG|*.png|JPEG|*.jpg";
  // ProposingName works on a copy, so a proposal does not count as a chosen name. Only the
  // assignments to `dialog.fileName` below stand for a choice.
  EXPECT_EQ(ProposingName(dialog, "").fileName, QString());
  dialog.fileName = "/home/ann/first.png";  // chosen before any preset
  EXPECT_EQ(ProposingName(dialog, "").fileName, "/home/ann/first.png");
  ForgetChosenNames({&dialog});  // header.glp opened
  // The filter index is still its default here, which must select the first entry for ".png" to
  // come out.
  EXPECT_EQ(ProposingName(dialog, "/p/header.glp").fileName, "header.png");
  // The second entry's pattern changes the proposed extension, as no name has been chosen since
  // the preset.
  dialog.filterIndex = 2;
  EXPECT_EQ(ProposingName(dialog, "/p/header.glp").fileName, "header.jpg");
  dialog.fileName = "/home/ann/banner.jpg";  // chosen since header.glp
  EXPECT_EQ(ProposingName(dialog, "/p/header.glp").fileName, "/home/ann/banner.jpg");
  ForgetChosenNames({&dialog});  // footer.glp opened
  // The filter index outlives the forgotten name, so the new preset is proposed as a JPEG.
  EXPECT_EQ(ProposingName(dialog, "/p/footer.glp").fileName, "footer.jpg");
}
