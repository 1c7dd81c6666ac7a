// The one way the program writes bytes: every image, text and document writer writes through a
// TByteSink, into memory (data URLs) or into a file that is replaced all at once.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Writes a file all or nothing. How depends on what the name stands for:
//
// - A new file or a regular file: the bytes go to a temporary file beside the target, and only
//   Commit() renames it into the target's place. A sink destroyed without Commit() (an error on
//   the way) removes its temporary file, so a former file keeps its content and no partial file
//   remains.
// - A regular file that a rename would harm or cannot replace: one with other hard links (they
//   would keep the old content), one in a folder that takes no new file from this user,
//   another user's file in a sticky folder, or one whose owner, group or extended attributes
//   (its ACL among them) a new file could not take from this user. The bytes are kept in memory
//   (the temporary file has no place to go) and Commit() writes them into the file itself,
//   after reserving the whole new size, so a full disk fails before any byte changes. Signals
//   are held from the reservation until the file is whole, so that only SIGKILL, a crash or an
//   I/O error in the overwrite itself can leave the file partly written.
// - A FIFO, a terminal or a device: written straight through, as a shell redirect writes it;
//   what was written before a failure stays written. A folder is an error.
//
// A name that is a symbolic link writes the file the link points to (a dangling link creates
// it) and leaves the link alone. In a sticky folder that everyone may write (such as /tmp), a
// link is followed only when it belongs to this user or to the folder's owner, as the system's
// protected links rule has it; the rule holds for every link on the way, folders included. A
// replaced file keeps its permissions, its owner and group and its extended attributes.
class TFileSink final : public TByteSink {
 public:
  // Opens the target or creates the temporary file. Throws EFileError when the user may not
  // write a former file of that name (the message a direct write would give), when the folder
  // does not allow a new file, or when a link may not be followed.
  explicit TFileSink(std::string fileName);
  ~TFileSink() override;
  TFileSink(const TFileSink&) = delete;
  TFileSink& operator=(const TFileSink&) = delete;

  void Write(const void* data, std::size_t size) override;
  // Puts the bytes in place: renames the temporary file over the target, writes a file in place,
  // or ends the direct write. A regular file's data reaches the disk before Commit() returns.
  void Commit();

 private:
  enum class TWay { Replace, InPlace, Direct };

  void OpenDirect();
  void OpenInPlace();
  bool CreateTempFile(bool replacing);
  bool TempFileKeepsTheFormersOwnerAndAttributes();
  void CommitReplace();
  void CommitInPlace();
  void CloseFile();
  void ForgetTempFile() noexcept;
  void Flush();
  void WriteToFile(const std::uint8_t* data, std::size_t size);
  [[noreturn]] void Fail(const char* action, int error);
  void Discard() noexcept;

  std::string FFileName;  // as the user named it, for messages
  std::string FTarget;    // the file replaced: the name with its symbolic links followed
  std::string FTempName;
  TWay FWay = TWay::Replace;
  std::optional<struct stat> FFormer;  // the regular file replaced, if there is one
  // The former file's extended attributes (name, value), its ACL among them.
  std::vector<std::pair<std::string, std::string>> FFormerAttributes;
  int FFile = -1;
  int FTempSlot = -1;  // where the signal handlers find the temporary file's name
  std::unique_ptr<std::uint8_t[]> FBuffer;
  std::size_t FBuffered = 0;
  std::vector<std::uint8_t> FWhole;  // the whole output, for a write in place
};

// Makes every signal whose default action ends the program (SIGINT, SIGTERM, SIGHUP, SIGPIPE,
// SIGQUIT, SIGUSR1 and the others) remove the temporary files of the saves under way, and the
// files and folders named by TRemovedOnSignal, before the program ends with the signal's usual
// status. SIGXFSZ is caught and does nothing instead, so that a file over the size limit
// (ulimit -f) fails with an error ("File too large"). A signal that the program was started with
// ignored stays ignored, and a handler of the program's own stays. Called once at start-up by the
// programs that save files.
// Writes `bytes` as the whole file `fileName` through a TFileSink: all of it or nothing.
void SaveBytesToFile(std::string_view bytes, const std::string& fileName);

void RemoveTemporaryFilesOnSignals();

// Holds back every signal that can be held while it lives, for steps that must not be cut short;
// a signal that arrives meanwhile acts when it ends.
class THeldSignals {
 public:
  THeldSignals();
  ~THeldSignals();
  THeldSignals(const THeldSignals&) = delete;
  THeldSignals& operator=(const THeldSignals&) = delete;

 private:
  sigset_t FFormer;
};

// While it lives, a signal that ends the program removes this file, or this empty folder, on
// the way out; files go before folders, so a folder whose files are named too goes as well.
// Make the file or folder with the signals held (THeldSignals), so that no signal finds it made
// but not yet named here.
class TRemovedOnSignal {
 public:
  enum TKind { kFile, kFolder };
  TRemovedOnSignal(const std::string& name, TKind kind);
  ~TRemovedOnSignal();
  TRemovedOnSignal(const TRemovedOnSignal&) = delete;
  TRemovedOnSignal& operator=(const TRemovedOnSignal&) = delete;

 private:
  int FSlot;
};
