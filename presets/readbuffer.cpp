#include "presets/readbuffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

#include "gradient/bytesink.h"

TFileInputStream::TFileInputStream(const std::string& fileName) : FFileName(fileName) {
  FFile = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status;
  if (FFile >= 0 && ::fstat(FFile, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(FFile);
    FFile = -1;
    errno = EISDIR;
  }
  if (FFile < 0) throw EFileError("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
}

TFileInputStream::~TFileInputStream() {
  if (FFile >= 0) ::close(FFile);
}

std::size_t TFileInputStream::ReadAt(std::uint64_t position, void* data, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got =
        ::pread(FFile, bytes + done, size - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      throw EFileError("Cannot read file \"" + FFileName + "\": " + std::strerror(errno));
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

TBufferedStreamAdapter::TBufferedStreamAdapter(TInputStream& stream)
    : FStream(&stream), FWindow(new std::uint8_t[kWindowSize]) {
  FBegin = FNext = FEnd = FWindow.get();
}

TBufferedStreamAdapter::TBufferedStreamAdapter(std::string_view bytes) : FAtEnd(true) {
  FBegin = FNext = reinterpret_cast<const std::uint8_t*>(bytes.data());
  FEnd = FBegin + bytes.size();
}

int TBufferedStreamAdapter::GetSlow() {
  if (!ReadBlock()) return -1;
  return *FNext++;
}

// When the window is full, only its last block is kept: the parsers go back at most to the
// start of the item at hand, and a position before the window is read again from the stream.
bool TBufferedStreamAdapter::ReadBlock() {
  if (FAtEnd) return false;
  std::uint8_t* window = FWindow.get();
  std::size_t held = static_cast<std::size_t>(FEnd - FBegin);
  if (held + kBlockSize > kWindowSize) {
    const std::size_t keep = held % kBlockSize == 0 ? kBlockSize : held % kBlockSize;
    std::memmove(window, window + held - keep, keep);
    FBase += held - keep;
    FNext = window + keep - (FEnd - FNext);
    held = keep;
    FBegin = window;
    FEnd = window + held;
  }
  const std::size_t got = FStream->ReadAt(FBase + held, window + held, kBlockSize);
  FEnd = window + held + got;
  if (got < kBlockSize) FAtEnd = true;
  return got > 0;
}

void TBufferedStreamAdapter::Seek(std::uint64_t position) {
  const std::uint64_t end = FBase + static_cast<std::uint64_t>(FEnd - FBegin);
  if (position >= FBase && position <= end) {
    FNext = FBegin + (position - FBase);
    return;
  }
  assert(FStream && "bytes in memory are all held");
  // Read again from the start of the block that holds the position.
  FBase = position - position % kBlockSize;
  FBegin = FNext = FEnd = FWindow.get();
  FAtEnd = false;
  ReadBlock();
  FNext = FBegin + (position - FBase);
}

bool TBufferedStreamAdapter::ReadUntil(std::uint8_t stop, std::string& out) {
  for (;;) {
    const std::size_t held = static_cast<std::size_t>(FEnd - FNext);
    const auto* found =
        held ? static_cast<const std::uint8_t*>(std::memchr(FNext, stop, held)) : nullptr;
    const std::uint8_t* until = found ? found : FEnd;
    out.append(reinterpret_cast<const char*>(FNext), static_cast<std::size_t>(until - FNext));
    FNext = until;
    if (found) return true;
    if (!ReadBlock()) return false;
  }
}
