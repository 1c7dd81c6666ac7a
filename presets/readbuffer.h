// Byte-at-a-time reading with cheap backward moves, for the preset reader: its parsers read one
// byte per call and go back to the start of an item before handing it to the item's own parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A source of bytes that can be read from any position.
class TInputStream {
 public:
  virtual ~TInputStream() = default;
  // Reads up to `size` bytes from `position`; fewer only at the end of the data.
  virtual std::size_t ReadAt(std::uint64_t position, void* data, std::size_t size) = 0;
};

// Bytes in memory served as a stream, so that the block logic can be checked against them.
class TMemoryInputStream final : public TInputStream {
 public:
  explicit TMemoryInputStream(std::string_view bytes) : FBytes(bytes) {}
  std::size_t ReadAt(std::uint64_t position, void* data, std::size_t size) override;

 private:
  std::string_view FBytes;
};

// A regular file opened for reading; throws EFileError (imagefile/bytesink.h) when it cannot be
// opened or is something else (a folder, a device, a pipe).
class TFileInputStream final : public TInputStream {
 public:
  explicit TFileInputStream(const std::string& fileName);
  ~TFileInputStream() override;
  TFileInputStream(const TFileInputStream&) = delete;
  TFileInputStream& operator=(const TFileInputStream&) = delete;

  std::size_t ReadAt(std::uint64_t position, void* data, std::size_t size) override;
  // The file's size when it was opened.
  std::uint64_t Size() const { return FSize; }

 private:
  [[noreturn]] void Fail(const char* action, const char* reason);

  std::string FFileName;
  int FFile = -1;
  std::uint64_t FSize = 0;
};

// Serves single bytes and moves within the blocks it holds; goes back to the stream only for
// new data or a position it no longer holds. Bytes given in memory are served in place.
class TBufferedStreamAdapter {
 public:
  static constexpr std::size_t kBlockSize = 4096;
  // How many blocks of data already read are kept for backward moves before the oldest go.
  static constexpr std::size_t kWindowBlocks = 16;

  explicit TBufferedStreamAdapter(TInputStream& stream, std::size_t blockSize = kBlockSize,
                                  std::size_t windowBlocks = kWindowBlocks);
  explicit TBufferedStreamAdapter(std::string_view bytes);
  TBufferedStreamAdapter(const TBufferedStreamAdapter&) = delete;
  TBufferedStreamAdapter& operator=(const TBufferedStreamAdapter&) = delete;

  // The next byte (0 to 255), or -1 at the end of the data.
  int Get() {
    if (FNext < FEnd) return *FNext++;
    return GetSlow();
  }
  // Steps back over the byte just read.
  void Unget() { Seek(Position() - 1); }
  // The position of the next byte.
  std::uint64_t Position() const { return FBase + static_cast<std::uint64_t>(FNext - FBegin); }
  // Moves to a position of the data.
  void Seek(std::uint64_t position);
  // Appends the bytes up to the next `stop` byte to `out` and stops before it (or at the end of
  // the data). Returns true when `stop` was found.
  bool ReadUntil(std::uint8_t stop, std::string& out);

 private:
  int GetSlow();
  // Reads the next block after the data held; false at the end of the stream.
  bool ReadBlock();

  TInputStream* FStream = nullptr;  // null for bytes in memory
  std::size_t FBlockSize = kBlockSize;
  std::size_t FWindowSize = 0;
  std::unique_ptr<std::uint8_t[]> FWindow;
  const std::uint8_t* FBegin = nullptr;  // the data held, starting at stream position FBase
  const std::uint8_t* FNext = nullptr;
  const std::uint8_t* FEnd = nullptr;
  std::uint64_t FBase = 0;
  bool FAtEnd = false;  // the stream has no data after FEnd
};
