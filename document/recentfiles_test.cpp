/*
 * Checks RecentEntryNames against one table of path lists: a name that occurs once stays bare, and
 * names that are alike get in brackets the shortest end of their folder that tells them apart.
 */
#include "document/recentfiles.h"

#include <gtest/gtest.h>

// Each row: the listed files, newest first, and the names the menu shows for them.
TEST(RecentFilesTest, SameNamesShowTheEndOfTheirFolder) {
  struct Case {
    const char* what;
    QStringList files;
    QStringList names;
  };
  // The folder's length is chosen per file, not per group: among /s/a, /s/b and /t/a, "b" is
  // unique after one part, while both "a" folders need two.
  const Case cases[] = {
      {"all different", {"/s/site-a/a.glp", "/s/site-a/b.glp"}, {"a.glp", "b.glp"}},
      {"two alike",
       {"/home/ann/site-a/blue.glp", "/home/ann/site-b/blue.glp", "/home/ann/red.glp"},
       {"blue.glp (site-a)", "blue.glp (site-b)", "red.glp"}},
      {"parents alike", {"/a/x/p.glp", "/b/x/p.glp"}, {"p.glp (a/x)", "p.glp (b/x)"}},
      {"three alike",
       {"/s/a/p.glp", "/s/b/p.glp", "/t/a/p.glp"},
       {"p.glp (s/a)", "p.glp (b)", "p.glp (t/a)"}},
      {"three in one folder's subfolders",
       {"/w/one/p.glp", "/w/two/p.glp", "/w/three/p.glp"},
       {"p.glp (one)", "p.glp (two)", "p.glp (three)"}},
      {"case differs", {"/a/P.glp", "/b/p.glp"}, {"P.glp", "p.glp"}},
      {"folder inside the other", {"/x/p.glp", "/a/x/p.glp"}, {"p.glp (/x)", "p.glp (a/x)"}},
      {"root folder", {"/p.glp", "/a/p.glp"}, {"p.glp (/)", "p.glp (a)"}},
      {"alike among others",
       {"/a/q.glp", "/m/x/p.glp", "/b/q.glp", "/n/x/p.glp"},
       {"q.glp (a)", "p.glp (m/x)", "q.glp (b)", "p.glp (n/x)"}},
  };
  // Joining the lists makes a missing, extra or reordered name fail too.
  for (const Case& c : cases)
    EXPECT_EQ(RecentEntryNames(c.files).join(" | ").toStdString(),
              c.names.join(" | ").toStdString())
        << c.what;
}
