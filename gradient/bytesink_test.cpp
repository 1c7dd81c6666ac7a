#include "gradient/bytesink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
