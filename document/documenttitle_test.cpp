/*
 * Checks the caption against a table of file names with and without unsaved changes. A folder
 * never shows, even one with a space in its name, and a name that itself holds " - " is kept as it
 * is.
 */
#include "document/documenttitle.h"

#include <gtest/gtest.h>

TEST(DocumentTitleTest, NamesTheDocumentAndMarksUnsavedChanges) {
  struct Case {
    const char* fileName;
    bool unsaved;
    const char* title;
  };
  const Case cases[] = {
      {"", false, "Untitled - CSS3 Gradients"},
      {"", true, "Untitled* - CSS3 Gradients"},
      {"/home/ann/presets/header.glp", false, "header.glp - CSS3 Gradients"},
      {"/home/ann/presets/header.glp", true, "header.glp* - CSS3 Gradients"},
      {"header.glp", false, "header.glp - CSS3 Gradients"},
      {"/home/ann/my presets/a - b.glp", true, "a - b.glp* - CSS3 Gradients"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DocumentTitle(c.fileName, c.unsaved, "CSS3 Gradients").toStdString(), c.title)
        << c.fileName << (c.unsaved ? " unsaved" : "");
}
