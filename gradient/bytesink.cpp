#include "gradient/bytesink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

namespace {

// Large enough that a 100 MB image is written in few system calls.
constexpr std::size_t kFileBufferSize = std::size_t{1} << 20;

std::string FolderOf(const std::string& fileName) {
  std::string folder = std::filesystem::path(fileName).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A name that no other writer picks: a random part, retried by the caller if it exists.
std::string RandomTempName(const std::string& folder) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char name[40];
  std::snprintf(name, sizeof name, "/.hueloom-%016llx.tmp",
                static_cast<unsigned long long>(random()));
  return folder + name;
}

// Linux gives up after 40 links in a row (ELOOP); so do we.
constexpr int kMaxLinksFollowed = 40;

// The file a name stands for: the name itself, or what its chain of symbolic links ends at,
// which need not exist yet. Relative links are read from the folder of the link.
std::string FollowLinks(std::string name) {
  for (int followed = 0;; ++followed) {
    struct stat status;
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    if (followed == kMaxLinksFollowed) throw std::system_error(ELOOP, std::generic_category());
    std::string target(std::size_t(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
    if (length < 0) throw std::system_error(errno, std::generic_category());
    target.resize(std::size_t(length));
    name = target.starts_with('/') ? target : FolderOf(name) + "/" + target;
  }
}

// The status of the regular file that will be replaced, if there is one.
std::optional<struct stat> FormerFile(const std::string& fileName) {
  struct stat status;
  if (::stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status;
}

// Gives the new file the former file's owner, group and permissions. A user who may not give
// the owner (only root may) still gives the group when he belongs to it; otherwise the file
// belongs to him and his group. The permissions come last: a change of owner clears the
// set-user-ID and set-group-ID bits.
void KeepOwnerAndMode(int file, const struct stat& former) {
  if (::fchown(file, former.st_uid, former.st_gid) != 0 &&
      ::fchown(file, static_cast<uid_t>(-1), former.st_gid) != 0) {
    // The file keeps this user's group.
  }
  ::fchmod(file, former.st_mode & 07777);
}

// Makes the rename itself durable; a failure here loses nothing that was written.
void SyncFolder(const std::string& folder) {
  int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

void TMemorySink::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  FData.insert(FData.end(), bytes, bytes + size);
}

std::string_view TMemorySink::Text() const {
  return {reinterpret_cast<const char*>(FData.data()), FData.size()};
}

std::vector<std::uint8_t> TMemorySink::TakeData() {
  std::vector<std::uint8_t> data;
  data.swap(FData);
  return data;
}

TFileSink::TFileSink(std::string fileName)
    : FFileName(std::move(fileName)), FBuffer(new std::uint8_t[kFileBufferSize]) {
  try {
    FTarget = FollowLinks(FFileName);
  } catch (const std::system_error& error) {
    Fail("Cannot create", error.code().value());
  }
  const auto former = FormerFile(FTarget);
  // The rename below needs only the folder's permission; without this check it would replace a
  // file that the user may not write. Root may write any file, as with a direct write.
  if (former && ::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
    Fail("Cannot create", errno);
  CreateTempFile(former.has_value());
  if (former) KeepOwnerAndMode(FFile, *former);
}

// A new file beside the target, with a name no other writer picks.
void TFileSink::CreateTempFile(bool replacing) {
  const std::string folder = FolderOf(FTarget);
  for (int attempt = 0; attempt < 100 && FFile < 0; ++attempt) {
    std::string tempName = RandomTempName(folder);
    // Mode 0666 less the umask, as for any new file (mkstemp would make it private).
    const int handle = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle >= 0) {
      FFile = handle;
      FTempName = std::move(tempName);
    } else if (errno != EEXIST) {
      // The file itself may be writable, but writing it in place could leave it half-written.
      if (replacing && (errno == EACCES || errno == EPERM)) FailInFolder(folder, errno);
      Fail("Cannot create", errno);
    }
  }
  if (FFile < 0) Fail("Cannot create", EEXIST);
}

TFileSink::~TFileSink() { Discard(); }

void TFileSink::Write(const void* data, std::size_t size) {
  assert(FFile >= 0 && "written after Commit() or after a failure");
  if (size == 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (FBuffered + size > kFileBufferSize) Flush();
  if (size >= kFileBufferSize) {
    WriteToFile(bytes, size);
    return;
  }
  std::memcpy(FBuffer.get() + FBuffered, bytes, size);
  FBuffered += size;
}

void TFileSink::Commit() {
  assert(FFile >= 0 && "committed twice or after a failure");
  Flush();
  if (::fsync(FFile) != 0) Fail("Cannot write", errno);
  const int handle = FFile;
  FFile = -1;
  if (::close(handle) != 0) Fail("Cannot write", errno);
  if (::rename(FTempName.c_str(), FTarget.c_str()) != 0) Fail("Cannot create", errno);
  FTempName.clear();
  SyncFolder(FolderOf(FTarget));
}

void TFileSink::Flush() {
  WriteToFile(FBuffer.get(), FBuffered);
  FBuffered = 0;
}

void TFileSink::WriteToFile(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(FFile, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail("Cannot write", errno);
    if (written == 0) Fail("Cannot write", ENOSPC);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void TFileSink::Fail(const char* action, int error) {
  Discard();
  throw EFileError(std::string(action) + " file \"" + FFileName + "\": " + std::strerror(error));
}

void TFileSink::FailInFolder(const std::string& folder, int error) {
  Discard();
  throw EFileError("Cannot create a temporary file in the folder \"" + folder + "\" to replace \"" +
                   FFileName + "\": " + std::strerror(error));
}

void TFileSink::Discard() noexcept {
  if (FFile >= 0) ::close(FFile);
  FFile = -1;
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
  FTempName.clear();
}
