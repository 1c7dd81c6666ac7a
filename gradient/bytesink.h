// The one way the program writes bytes: every image, text and document writer writes through a
// TByteSink, into memory (data URLs) or into a file that is replaced all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file could not be created, written or put in place; the message names the file and the
// system's reason.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Receives the bytes of one output, in order.
class TByteSink {
 public:
  virtual ~TByteSink() = default;
  // Appends `size` bytes; throws when they cannot be stored.
  virtual void Write(const void* data, std::size_t size) = 0;
};

// Collects the output in memory.
class TMemorySink final : public TByteSink {
 public:
  void Write(const void* data, std::size_t size) override;

  // The bytes written so far.
  const std::vector<std::uint8_t>& Data() const { return FData; }
  // The bytes written so far, as text.
  std::string_view Text() const;
  // Hands the bytes over and leaves the sink empty.
  std::vector<std::uint8_t> TakeData();

 private:
  std::vector<std::uint8_t> FData;
};

// Writes a file all or nothing: the bytes go to a temporary file beside the target, and only
// Commit() puts it in the target's place. A sink destroyed without Commit() (an error on the
// way) removes its temporary file, so a former file of that name keeps its content and no
// partial file remains.
//
// A name that is a symbolic link writes the file the link points to (a dangling link creates
// it) and leaves the link alone. A former file keeps its permissions, and its owner and group
// as far as the system lets this user give them.
class TFileSink final : public TByteSink {
 public:
  // Creates the temporary file. Throws EFileError when the user may not write a former file of
  // that name (the message a direct write would give), or when the folder does not allow a new
  // file.
  explicit TFileSink(std::string fileName);
  ~TFileSink() override;
  TFileSink(const TFileSink&) = delete;
  TFileSink& operator=(const TFileSink&) = delete;

  void Write(const void* data, std::size_t size) override;
  // Flushes and syncs the data, then renames the temporary file over the target.
  void Commit();

 private:
  void CreateTempFile(bool replacing);
  void Flush();
  void WriteToFile(const std::uint8_t* data, std::size_t size);
  [[noreturn]] void Fail(const char* action, int error);
  [[noreturn]] void FailInFolder(const std::string& folder, int error);
  void Discard() noexcept;

  std::string FFileName;  // as the user named it, for messages
  std::string FTarget;    // the file replaced: the name with its symbolic links followed
  std::string FTempName;
  int FFile = -1;
  std::unique_ptr<std::uint8_t[]> FBuffer;
  std::size_t FBuffered = 0;
};
