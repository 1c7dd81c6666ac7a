// A stylesheet's bytes decoded into the text CSS Syntax Level 3 tokenizes: the encoding chosen
// as its "decode" chooses it, the text preprocessed, and a map from the text back to the bytes,
// so that a fix can rewrite the source byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a place of the decoded text came from in the source.
struct TSourcePlace {
  std::size_t offset = 0;  // in bytes, from 0
  int line = 1;            // from 1
  int column = 1;          // in code points, from 1
};

struct TDecodedSheet {
  // UTF-8, preprocessed: CR, FF and CRLF are LF, NUL and surrogates U+FFFD.
  std::string text;
  // The encoding the bytes were read in: "UTF-8", "UTF-16LE", "UTF-16BE" or "windows-1252".
  std::string encoding;
  // What the reader could not follow, for the report: an encoding label it does not support.
  std::vector<std::string> notices;
  std::size_t sourceSize = 0;

  // The byte offset in the source of the code point that starts at `textOffset` (the source's
  // size at the text's end).
  std::size_t SourceOffset(std::size_t textOffset) const;
  // The source place of `textOffset`: its byte offset, line and column. The line and column
  // are the text's own, which preprocessing keeps (a CRLF is one line break in both, and an
  // invalid sequence one U+FFFD); they are counted from the nearest checkpoint, in at most
  // kCheckpointSpacing bytes.
  TSourcePlace Place(std::size_t textOffset) const;

  // A run of code points of one width in the text and one in the source: `count` of them, each
  // `textUnit` bytes decoded from `sourceUnit` bytes. Bytes copied as they are make one run of
  // single bytes, so a UTF-8 stylesheet maps in a handful of runs.
  struct TRun {
    std::size_t textBegin;
    std::size_t sourceBegin;
    std::size_t count;
    std::uint8_t textUnit;
    std::uint8_t sourceUnit;
  };
  std::vector<TRun> runs;
  // The line and column of a code point every kCheckpointSpacing bytes of the text, so that a
  // place is found in constant time even on a minified stylesheet's one long line.
  struct TCheckpoint {
    std::size_t offset;
    int line;
    int column;
  };
  static constexpr std::size_t kCheckpointSpacing = 4096;
  std::vector<TCheckpoint> checkpoints;
};

// Decodes a stylesheet's bytes: a byte order mark wins, then `fallbackLabel` (an HTTP charset,
// empty for none), then an encoding declaration `@charset "…";` at the very start, then UTF-8.
// Labels the reader does not support are read as UTF-8, with a notice.
TDecodedSheet DecodeStylesheet(std::string_view bytes, std::string_view fallbackLabel = {});
