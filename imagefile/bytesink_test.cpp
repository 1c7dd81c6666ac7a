#include "imagefile/bytesink.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "imagefile/exporttest_util.h"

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
  if (::geteuid() != 0)
    GTEST_SKIP() << "runs as root only: only root may give a file to another user "
                    "(FileSink.ReplacedFileKeepsItsModeForAnyUser checks what a user may keep)";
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

// Saves "new" into `file` through RunAsNonRoot, then opens `folder` again to this user, whatever
// mode the case gave it, so that the folder can be removed. Returns "saved" or the error's text.
std::optional<std::string> SaveNewAsNonRoot(const std::string& file, const std::string& folder) {
  const auto result = RunAsNonRoot([&] {
    TFileSink sink(file);
    sink.Write("new", 3);
    sink.Commit();
    return std::string("saved");
  });
  ::chmod(folder.c_str(), 0700);
  return result;
}

// The folder of a TTempFolder, without the trailing '/'.
std::string FolderName(const TTempFolder& temp) {
  std::string folder = temp.File("");
  folder.pop_back();
  return folder;
}

// Notes a row of a table that this user cannot set up, and why, where the test output shows it.
void ReportSkippedRow(const char* title, const char* reason) {
  std::cout << "[ SKIPPED  ] row \"" << title << "\": " << reason << "\n";
}

// What a user without root's rights meets: a file he may not write is refused as a direct write
// would refuse it, though the folder would let the rename replace it, and nothing changes; a
// file he may write in a folder that allows no new file is written in place, as editors do.
// Another user's file that he may write is written in place too, since a new file would be his
// and could not keep the owner, and keeps its owner and mode; the system takes the
// set-user-ID bit, as from any file written by someone else (these rows need root to set up).
TEST(FileSink, UserWithoutTheRightsLeavesTheFileAsItWas) {
  struct TRightsCase {
    const char* title;
    std::optional<mode_t> fileMode;  // no file when empty
    bool rootsFile;                  // else the saving user's
    mode_t folderMode;
    const char* message;  // "<file>" and "<folder>" stand for the names
    mode_t savedMode;
  } cases[] = {
      {"read-only file", 0444, false, 0777, "Cannot create file \"<file>\": Permission denied",
       0444},
      {"another user's read-only file", 0644, true, 0777,
       "Cannot create file \"<file>\": Permission denied", 0644},
      {"writable file in a closed folder, written in place", 0666, false, 0555, "saved", 0666},
      {"another user's file in a closed folder, written in place", 0666, true, 0555, "saved", 0666},
      {"new file in a closed folder", std::nullopt, false, 0555,
       "Cannot create file \"<file>\": Permission denied", 0},
      {"writable file", 0666, false, 0777, "saved", 0666},
      {"another user's writable file, written in place", 0666, true, 0777, "saved", 0666},
      {"another user's set-user-ID file, written in place", 04766, true, 0777, "saved", 0766},
      {"another user's file in a sticky folder, written in place", 0666, true, 01777, "saved",
       0666},
  };
  const bool root = ::geteuid() == 0;
  const passwd* nobody = ::getpwnam("nobody");
  if (root && nobody == nullptr) GTEST_SKIP() << "root runs this as nobody; there is no nobody";
  for (const TRightsCase& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.rootsFile && !root) {
      ReportSkippedRow(c.title, "only root can set up another user's file");
      continue;
    }
    TTempFolder temp;
    const std::string folder = FolderName(temp);
    const std::string file = temp.File("out.png");
    if (c.fileMode) {
      exporttest::WriteFile(file, "former");
      if (root && !c.rootsFile) {
        ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
      }
      ASSERT_EQ(::chmod(file.c_str(), *c.fileMode), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const auto result = SaveNewAsNonRoot(file, folder);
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
      EXPECT_EQ(StatusOf(file).st_mode & 07777, c.savedMode);
      EXPECT_EQ(StatusOf(file).st_uid, c.rootsFile ? 0
                                       : root      ? nobody->pw_uid
                                                   : ::geteuid())
          << "the owner is kept";
    }
  }
}

// Root keeps root's rights: a read-only file is replaced, as a direct write would replace it.
TEST_F(FileSinkTest, RootReplacesAReadOnlyFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only: only root may write a read-only file";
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

// The mode bits come back after the last write, which clears the set-ID bits of a file written
// by anyone but root. A new file could not keep a group that the user is not in, so such a file
// is written in place and keeps its group and the group's rights; the system takes its
// set-group-ID bit, as it does for any write by someone outside the group. Runs for any user:
// root runs it as nobody.
TEST(FileSink, ReplacedFileKeepsItsModeForAnyUser) {
  struct TModeCase {
    const char* title;
    mode_t fileMode;
    bool foreignGroup;  // the file's group is one the saving user is not in (root's)
    mode_t folderMode;  // 0555: no new file, so the file is written in place
    mode_t savedMode;
  } cases[] = {
      {"plain", 0640, false, 0777, 0640},
      {"set-user-ID", 04755, false, 0777, 04755},
      {"set-group-ID, the user's own group", 02755, false, 0777, 02755},
      {"both set-ID bits, written in place", 06755, false, 0555, 06755},
      {"group the user is not in, written in place", 02775, true, 0777, 0775},
  };
  const bool root = ::geteuid() == 0;
  const passwd* nobody = ::getpwnam("nobody");
  if (root && nobody == nullptr) GTEST_SKIP() << "root runs this as nobody; there is no nobody";
  const uid_t user = root ? nobody->pw_uid : ::geteuid();
  const gid_t userGroup = root ? nobody->pw_gid : ::getegid();
  for (const TModeCase& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.foreignGroup && !root) {
      ReportSkippedRow(c.title, "only root can give a file a group its owner is not in");
      continue;
    }
    TTempFolder temp;
    const std::string folder = FolderName(temp);
    const std::string file = temp.File("tool");
    exporttest::WriteFile(file, "former content");
    ASSERT_EQ(::chown(file.c_str(), user, c.foreignGroup ? 0 : userGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    ASSERT_EQ(StatusOf(file).st_mode & 07777, c.fileMode) << "set-up";
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const auto result = SaveNewAsNonRoot(file, folder);
    ASSERT_TRUE(result) << "cannot run as a user without root's rights";
    EXPECT_EQ(*result, "saved");
    EXPECT_EQ(ReadText(file), "new");
    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_mode & 07777, c.savedMode) << std::oct << (status.st_mode & 07777);
    EXPECT_EQ(status.st_uid, user);
    EXPECT_EQ(status.st_gid, c.foreignGroup ? 0 : userGroup);
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"tool"});
  }
}

// The extended attributes of a file, by name.
std::map<std::string, std::string> AttributesOf(const std::string& file) {
  std::map<std::string, std::string> attributes;
  std::string names(65536, '\0');
  const ssize_t length = ::listxattr(file.c_str(), names.data(), names.size());
  EXPECT_GE(length, 0) << file << ": " << std::strerror(errno);
  for (std::size_t at = 0; length > 0 && at < std::size_t(length);) {
    const std::string name = names.c_str() + at;
    std::string value(65536, '\0');
    const ssize_t size = ::getxattr(file.c_str(), name.c_str(), value.data(), value.size());
    EXPECT_GE(size, 0) << name;
    value.resize(std::size_t(std::max<ssize_t>(size, 0)));
    attributes[name] = value;
    at += name.size() + 1;
  }
  return attributes;
}

// Little-endian numbers, as the system stores ACLs and file capabilities.
void AppendLittleEndian(std::string& bytes, std::uint32_t number, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(number >> (8 * i));
}

// An ACL as the system.posix_acl_* attributes hold it: version 2, then (tag, permissions, id)
// entries in the order of their tags.
std::string AclValue(uid_t namedUser, unsigned namedUserRights) {
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  enum : std::uint16_t { kOwner = 1, kUser = 2, kOwningGroup = 4, kMask = 0x10, kOthers = 0x20 };
  const std::uint32_t entries[][3] = {{kOwner, 6, kNoId},
                                      {kUser, namedUserRights, namedUser},
                                      {kOwningGroup, 4, kNoId},
                                      {kMask, 6, kNoId},
                                      {kOthers, 4, kNoId}};
  std::string value;
  AppendLittleEndian(value, 2, 4);
  for (const auto& [tag, rights, id] : entries) {
    AppendLittleEndian(value, tag, 2);
    AppendLittleEndian(value, rights, 2);
    AppendLittleEndian(value, id, 4);
  }
  return value;
}

// The file capability CAP_NET_BIND_SERVICE, effective (struct vfs_cap_data, revision 2).
std::string CapabilityValue() {
  std::string value;
  for (const std::uint32_t word : {0x02000001u, 1u << 10, 0u, 0u, 0u})
    AppendLittleEndian(value, word, 4);
  return value;
}

// A replaced file keeps every extended attribute, its ACL among them; a new file does not keep
// the ACL that the folder's default ACL gave it when the former file had none. Written in place
// (hard links, another user's file), the file gets back the capability that the write takes.
// Each row runs for this user and, when root runs it, for the user nobody.
TEST(FileSink, ReplacedFileKeepsItsExtendedAttributes) {
  const passwd* nobody = ::getpwnam("nobody");
  const bool root = ::geteuid() == 0;
  if (root && nobody == nullptr) GTEST_SKIP() << "root runs this as nobody too; there is no nobody";
  const uid_t someone = 12345;
  const std::string acl = AclValue(someone, 6);
  struct TAttributeCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool folderDefaultAcl = false;  // set on the folder once the former file is there
    bool hardLinked = false;
    bool rootsFile = false;  // a root's file that the ACL lets nobody write; else the saver's
    bool rootOnly = false;   // only root may set (or keep) such attributes
  } cases[] = {
      {"user attributes", {{"user.origin", "design"}, {"user.empty", ""}}, false, false},
      {"ACL", {{"system.posix_acl_access", acl}}, false, false},
      {"ACL and a user attribute, hard-linked",
       {{"system.posix_acl_access", acl}, {"user.origin", "design"}},
       false,
       true},
      {"no ACL, in a folder with a default ACL", {}, true, false},
      {"ACL, in a folder with another default ACL",
       {{"system.posix_acl_access", acl}},
       true,
       false},
      {"another user's file that an ACL lets the user write",
       {{"system.posix_acl_access", root ? AclValue(nobody->pw_uid, 6) : acl}},
       false,
       false,
       true},
      {"trusted attribute", {{"trusted.origin", "design"}}, false, false, false, true},
      {"file capability", {{"security.capability", CapabilityValue()}}, false, false, false, true},
      {"file capability, hard-linked",
       {{"security.capability", CapabilityValue()}},
       false,
       true,
       false,
       true},
  };
  for (const TAttributeCase& c : cases) {
    for (const bool asNobody : {false, true}) {
      SCOPED_TRACE(std::string(c.title) + (asNobody ? ", saved by nobody" : ""));
      if (asNobody && (!root || c.rootOnly)) continue;
      if (!asNobody && c.rootsFile) continue;  // the same as the plain ACL row
      TTempFolder temp;
      const std::string folder = FolderName(temp);
      const std::string file = temp.File("out.png");
      exporttest::WriteFile(file, "former content");
      bool settable = true;
      for (const auto& [name, value] : c.attributes)
        settable =
            settable && ::setxattr(file.c_str(), name.c_str(), value.data(), value.size(), 0) == 0;
      if (!settable) {
        ReportSkippedRow(c.title, "the test's file system or rights take no such attribute");
        break;
      }
      if (c.folderDefaultAcl) {
        const std::string folderAcl = AclValue(someone + 1, 7);
        ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", folderAcl.data(),
                             folderAcl.size(), 0),
                  0)
            << std::strerror(errno);
      }
      if (asNobody && !c.rootsFile) {
        ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
      }
      if (c.hardLinked) {
        ASSERT_EQ(::link(file.c_str(), temp.File("other.png").c_str()), 0);
      }
      const auto before = AttributesOf(file);
      const struct stat former = StatusOf(file);
      ASSERT_EQ(before.size(), c.attributes.size()) << "set-up";
      if (asNobody) {
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        ASSERT_EQ(SaveNewAsNonRoot(file, folder), "saved");
      } else {
        TFileSink sink(file);
        sink.Write("new", 3);
        sink.Commit();
      }
      EXPECT_EQ(ReadText(file), "new");
      const struct stat saved = StatusOf(file);
      EXPECT_EQ(AttributesOf(file), before);
      EXPECT_EQ(saved.st_mode, former.st_mode) << std::oct << saved.st_mode;
      EXPECT_EQ(saved.st_uid, former.st_uid);
      EXPECT_EQ(saved.st_gid, former.st_gid);
      const bool inPlace = c.hardLinked || c.rootsFile;
      EXPECT_EQ(saved.st_ino == former.st_ino, inPlace) << "written in place: " << inPlace;
    }
  }
}

// Keeps a FIFO open for reading and writing, so that neither end waits for the other, and
// collects on a thread of its own all that is written into it until the last writer closes.
class TFifoReader {
 public:
  explicit TFifoReader(const std::string& name) {
    FKeeper = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    FReader = std::thread([this, name] {
      const int handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      char buffer[65536];
      for (ssize_t got; (got = ::read(handle, buffer, sizeof buffer)) > 0;)
        FRead.append(buffer, got);
      ::close(handle);
    });
  }
  // What the FIFO carried once every writer has closed it.
  std::string Finish() {
    ::close(FKeeper);
    FKeeper = -1;
    FReader.join();
    return FRead;
  }
  ~TFifoReader() {
    if (FKeeper >= 0) Finish();
  }

 private:
  int FKeeper = -1;
  std::thread FReader;
  std::string FRead;
};

// A FIFO, a device or a terminal is written as a shell redirect writes it and stays what it is;
// no temporary file is made beside it, and a link to it stays a link.
TEST(FileSink, SpecialFilesAreWrittenStraightInto) {
  TTempFolder folder;
  const std::string fifo = folder.File("fifo.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const char* name : {"fifo.png", "link.png"}) {
    SCOPED_TRACE(name);
    if (name == std::string("link.png"))
      std::filesystem::create_symlink("fifo.png", folder.File(name));
    TFifoReader reader(fifo);
    {
      TFileSink sink(folder.File(name));
      WritePieces(sink, kPieces);
      sink.Commit();
    }
    EXPECT_TRUE(reader.Finish() == Joined(kPieces)) << "the FIFO carried the bytes";
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  }
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fifo.png", "link.png"}));

  // Root could replace /dev/null itself; a node of the same device in the test's folder shows
  // the same without that risk.
  std::string device = "/dev/null";
  if (::geteuid() == 0) {
    device = folder.File("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
      GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  }
  const std::string link = folder.File("null.png");
  std::filesystem::create_symlink(device, link);
  {
    TFileSink sink(link);
    WritePieces(sink, kPieces);
    sink.Commit();
  }
  EXPECT_TRUE(std::filesystem::is_character_file(device));
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), device);
  EXPECT_EQ(StatusOf(device).st_rdev, ::makedev(1, 3));
  EXPECT_EQ(folder.Names().size(), ::geteuid() == 0 ? 4u : 3u) << "no temporary file";
}

// A rename would give the new content to this name only; the other hard links would keep the
// old one. Such a file is written in place: every name sees the new content, and a full disk
// fails before any byte of the file changes.
TEST_F(FileSinkTest, HardLinkedFileIsWrittenInPlace) {
  const std::string other = folder.File("other.bin");
  exporttest::WriteFile(target, "former content, longer than the new one");
  ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
  const ino_t inode = StatusOf(target).st_ino;
  {
    TFileSink sink(target);
    WritePieces(sink, kPieces);
    EXPECT_EQ(ReadText(target), "former content, longer than the new one")
        << "nothing written before Commit()";
  }
  EXPECT_EQ(ReadText(other), "former content, longer than the new one");
  {
    TFileSink sink(target);
    sink.Write("new", 3);
    sink.Commit();
  }
  EXPECT_EQ(ReadText(other), "new");
  EXPECT_EQ(StatusOf(target).st_ino, inode);
  EXPECT_EQ(StatusOf(target).st_nlink, 2u);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.bin", "out.bin"}));

  const exporttest::TFileSizeLimit limit(64 << 10);
  try {
    TFileSink sink(target);
    WritePieces(sink, kPieces);
    sink.Commit();
    FAIL() << "no error";
  } catch (const EFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot write file \"" + target + "\": File too large");
  }
  EXPECT_EQ(ReadText(other), "new") << "the space is reserved before the first byte is written";
}

// The wait status of the child, killed when it has not ended within ten seconds.
int WaitStatus(pid_t child) {
  int status = 0;
  for (int waited = 0; waited < 1000; ++waited) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return status;
}

// SIGXFSZ only fails a write over the size limit, and programs started from here (a browser)
// get its default back: sent to a shell started after the set-up, it ends the shell.
TEST(RemoveTemporaryFilesOnSignals, ProgramsStartedLaterKeepTheFileSizeSignal) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    RemoveTemporaryFilesOnSignals();
    ::execl("/bin/sh", "sh", "-c", "kill -s XFSZ $$; exit 0", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "wait status " << status;
}

// A child process that saves `content` over the hard-linked `target`, so in place, with the
// signals handled as the programs handle them, then waits for a signal to end it. It has a
// second thread, as a window program has, which a signal sent to the process may reach instead
// of the saving one. It writes 'c' to `report` when it starts to commit, 'd' when done.
pid_t StartSaveInPlace(const std::string& target, const std::string& content, int report) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  for (const int signal : {SIGINT, SIGTERM}) ::signal(signal, SIG_DFL);
  RemoveTemporaryFilesOnSignals();
  std::thread([] {
    for (;;) ::pause();
  }).detach();
  try {
    TFileSink sink(target);
    sink.Write(content.data(), content.size());
    if (::write(report, "c", 1) != 1) ::_exit(3);
    sink.Commit();
  } catch (const EFileError&) {
    ::_exit(4);
  }
  if (::write(report, "d", 1) != 1) ::_exit(3);
  for (;;) ::pause();
}

// Cut short, a write in place would leave the new bytes followed by the former file's tail, or
// the former bytes followed by zeros. Signals sent at many moments of the commit act only once
// the file is whole: each time the file holds the former content or the new one, and the signal
// then ends the program. The moments are spread over the time an uninterrupted commit takes,
// closer together near its start, where the bytes are written (the rest is the sync), and
// alternate between SIGINT and SIGTERM.
TEST_F(FileSinkTest, SignalsDuringASaveInPlaceLeaveTheFormerOrTheNewFile) {
  const std::string other = folder.File("other.bin");
  struct TSizeCase {
    const char* title;
    std::size_t formerSize, newSize;
  } cases[] = {{"shorter new file", 16 << 20, 12 << 20}, {"longer new file", 6 << 20, 16 << 20}};
  constexpr int kMoments = 16;
  using std::chrono::microseconds;
  for (const TSizeCase& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string former = Pattern(c.formerSize, 'o');
    const std::string fresh = Pattern(c.newSize, 'n');
    // Starts a save in place and returns once it commits, with the moment it began to.
    const auto startSave = [&](int report[2], std::chrono::steady_clock::time_point& started) {
      std::filesystem::remove(other);
      exporttest::WriteFile(target, former);
      EXPECT_EQ(::link(target.c_str(), other.c_str()), 0);
      EXPECT_EQ(::pipe(report), 0);
      const pid_t child = StartSaveInPlace(target, fresh, report[1]);
      ::close(report[1]);
      char step = 0;
      EXPECT_EQ(::read(report[0], &step, 1), 1) << "the child did not reach the commit";
      started = std::chrono::steady_clock::now();
      return child;
    };
    int report[2];
    std::chrono::steady_clock::time_point started;
    pid_t child = startSave(report, started);
    ASSERT_GT(child, 0);
    char done = 0;
    EXPECT_EQ(::read(report[0], &done, 1), 1) << "the commit ended";
    const auto commitTime =
        std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - started);
    ::close(report[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(ReadText(target) == fresh) << "an uninterrupted save writes the new content";
    int formerCount = 0, newCount = 0;
    for (int moment = 0; moment < kMoments; ++moment) {
      const double share = double(moment) / kMoments;
      const microseconds delay(std::int64_t(commitTime.count() * share * share));
      const int signal = moment % 2 == 0 ? SIGINT : SIGTERM;
      child = startSave(report, started);
      ASSERT_GT(child, 0);
      std::this_thread::sleep_until(started + delay);
      ::kill(child, signal);
      const int status = WaitStatus(child);
      ::close(report[0]);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
      const std::string content = ReadText(target);
      const bool whole = content == former || content == fresh;
      EXPECT_TRUE(whole) << "signal " << delay.count() << " us into a commit of "
                         << commitTime.count() << " us left " << content.size()
                         << " bytes, neither the former file nor the new one";
      formerCount += content == former;
      newCount += content == fresh;
    }
    std::cout << "[          ] " << c.title << ": " << formerCount << " former, " << newCount
              << " new of " << kMoments << " stopped saves, commit " << commitTime.count()
              << " us\n";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.bin", "out.bin"}));
  }
}

// The kernel's protected links rule, applied to the links the save follows itself: in a sticky
// folder that everyone may write, another user's link is followed only when that user owns the
// folder. The rule holds for every link on the way to the file: the name's last part, a folder
// on the way, and a link met inside another link's target. Needs root to give a link to another
// user.
TEST(FileSink, LinksInSharedStickyFoldersFollowTheProtectedLinksRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "runs as root only: only root may give a link away";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody to own the link";
  enum TLinkPlace {
    kFileLink,      // save as shared/link.png, a link to private/secret
    kFolderLink,    // save as shared/dir/secret, shared/dir a link to private
    kThroughALink,  // save as way/secret, way a link (of the saving user) to shared/dir
  };
  struct TStickyCase {
    const char* title;
    mode_t folderMode;
    bool folderIsNobodys;
    bool linkIsNobodys;
    TLinkPlace place;
    bool followed;
  } cases[] = {
      {"another user's link in a shared sticky folder", 01777, false, true, kFileLink, false},
      {"the saving user's own link", 01777, false, false, kFileLink, true},
      {"the link of the folder's owner", 01777, true, true, kFileLink, true},
      {"sticky folder that not everyone may write", 01770, false, true, kFileLink, true},
      {"shared folder without the sticky bit", 0777, false, true, kFileLink, true},
      {"another user's folder link", 01777, false, true, kFolderLink, false},
      {"the saving user's own folder link", 01777, false, false, kFolderLink, true},
      {"the folder link of the folder's owner", 01777, true, true, kFolderLink, true},
      {"another user's folder link reached through a link", 01777, false, true, kThroughALink,
       false},
      {"own folder link reached through a link", 01777, false, false, kThroughALink, true},
  };
  for (const TStickyCase& c : cases) {
    SCOPED_TRACE(c.title);
    TTempFolder folder;
    const std::string shared = folder.File("shared");
    const std::string secret = folder.File("private/secret");
    std::filesystem::create_directory(folder.File("private"));
    exporttest::WriteFile(secret, "former");
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.folderIsNobodys ? nobody->pw_uid : 0, 0), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::string link =
        c.place == kFileLink ? folder.File("shared/link.png") : folder.File("shared/dir");
    std::filesystem::create_symlink(c.place == kFileLink ? secret : folder.File("private"), link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkIsNobodys ? nobody->pw_uid : 0, 0), 0);
    std::vector<std::string> names = {"private", "shared"};
    std::string saveAs = c.place == kFileLink ? link : folder.File("shared/dir/secret");
    if (c.place == kThroughALink) {
      std::filesystem::create_symlink("shared/dir", folder.File("way"));
      saveAs = folder.File("way/secret");
      names.push_back("way");
    }
    std::string outcome = "saved";
    try {
      TFileSink sink(saveAs);
      sink.Write("new", 3);
      sink.Commit();
    } catch (const EFileError& error) {
      outcome = error.what();
    }
    EXPECT_EQ(outcome,
              c.followed ? "saved" : "Cannot create file \"" + saveAs + "\": Permission denied");
    EXPECT_EQ(ReadText(secret), c.followed ? "new" : "former");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(folder.Names(), names);
    EXPECT_EQ(std::filesystem::directory_iterator(folder.File("private"))->path(), secret)
        << "nothing but the file in its folder";
  }
}

// Every signal whose default action ends the program (signal(7)) but SIGXFSZ, which is ignored
// so that a file over the size limit fails with an error instead.
const std::vector<int> kCleanedSignals = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,  SIGBUS,       SIGFPE,
    SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,  SIGSTKFLT,    SIGXCPU,
    SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};

// A child process that stands for a program stopped half-way through a large save: it has
// written its temporary file and waits. The signal `ignored` is ignored from its start, as
// nohup ignores SIGHUP. Returns -1 when the child did not get that far.
pid_t StartStuckSave(const std::string& target, int ignored) {
  int channel[2];
  if (::pipe(channel) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const rlimit noCoreFile{0, 0};  // SIGQUIT and SIGXCPU would leave one
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
    for (const int signal : kCleanedSignals)
      ::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
    RemoveTemporaryFilesOnSignals();
    TFileSink sink(target);
    WritePieces(sink, kPieces);
    const bool told = ::write(channel[1], "w", 1) == 1;
    while (told) ::pause();
    ::_exit(3);
  }
  ::close(channel[1]);
  char written = 0;
  const bool midSave = child > 0 && ::read(channel[0], &written, 1) == 1;
  ::close(channel[0]);
  if (midSave || child < 0) return midSave ? child : -1;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}

// A save ended by a signal removes its temporary file, then the process ends as that signal
// ends it. A signal ignored from the start stays ignored.
TEST_F(FileSinkTest, SignalDuringASaveRemovesTheTemporaryFile) {
  exporttest::WriteFile(target, "former");
  struct TSignalCase {
    int signal;
    bool ignoredFromTheStart;  // then SIGTERM ends the save
  };
  std::vector<TSignalCase> cases;
  for (const int signal : kCleanedSignals) cases.push_back({signal, false});
  cases.push_back({SIGHUP, true});
  for (const TSignalCase& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignoredFromTheStart ? ", ignored" : ""));
    const pid_t child = StartStuckSave(target, c.ignoredFromTheStart ? c.signal : 0);
    ASSERT_GT(child, 0) << "the child did not reach the middle of the save";
    EXPECT_EQ(folder.Names().size(), 2u) << "the temporary file is there mid-save";
    ::kill(child, c.signal);
    int ending = c.signal;
    if (c.ignoredFromTheStart) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "still saving";
      EXPECT_EQ(folder.Names().size(), 2u) << "the temporary file is still there";
      ::kill(child, ending = SIGTERM);
    }
    const int status = WaitStatus(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending) << "wait status " << status;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
    EXPECT_EQ(ReadText(target), "former");
  }
}

}  // namespace
