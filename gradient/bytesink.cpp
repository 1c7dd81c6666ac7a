#include "gradient/bytesink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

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

// The permissions of the file that will be replaced, if there is one.
std::optional<mode_t> ExistingMode(const std::string& fileName) {
  struct stat status;
  if (::stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status.st_mode & 07777;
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
  const std::string folder = FolderOf(FFileName);
  for (int attempt = 0; attempt < 100 && FFile < 0; ++attempt) {
    std::string tempName = RandomTempName(folder);
    // Mode 0666 less the umask, as for any new file (mkstemp would make it private).
    const int handle = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0 && errno != EEXIST) Fail("Cannot create", errno);
    if (handle >= 0) {
      FFile = handle;
      FTempName = std::move(tempName);
    }
  }
  if (FFile < 0) Fail("Cannot create", EEXIST);
  // A file that is replaced keeps its permissions.
  if (const auto mode = ExistingMode(FFileName)) ::fchmod(FFile, *mode);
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
  if (::rename(FTempName.c_str(), FFileName.c_str()) != 0) Fail("Cannot create", errno);
  FTempName.clear();
  SyncFolder(FolderOf(FFileName));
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
  FTempName.clear();
}
