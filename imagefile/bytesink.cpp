#include "imagefile/bytesink.h"

#include "gradient/cancelscope.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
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

// ---- the files and folders that a signal removes ----

// The names of the temporary files and scratch folders that exist now, where a signal handler
// can read them: the handler may neither allocate nor take a lock, so each slot is a fixed
// buffer whose state says whether its name is complete, and what it names.
constexpr int kTempSlots = 16;
enum : int { kSlotFree, kSlotFilling, kSlotFile, kSlotFolder };
struct TTempSlot {
  std::atomic<int> state{kSlotFree};
  char name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");
TTempSlot gTempSlots[kTempSlots];

// How many THeldSignals live, and the first signal that arrived meanwhile in another thread,
// which the handler leaves to the last of them to raise again.
std::atomic<int> gHoldings{0};
std::atomic<int> gDeferredSignal{0};

// The signals whose default action ends the program (signal(7)), the real-time ones aside, which
// have no fixed numbers, and SIGXFSZ aside, which only fails the write.
constexpr int kEndingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                  SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// The signals a fault raises: waiting would only repeat the fault.
bool IsFaultSignal(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
         signal == SIGTRAP || signal == SIGSYS;
}

// Returns the slot that holds the name, or -1 when all are taken (more saves at once than any
// caller makes) or the name is too long; such a file is only left behind by a signal.
int RememberName(const std::string& name, int kind) {
  if (name.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < kTempSlots; ++slot) {
    int expected = kSlotFree;
    if (!gTempSlots[slot].state.compare_exchange_strong(expected, kSlotFilling)) continue;
    std::memcpy(gTempSlots[slot].name, name.c_str(), name.size() + 1);
    gTempSlots[slot].state.store(kind);
    return slot;
  }
  return -1;
}

// Creates a new file and remembers its name, with the signals held back in between, so that no
// signal finds the file made but not yet remembered. Sets `slot`; returns the handle, or -1 and
// errno.
int CreateRememberedFile(const std::string& name, int& slot) {
  const THeldSignals held;
  // Mode 0666 less the umask, as for any new file (mkstemp would make it private).
  const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const int error = errno;
  if (handle >= 0) slot = RememberName(name, kSlotFile);
  errno = error;
  return handle;
}

void ForgetName(int slot) {
  if (slot >= 0) gTempSlots[slot].state.store(kSlotFree);
}

void RemoveRemembered(int kind) {
  for (TTempSlot& slot : gTempSlots) {
    if (slot.state.load() != kind) continue;
    if (kind == kSlotFile) ::unlink(slot.name);
    if (kind == kSlotFolder) ::rmdir(slot.name);
  }
}

// Only async-signal-safe calls. The signals are blocked while this runs; raised again with its
// default action, the signal ends the program as soon as the handler returns, with the usual
// status. While a thread holds the signals, one that reaches another thread waits for it.
extern "C" void RemoveTempFilesAndEnd(int signal) {
  if (gHoldings.load() > 0 && !IsFaultSignal(signal)) {
    int none = 0;
    gDeferredSignal.compare_exchange_strong(none, signal);
    return;
  }
  RemoveRemembered(kSlotFile);
  RemoveRemembered(kSlotFolder);  // emptied by the files' removal
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  ::raise(signal);
}

// Whether the signal still has the action the program started with: neither ignored (nohup, a
// background job) nor given a handler of the program's own.
bool HasDefaultAction(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == SIG_DFL;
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

std::string ReadLink(const std::string& link, const struct stat& linkStatus) {
  std::string target(std::size_t(linkStatus.st_size > 0 ? linkStatus.st_size : PATH_MAX) + 1, '\0');
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
  if (length < 0) throw std::system_error(errno, std::generic_category());
  target.resize(std::size_t(length));
  return target;
}

// The parts of a name between its slashes, last part first, empty parts left out.
std::vector<std::string> PartsLastFirst(const std::string& name) {
  std::vector<std::string> parts;
  for (std::size_t end = name.size(); end > 0;) {
    const std::size_t slash = name.rfind('/', end - 1);
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (end > start) parts.push_back(name.substr(start, end - start));
    if (slash == std::string::npos) break;
    end = slash;
  }
  return parts;
}

std::string Joined(const std::string& folder, const std::string& part) {
  if (folder.empty()) return part;
  return folder.ends_with('/') ? folder + part : folder + "/" + part;
}

// The file a name stands for, which need not exist yet: the name walked part by part as the
// system walks it, each symbolic link on the way (the last part, a folder, a part of another
// link's target) replaced by its target, read from the folder of the link. Each link must
// pass MayFollow, since the system follows links in folders without that check.
std::string FollowLinks(const std::string& name) {
  std::string resolved = name.starts_with('/') ? "/" : "";  // holds no link
  std::vector<std::string> rest = PartsLastFirst(name);
  for (int followed = 0; !rest.empty();) {
    // "." and ".." are taken as they are: with no link in `resolved`, the system reads them as
    // the names say.
    const std::string next = Joined(resolved, rest.back());
    rest.pop_back();
    struct stat status;
    if (::lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      resolved = next;
      continue;
    }
    if (followed++ == kMaxLinksFollowed) throw std::system_error(ELOOP, std::generic_category());
    if (!MayFollow(next, status)) throw std::system_error(EACCES, std::generic_category());
    const std::string target = ReadLink(next, status);
    // Assigned as a string of its own: GCC 12 warns (-Wrestrict) of an overlap that cannot be
    // when "/" is assigned here.
    if (target.starts_with('/')) resolved = std::string(1, '/');
    const std::vector<std::string> targetParts = PartsLastFirst(target);
    rest.insert(rest.end(), targetParts.begin(), targetParts.end());
  }
  // "name/" stands for a folder only; the system says so when the file is opened.
  if (name.ends_with('/') && !resolved.empty() && !resolved.ends_with('/')) resolved += '/';
  return resolved;
}

// ---- extended attributes ----

// Name and value of each extended attribute of a file.
using TAttributes = std::vector<std::pair<std::string, std::string>>;

// Reads through a call that fills a buffer or, given none, says how large it must be; asks
// again when the data grew in between. Returns nullopt and leaves errno on failure.
template <class TRead>
std::optional<std::string> ReadSized(TRead read) {
  for (;;) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(std::size_t(size), '\0');
    const ssize_t length = read(bytes.data(), bytes.size());
    if (length >= 0) {
      bytes.resize(std::size_t(length));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// The extended attributes of an open file, its ACL (system.posix_acl_access) among them; a file
// system without them gives none. Nullopt when one cannot be read.
std::optional<TAttributes> ReadAttributes(int file) {
  const auto names = ReadSized(
      [file](char* buffer, std::size_t size) { return ::flistxattr(file, buffer, size); });
  if (!names) return errno == ENOTSUP ? std::optional<TAttributes>(TAttributes{}) : std::nullopt;
  TAttributes attributes;
  for (std::size_t at = 0; at < names->size(); at += std::strlen(names->c_str() + at) + 1) {
    const char* name = names->c_str() + at;
    const auto value = ReadSized([file, name](char* buffer, std::size_t size) {
      return ::fgetxattr(file, name, buffer, size);
    });
    if (value) attributes.emplace_back(name, *value);
    if (!value && errno != ENODATA) return std::nullopt;  // ENODATA: removed in between
  }
  return attributes;
}

// Gives an open file these attributes and no others: it loses those it has beyond them, such as
// the ACL that a folder's default ACL gives a new file. False when the system refuses one.
bool GiveAttributes(int file, const TAttributes& attributes) {
  for (const auto& [name, value] : attributes) {
    if (::fsetxattr(file, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  const std::optional<TAttributes> present = ReadAttributes(file);
  if (!present) return false;
  for (const auto& [name, value] : *present) {
    const bool wanted = std::ranges::any_of(
        attributes, [&name = name](const auto& attribute) { return attribute.first == name; });
    if (!wanted && ::fremovexattr(file, name.c_str()) != 0) return false;
  }
  return true;
}

// Gives back the attributes that a write took from the file (any write drops a file
// capability, as it drops the set-user-ID bit); those this user may not set stay as they are.
void PutBackAttributes(int file, const TAttributes& attributes) {
  for (const auto& [name, value] : attributes)
    ::fsetxattr(file, name.c_str(), value.data(), value.size(), XATTR_CREATE);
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

// Gives the new file the former file's owner, group, permissions and extended attributes, after
// the last byte is written: a write by anyone but root clears the set-user-ID and set-group-ID
// bits and the file capability, and so does a change of owner. Returns false and errno when the
// system refuses, which the constructor's trial makes unlikely.
bool KeepOwnerModeAndAttributes(int file, const struct stat& former,
                                const TAttributes& attributes) {
  return ::fchown(file, former.st_uid, former.st_gid) == 0 &&
         ::fchmod(file, former.st_mode & 07777) == 0 && GiveAttributes(file, attributes);
}

// Makes the rename itself durable; a failure here loses nothing that was written.
void SyncFolder(const std::string& folder) {
  int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

extern "C" void LetTheWriteFail(int) {}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveTempFilesAndEnd;
  ::sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  const auto handle = [&action](int signal) {
    if (HasDefaultAction(signal)) ::sigaction(signal, &action, nullptr);
  };
  for (const int signal : kEndingSignals) handle(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) handle(signal);
  // Ended by SIGXFSZ, the program could neither say why nor remove its temporary file; caught
  // by a handler that does nothing, the write fails with EFBIG. Unlike an ignored signal, a
  // handler goes back to the default in the programs started from here (a browser).
  if (HasDefaultAction(SIGXFSZ)) {
    struct sigaction fileSizeLimit {};
    fileSizeLimit.sa_handler = LetTheWriteFail;
    ::sigemptyset(&fileSizeLimit.sa_mask);
    ::sigaction(SIGXFSZ, &fileSizeLimit, nullptr);
  }
}

THeldSignals::THeldSignals() {
  sigset_t all;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &FFormer);
  gHoldings.fetch_add(1);
}

// The deferred signal is raised while this thread still holds it, and acts once the former
// mask is back.
THeldSignals::~THeldSignals() {
  if (gHoldings.fetch_sub(1) == 1) {
    if (const int deferred = gDeferredSignal.exchange(0); deferred != 0) ::raise(deferred);
  }
  ::pthread_sigmask(SIG_SETMASK, &FFormer, nullptr);
}

TRemovedOnSignal::TRemovedOnSignal(const std::string& name, TKind kind)
    : FSlot(RememberName(name, kind == kFile ? kSlotFile : kSlotFolder)) {}

TRemovedOnSignal::~TRemovedOnSignal() { ForgetName(FSlot); }

void TMemorySink::Write(const void* data, std::size_t size) {
  CheckCancelled();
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
      !CreateTempFile(FFormer.has_value()) ||
      (FFormer && !TempFileKeepsTheFormersOwnerAndAttributes()))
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
  // For the attributes that the write will take; those this user may not read stay anyway.
  FFormerAttributes = ReadAttributes(FFile).value_or(TAttributes{});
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

// Tries on the temporary file what Commit() will do: only root may give a file away, and a new
// file can take only a group the user is in and only the attributes he may set. When one is
// refused, the temporary file goes and the file is written in place, which keeps them all.
bool TFileSink::TempFileKeepsTheFormersOwnerAndAttributes() {
  std::optional<TAttributes> attributes;
  if (const int former = ::open(FTarget.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      former >= 0) {
    attributes = ReadAttributes(former);
    ::close(former);
  }
  if (attributes && KeepOwnerModeAndAttributes(FFile, *FFormer, *attributes)) {
    FFormerAttributes = std::move(*attributes);
    return true;
  }
  Discard();
  FBuffer.reset();
  return false;
}

TFileSink::~TFileSink() { Discard(); }

void TFileSink::Write(const void* data, std::size_t size) {
  assert(FFile >= 0 && "written after Commit() or after a failure");
  CheckCancelled();  // every writer writes row by row or more often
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
  if (FFormer && !KeepOwnerModeAndAttributes(FFile, *FFormer, FFormerAttributes))
    Fail("Cannot write", errno);
  if (::fsync(FFile) != 0) Fail("Cannot write", errno);
  CloseFile();
  if (::rename(FTempName.c_str(), FTarget.c_str()) != 0) Fail("Cannot create", errno);
  ForgetTempFile();
  SyncFolder(FolderOf(FTarget));
}

// Reserve, overwrite, truncate: once the space is reserved, only an I/O error can stop the
// overwrite half-way. Cut short from the reservation (which may lengthen the file) to the
// truncation, the file would be neither the former one nor the new one, so signals wait until
// it is whole; only SIGKILL and a crash cannot wait.
void TFileSink::CommitInPlace() {
  {
    const THeldSignals held;
    if (!FWhole.empty()) {
      const int error = ::posix_fallocate(FFile, 0, static_cast<off_t>(FWhole.size()));
      if (error != 0) Fail("Cannot write", error);
    }
    if (::lseek(FFile, 0, SEEK_SET) != 0) Fail("Cannot write", errno);
    WriteToFile(FWhole.data(), FWhole.size());
    if (::ftruncate(FFile, static_cast<off_t>(FWhole.size())) != 0) Fail("Cannot write", errno);
    // The write cleared the set-ID bits and the file capability; the owner (or root) may give
    // them back.
    ::fchmod(FFile, FFormer->st_mode & 07777);
    PutBackAttributes(FFile, FFormerAttributes);
    if (::fsync(FFile) != 0) Fail("Cannot write", errno);
  }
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
  ForgetName(FTempSlot);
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

void SaveBytesToFile(std::string_view bytes, const std::string& fileName) {
  TFileSink file(fileName);
  file.Write(bytes.data(), bytes.size());
  file.Commit();
}
