#include "gradient/bytesink.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gradient/exporttest_util.h"

namespace {

using exporttest::ReadText;
using exporttest::TTempFolder;

// Bytes that differ from position to position, so that a lost or repeated piece shows.
std::string Pattern(std::size_t size, char seed) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + i * 7 + i / 251);
  return text;
}

void WritePieces(TByteSink& sink, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) sink.Write(piece.data(), piece.size());
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  return all;
}

// Small pieces around a piece larger than the file buffer, and one that fills it to the brim.
const std::vector<std::string> kPieces = {Pattern(10, 'a'),      "",
                                          Pattern(3 << 20, 'b'), Pattern(1, 'c'),
                                          Pattern(1 << 20, 'd'), Pattern((1 << 20) - 1, 'e'),
                                          Pattern(5, 'f')};

TEST(MemorySink, CollectsEveryPieceInOrder) {
  TMemorySink sink;
  WritePieces(sink, kPieces);
  EXPECT_EQ(sink.Text(), Joined(kPieces));
  EXPECT_EQ(sink.TakeData().size(), Joined(kPieces).size());
  EXPECT_TRUE(sink.Data().empty());
}

// Sets the umask while it lives.
class TUmask {
 public:
  explicit TUmask(mode_t mask) : FOld(::umask(mask)) {}
  ~TUmask() { ::umask(FOld); }

 private:
  mode_t FOld;
};

class FileSinkTest : public testing::Test {
 protected:
  TTempFolder folder;
  const std::string target = folder.File("out.bin");
};

TEST_F(FileSinkTest, CommitPutsEveryPieceInTheFile) {
  TFileSink sink(target);
  WritePieces(sink, kPieces);
  EXPECT_EQ(folder.Names().size(), 1u) << "only the temporary file before Commit()";
  EXPECT_FALSE(std::filesystem::exists(target));
  sink.Commit();
  EXPECT_EQ(ReadText(target), Joined(kPieces));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
}

TEST_F(FileSinkTest, CommitReplacesAFormerFile) {
  exporttest::WriteFile(target, "former content that is longer than the new one");
  TFileSink sink(target);
  sink.Write("new", 3);
  sink.Commit();
  EXPECT_EQ(ReadText(target), "new");
}

TEST_F(FileSinkTest, WithoutCommitTheFormerFileStaysAndNothingIsLeft) {
  exporttest::WriteFile(target, "former");
  {
    TFileSink sink(target);
    WritePieces(sink, kPieces);
  }
  EXPECT_EQ(ReadText(target), "former");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
}

TEST_F(FileSinkTest, NewFileFollowsTheUmaskAndAReplacedFileKeepsItsMode) {
  const TUmask umask(022);
  {
    TFileSink sink(target);
    sink.Commit();
  }
  struct stat status;
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);

  ::chmod(target.c_str(), 0600);
  {
    TFileSink sink(target);
    sink.Commit();
  }
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

struct stat StatusOf(const std::string& name) {
  struct stat status {};
  EXPECT_EQ(::stat(name.c_str(), &status), 0) << name;
  return status;
}

// Root may give a file away; the owner, the group and every mode bit come back. The set-ID bit
// shows that the mode is set after the owner, whose change would clear it.
TEST_F(FileSinkTest, ReplacedFileKeepsItsOwnerAndGroupWhenRootSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  const group* nogroup = ::getgrnam("nogroup");
  if (nobody == nullptr || nogroup == nullptr) GTEST_SKIP() << "no user nobody, group nogroup";
  exporttest::WriteFile(target, "former");
  ASSERT_EQ(::chown(target.c_str(), nobody->pw_uid, nogroup->gr_gid), 0);
  ASSERT_EQ(::chmod(target.c_str(), 04750), 0);
  {
    TFileSink sink(target);
    sink.Commit();
  }
  const struct stat status = StatusOf(target);
  EXPECT_EQ(status.st_uid, nobody->pw_uid);
  EXPECT_EQ(status.st_gid, nogroup->gr_gid);
  EXPECT_EQ(status.st_mode & 07777, 04750u);
}

// A link keeps being a link: the file at the end of its chain is replaced, or created when the
// chain ends nowhere, and the temporary file is made beside that file.
TEST(FileSink, SymbolicLinksAreFollowedAndKept) {
  struct TLink {
    const char* name;
    const char* target;  // "<folder>/" stands for the test's folder
  };
  struct TLinkCase {
    const char* title;
    std::vector<TLink> links;
    const char* saveAs;
    const char* written;
  } cases[] = {
      {"link beside its file", {{"link.png", "real.png"}}, "link.png", "real.png"},
      {"dangling link", {{"link.png", "new.png"}}, "link.png", "new.png"},
      {"chain of links", {{"a.png", "b.png"}, {"b.png", "real.png"}}, "a.png", "real.png"},
      {"relative to the link's folder",
       {{"sub/link.png", "../real.png"}},
       "sub/link.png",
       "real.png"},
      {"absolute, into another folder",
       {{"link.png", "<folder>/sub/real.png"}},
       "link.png",
       "sub/real.png"},
      {"link to a dangling link",
       {{"a.png", "sub/b.png"}, {"sub/b.png", "new.png"}},
       "a.png",
       "sub/new.png"},
  };
  for (const TLinkCase& c : cases) {
    SCOPED_TRACE(c.title);
    TTempFolder folder;
    std::filesystem::create_directory(folder.File("sub"));
    exporttest::WriteFile(folder.File("real.png"), "former");
    exporttest::WriteFile(folder.File("sub/real.png"), "former");
    const auto linkTarget = [&](const TLink& link) {
      const std::string target = link.target;
      return target.starts_with("<folder>/") ? folder.File(target.substr(9)) : target;
    };
    for (const TLink& link : c.links)
      std::filesystem::create_symlink(linkTarget(link), folder.File(link.name));
    const std::string written = folder.File(c.written);
    const std::string writtenFolder = std::filesystem::path(written).parent_path().string();
    const auto entries = [&] {
      const std::filesystem::directory_iterator all(writtenFolder);
      return std::distance(begin(all), end(all));
    };
    const auto before = entries();
    {
      TFileSink sink(folder.File(c.saveAs));
      sink.Write("new", 3);
      EXPECT_EQ(entries(), before + 1) << "the temporary file is beside " << c.written;
      sink.Commit();
    }
    EXPECT_EQ(ReadText(written), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(written));
    for (const TLink& link : c.links)
      EXPECT_EQ(std::filesystem::read_symlink(folder.File(link.name)).string(), linkTarget(link))
          << link.name;
    for (const char* other : {"real.png", "sub/real.png"}) {
      if (folder.File(other) == written) continue;
      EXPECT_EQ(ReadText(folder.File(other)), "former") << other;
    }
  }
}

TEST_F(FileSinkTest, LinkLoopIsNamedInTheError) {
  std::filesystem::create_symlink("out.bin", target);
  try {
    TFileSink sink(target);
    FAIL() << "no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + target + "\": Too many levels of symbolic links");
  }
  EXPECT_TRUE(std::filesystem::is_symlink(target));
}

// Runs `save` as a user without root's rights: this process when it is not root, else a child
// that becomes the user nobody. Returns what `save` returned, or the message of its error.
std::optional<std::string> RunAsNonRoot(const std::function<std::string()>& save) {
  const auto run = [&]() -> std::string {
    try {
      return save();
    } catch (const std::exception& error) {
      return error.what();
    }
  };
  if (::geteuid() != 0) return run();
  const passwd* nobody = ::getpwnam("nobody");
  int channel[2];
  if (nobody == nullptr || ::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0)
      ::_exit(2);
    const std::string result = run();
    const bool sent =
        ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(sent ? 0 : 3);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

// What a user without root's rights meets: a file he may not write is refused as a direct write
// would refuse it, though the folder would let the rename replace it; a folder that allows no
// new file refuses the save even of a file he may write, naming the folder. Nothing changes.
TEST(FileSink, UserWithoutTheRightsLeavesTheFileAsItWas) {
  struct TRightsCase {
    const char* title;
    std::optional<mode_t> fileMode;  // no file when empty
    mode_t folderMode;
    const char* message;  // "<file>" and "<folder>" stand for the names
  } cases[] = {
      {"read-only file", 0444, 0777, "Cannot create file \"<file>\": Permission denied"},
      {"writable file in a closed folder", 0666, 0555,
       "Cannot create a temporary file in the folder \"<folder>\" to replace \"<file>\": "
       "Permission denied"},
      {"new file in a closed folder", std::nullopt, 0555,
       "Cannot create file \"<file>\": Permission denied"},
      {"writable file", 0666, 0777, "saved"},
  };
  for (const TRightsCase& c : cases) {
    SCOPED_TRACE(c.title);
    TTempFolder temp;
    std::string folder = temp.File("");
    folder.pop_back();  // the trailing '/'
    const std::string file = temp.File("out.png");
    if (c.fileMode) {
      exporttest::WriteFile(file, "former");
      ASSERT_EQ(::chmod(file.c_str(), *c.fileMode), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const auto result = RunAsNonRoot([&] {
      TFileSink sink(file);
      sink.Write("new", 3);
      sink.Commit();
      return std::string("saved");
    });
    ::chmod(folder.c_str(), 0700);
    if (!result) GTEST_SKIP() << "cannot run as a user without root's rights";
    std::string message = c.message;
    for (const auto& [name, value] : {std::pair{"<file>", file}, std::pair{"<folder>", folder}})
      if (const auto at = message.find(name); at != std::string::npos)
        message.replace(at, std::string(name).size(), value);
    EXPECT_EQ(*result, message);
    const bool saved = message == "saved";
    EXPECT_EQ(temp.Names(), c.fileMode || saved ? std::vector<std::string>{"out.png"}
                                                : std::vector<std::string>{});
    if (c.fileMode) {
      EXPECT_EQ(ReadText(file), saved ? "new" : "former");
      EXPECT_EQ(StatusOf(file).st_mode & 07777, *c.fileMode);
    }
  }
}

// Root keeps root's rights: a read-only file is replaced, as a direct write would replace it.
TEST_F(FileSinkTest, RootReplacesAReadOnlyFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root";
  exporttest::WriteFile(target, "former");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  {
    TFileSink sink(target);
    sink.Write("new", 3);
    sink.Commit();
  }
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_EQ(StatusOf(target).st_mode & 07777, 0444u);
}

TEST_F(FileSinkTest, MissingFolderIsNamedInTheError) {
  const std::string name = folder.File("missing/out.bin");
  try {
    TFileSink sink(name);
    FAIL() << "no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + name + "\": No such file or directory");
  }
}

TEST_F(FileSinkTest, FailedWriteLeavesTheFormerFileAndNoTemporaryFile) {
  exporttest::WriteFile(target, "former");
  const exporttest::TFileSizeLimit limit(64 << 10);
  try {
    TFileSink sink(target);
    WritePieces(sink, kPieces);
    sink.Commit();
    FAIL() << "no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot write file \"" + target + "\": File too large");
  }
  EXPECT_EQ(ReadText(target), "former");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
}

// The last buffered bytes are written by Commit(), so its failure must clean up as well.
TEST_F(FileSinkTest, FailedCommitLeavesNoTemporaryFile) {
  const exporttest::TFileSizeLimit limit(4);
  TFileSink sink(target);
  sink.Write("too long", 8);
  EXPECT_THROW(sink.Commit(), EFileError);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(FileSinkTest, FolderInTheTargetsPlaceIsNamedInTheError) {
  std::filesystem::create_directory(target);
  try {
    TFileSink sink(target);
    sink.Commit();
    FAIL() << "no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + target + "\": Is a directory");
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
}

TEST(FileSink, NameWithoutFolderIsWrittenInTheCurrentFolder) {
  TTempFolder folder;
  const auto oldPath = std::filesystem::current_path();
  std::filesystem::current_path(folder.File(""));
  {
    TFileSink sink("plain.txt");
    sink.Write("x", 1);
    sink.Commit();
  }
  std::filesystem::current_path(oldPath);
  EXPECT_EQ(ReadText(folder.File("plain.txt")), "x");
}

}  // namespace
