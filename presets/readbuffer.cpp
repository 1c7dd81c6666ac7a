/*
 * Serves bytes by position from memory or from a regular file, and buffers them for parsers that
 * read one at a time and step back. The adapter holds the bytes from FBegin to FEnd, with FBase as
 * the stream position of FBegin and FNext as the next byte to hand out. When FNext reaches FEnd,
 * ReadBlock appends a block, moving the window along if it is full. Seek only moves FNext when the
 * position is held and otherwise refills the window from the stream.
 */
#include "presets/readbuffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "imagefile/bytesink.h"

std::size_t TMemoryInputStream::ReadAt(std::uint64_t position, void* data, std::size_t size) {
  // Without this check the subtraction below would wrap around for a position past the end.
  if (position >= FBytes.size()) return 0;
  const std::size_t count = std::min<std::size_t>(size, FBytes.size() - position);
  std::memcpy(data, FBytes.data() + position, count);
  return count;
}

// Only regular files are read: a device such as /dev/zero never ends and a pipe may never
// answer. Opening does not wait for a pipe's writer.
TFileInputStream::TFileInputStream(const std::string& fileName) : FFileName(fileName) {
  FFile = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (FFile < 0) Fail("Cannot open", std::strerror(errno));
  struct stat status;
  if (::fstat(FFile, &status) != 0) Fail("Cannot open", std::strerror(errno));
  if (S_ISDIR(status.st_mode)) Fail("Cannot open", std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) Fail("Cannot open", "not a regular file");
  FSize = static_cast<std::uint64_t>(status.st_size);
}

void TFileInputStream::Fail(const char* action, const char* reason) {
  // A constructor that throws never gets its destructor run, so the descriptor is closed here.
  // Setting -1 keeps the destructor from closing it again after a failed read.
  if (FFile >= 0) ::close(FFile);
  FFile = -1;
  throw EFileError(std::string(action) + " file \"" + FFileName + "\": " + reason);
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
    if (got < 0) Fail("Cannot read", std::strerror(errno));
    // A single pread may return less than asked for, so only 0 means the end of the file.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

TBufferedStreamAdapter::TBufferedStreamAdapter(TInputStream& stream, std::size_t blockSize,
                                               std::size_t windowBlocks)
    : FStream(&stream),
      FBlockSize(blockSize),
      FWindowSize(blockSize * windowBlocks),
      FWindow(new std::uint8_t[FWindowSize]) {
  assert(blockSize > 0 && windowBlocks >= 2);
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
  // With the default sizes, 65536 bytes held leave no room for 4096 more: the last 4096 move to
  // the front and FBase grows by 61440.
  if (held + FBlockSize > FWindowSize) {
    const std::size_t keep = held % FBlockSize == 0 ? FBlockSize : held % FBlockSize;
    std::memmove(window, window + held - keep, keep);
    FBase += held - keep;
    // FNext keeps its distance from the end of the data, so it is set before FEnd changes.
    FNext = window + keep - (FEnd - FNext);
    held = keep;
    FBegin = window;
    FEnd = window + held;
  }
  const std::size_t got = FStream->ReadAt(FBase + held, window + held, FBlockSize);
  FEnd = window + held + got;
  if (got < FBlockSize) FAtEnd = true;
  return got > 0;
}

void TBufferedStreamAdapter::Seek(std::uint64_t position) {
  const std::uint64_t end = FBase + static_cast<std::uint64_t>(FEnd - FBegin);
  // A position equal to `end` is accepted too; the next Get then reads on from there.
  if (position >= FBase && position <= end) {
    FNext = FBegin + (position - FBase);
    return;
  }
  assert(FStream && "bytes in memory are all held");
  // Read again from the start of the block that holds the position.
  FBase = position - position % FBlockSize;
  FBegin = FNext = FEnd = FWindow.get();
  FAtEnd = false;
  ReadBlock();
  FNext = FBegin + (position - FBase);
}

bool TBufferedStreamAdapter::ReadUntil(std::uint8_t stop, std::string& out) {
  for (;;) {
    const std::size_t held = static_cast<std::size_t>(FEnd - FNext);
    // With nothing held the pointers may be null, which memchr must not be given.
    const auto* found =
        held ? static_cast<const std::uint8_t*>(std::memchr(FNext, stop, held)) : nullptr;
    const std::uint8_t* until = found ? found : FEnd;
    out.append(reinterpret_cast<const char*>(FNext), static_cast<std::size_t>(until - FNext));
    FNext = until;
    if (found) return true;
    if (!ReadBlock()) return false;
  }
}
