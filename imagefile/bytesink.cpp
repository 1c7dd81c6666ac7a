#include "imagefile/bytesink.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// ---- the temporary files that a signal removes ----

// The names of the temporary files that exist now, where a signal handler can read them: the
// handler may neither allocate nor take a lock, so each slot is a fixed buffer whose state says
// whether its name is complete.
constexpr int kTempSlots = 16;
enum : int { kSlotFree, kSlotFilling, kSlotLive };
struct TTempSlot {
  std::atomic<int> state{kSlotFree};
  char name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");
TTempSlot gTempSlots[kTempSlots];

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Returns the slot that holds the name, or -1 when all are taken (more saves at once than any
// caller makes) or the name is too long; such a file is only left behind by a signal.
int RememberTempName(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < kTempSlots; ++slot) {
    int expected = kSlotFree;
    if (!gTempSlots[slot].state.compare_exchange_strong(expected, kSlotFilling)) continue;
    std::memcpy(gTempSlots[slot].name, name.c_str(), name.size() + 1);
    gTempSlots[slot].state.store(kSlotLive);
    return slot;
  }
  return -1;
}

// Creates a new file and remembers its name, with the signals held back in between, so that no
// signal finds the file made but not yet remembered. Sets `slot`; returns the handle, or -1 and
// errno.
int CreateRememberedFile(const std::string& name, int& slot) {
  sigset_t cleaned, former;
  ::sigemptyset(&cleaned);
  for (int signal : kCleanedSignals) ::sigaddset(&cleaned, signal);
  ::pthread_sigmask(SIG_BLOCK, &cleaned, &former);
  // Mode 0666 less the umask, as for any new file (mkstemp would make it private).
  const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const int error = errno;
  if (handle >= 0) slot = RememberTempName(name);
  ::pthread_sigmask(SIG_SETMASK, &former, nullptr);
  errno = error;
  return handle;
}

void ForgetTempName(int slot) {
  if (slot >= 0) gTempSlots[slot].state.store(kSlotFree);
}

// Only async-signal-safe calls. The signal is blocked while this runs; raised again with its
// default action, it ends the program as soon as the handler returns, with the usual status.
extern "C" void RemoveTempFilesAndEnd(int signal) {
  for (TTempSlot& slot : gTempSlots) {
    if (slot.state.load() == kSlotLive) ::unlink(slot.name);
  }
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  ::raise(signal);
}

// ---- following links ----

// Linux gives up after 40 links in a row (ELOOP); so do we.
constexpr int kMaxLinksFollowed = 40;

// The system's protected links rule, which a link read by readlink() escapes: in a sticky
// folder that everyone may write, another user could have put a link to any file, so a link
// there is followed only when it belongs to the saving user or to the folder's owner.
bool MayFollow(const std::string& link, const struct stat& linkStatus) {
  struct stat folder;
  if (::stat(FolderOf(link).c_str(), &folder) != 0)
    throw std::system_error(errno, std::generic_category());
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

// The file a name stands for: the name itself, or what its chain of symbolic links ends at,
// which need not exist yet. Relative links are read from the folder of the link.
std::string FollowLinks(std::string name) {
  for (int followed = 0;; ++followed) {
    struct stat status;
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    if (followed == kMaxLinksFollowed) throw std::system_error(ELOOP, std::generic_category());
    if (!MayFollow(name, status)) throw std::system_error(EACCES, std::generic_category());
    std::string target(std::size_t(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
    if (length < 0) throw std::system_error(errno, std::generic_category());
    target.resize(std::size_t(length));
    name = target.starts_with('/') ? target : FolderOf(name) + "/" + target;
  }
}

// ---- what a save may do ----

// The status of the regular file that will be replaced, if there is one.
std::optional<struct stat> FormerFile(const std::string& fileName) {
  struct stat status;
  if (::stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status;
}

// A rename over the file splits its hard links: the other names would keep the old content.
// In a sticky folder, only the file's owner, the folder's owner and root may rename over it.
bool RenameWouldHarm(const std::string& folder, const struct stat& former) {
  if (former.st_nlink > 1) return true;
  struct stat status;
  if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_ISVTX) == 0) return false;
  const uid_t user = ::geteuid();
  return user != 0 && user != former.st_uid && user != status.st_uid;
}

// Gives the new file the former file's owner, group and permissions, after the last byte is
// written: a write by anyone but root clears the set-user-ID and set-group-ID bits, and so does
// a change of owner. A user who may not give the owner (only root may) still gives the group
// when he belongs to it. A set-user-ID bit is not handed to a new owner, and when the group
// cannot be kept its rights go, so that the user's own group gains nothing.
void KeepOwnerAndMode(int file, const struct stat& former) {
  if (::fchown(file, former.st_uid, former.st_gid) != 0 &&
      ::fchown(file, static_cast<uid_t>(-1), former.st_gid) != 0) {
    // The file keeps this user's group.
  }
  mode_t mode = former.st_mode & 07777;
  struct stat now;
  if (::fstat(file, &now) != 0) now = former;
  if (now.st_uid != former.st_uid) mode &= ~S_ISUID;
  if (now.st_gid != former.st_gid) mode &= ~(S_ISGID | S_IRWXG);
  ::fchmod(file, mode);
}

// Makes the rename itself durable; a failure here loses nothing that was written.
void SyncFolder(const std::string& folder) {
  int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveTempFilesAndEnd;
  ::sigemptyset(&action.sa_mask);
  for (int signal : kCleanedSignals) ::sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (int signal : kCleanedSignals) {
    struct sigaction current {};
    // An ignored signal (nohup, a background job) or a handler of the program's own stays.
    if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler != SIG_DFL)
      continue;
    ::sigaction(signal, &action, nullptr);
  }
}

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

TFileSink::TFileSink(std::string fileName) : FFileName(std::move(fileName)) {
  try {
    FTarget = FollowLinks(FFileName);
  } catch (const std::system_error& error) {
    Fail("Cannot create", error.code().value());
  }
  // The system's own view of the name, which also resolves links that readlink() cannot give
  // as a path, such as /dev/stdout on a pipe.
  struct stat status;
  if (::stat(FFileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) Fail("Cannot create", EISDIR);
    OpenDirect();
    return;
  }
  FFormer = FormerFile(FTarget);
  // The rename below needs only the folder's permission; without this check it would replace a
  // file that the user may not write. Root may write any file, as with a direct write.
  if (FFormer && ::faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
    Fail("Cannot create", errno);
  if ((FFormer && RenameWouldHarm(FolderOf(FTarget), *FFormer)) ||
      !CreateTempFile(FFormer.has_value()))
    OpenInPlace();
}

// A FIFO, terminal or device: opened as a shell redirect opens it (a FIFO waits for a reader).
void TFileSink::OpenDirect() {
  FWay = TWay::Direct;
  FFile = ::open(FFileName.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (FFile < 0) Fail("Cannot create", errno);
  FBuffer.reset(new std::uint8_t[kFileBufferSize]);
}

// Nothing is written before Commit(), which needs the whole size first. Opened now, so that the
// very file checked is the one written, and for reading too where allowed: the C library's
// stand-in for a file system without fallocate() reads the blocks it reserves.
void TFileSink::OpenInPlace() {
  FWay = TWay::InPlace;
  FFile = ::open(FTarget.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (FFile < 0 && errno == EACCES)
    FFile = ::open(FTarget.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (FFile < 0) Fail("Cannot create", errno);
}

// A new file beside the target, with a name no other writer picks. Returns false when the
// folder takes no new file from this user but a former file is there to be written in place.
bool TFileSink::CreateTempFile(bool replacing) {
  const std::string folder = FolderOf(FTarget);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tempName = RandomTempName(folder);
    const int handle = CreateRememberedFile(tempName, FTempSlot);
    if (handle >= 0) {
      FFile = handle;
      FTempName = std::move(tempName);
      FBuffer.reset(new std::uint8_t[kFileBufferSize]);
      return true;
    }
    if (errno == EEXIST) continue;
    if (replacing && (errno == EACCES || errno == EPERM)) return false;
    Fail("Cannot create", errno);
  }
  Fail("Cannot create", EEXIST);
}

TFileSink::~TFileSink() { Discard(); }

void TFileSink::Write(const void* data, std::size_t size) {
  assert(FFile >= 0 && "written after Commit() or after a failure");
  if (size == 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (FWay == TWay::InPlace) {
    FWhole.insert(FWhole.end(), bytes, bytes + size);
    return;
  }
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
  switch (FWay) {
    case TWay::Replace:
      return CommitReplace();
    case TWay::InPlace:
      return CommitInPlace();
    case TWay::Direct:
      Flush();
      return CloseFile();
  }
}

void TFileSink::CommitReplace() {
  Flush();
  if (FFormer) KeepOwnerAndMode(FFile, *FFormer);
  if (::fsync(FFile) != 0) Fail("Cannot write", errno);
  CloseFile();
  if (::rename(FTempName.c_str(), FTarget.c_str()) != 0) Fail("Cannot create", errno);
  ForgetTempFile();
  SyncFolder(FolderOf(FTarget));
}

// Reserve, overwrite, truncate: once the space is reserved, only an I/O error can stop the
// overwrite half-way.
void TFileSink::CommitInPlace() {
  if (!FWhole.empty()) {
    const int error = ::posix_fallocate(FFile, 0, static_cast<off_t>(FWhole.size()));
    if (error != 0) Fail("Cannot write", error);
  }
  if (::lseek(FFile, 0, SEEK_SET) != 0) Fail("Cannot write", errno);
  WriteToFile(FWhole.data(), FWhole.size());
  if (::ftruncate(FFile, static_cast<off_t>(FWhole.size())) != 0) Fail("Cannot write", errno);
  // The write cleared the set-ID bits; the owner (or root) may give them back.
  ::fchmod(FFile, FFormer->st_mode & 07777);
  if (::fsync(FFile) != 0) Fail("Cannot write", errno);
  CloseFile();
  FWhole = {};
}

// Closes the file; an error here may be the first report of a failed write.
void TFileSink::CloseFile() {
  const int handle = FFile;
  FFile = -1;
  if (::close(handle) != 0) Fail("Cannot write", errno);
}

// The temporary file is gone (renamed into place or removed): a signal has nothing to remove.
void TFileSink::ForgetTempFile() noexcept {
  ForgetTempName(FTempSlot);
  FTempSlot = -1;
  FTempName.clear();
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

void TFileSink::Discard() noexcept {
  if (FFile >= 0) ::close(FFile);
  FFile = -1;
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
  ForgetTempFile();
  FWhole = {};
}
