// Helpers shared by the PNG writers' tests: libpng reading from memory, and the file's chunks.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pngtest {

using TBytes = std::vector<std::uint8_t>;

// A PNG file in memory, handed to libpng piece by piece (png_set_read_fn with ReadFromMemory).
struct TMemoryReader {
  const TBytes& file;
  std::size_t offset = 0;
};

inline void ReadFromMemory(png_structp png, png_bytep out, png_size_t size) {
  auto& reader = *static_cast<TMemoryReader*>(png_get_io_ptr(png));
  if (reader.offset + size > reader.file.size()) png_error(png, "read past the end of the file");
  std::memcpy(out, reader.file.data() + reader.offset, size);
  reader.offset += size;
}

// `file` decoded by `read`, a reader of the test's own that sets libpng's error jump and fills
// its result; checks that libpng read the file without error and up to its end. The result is
// libpng's error pointer, so that a warning handler (`warn`) can keep the warnings in it.
template <typename TDecoded>
TDecoded DecodeWithLibpng(const TBytes& file,
                          bool (*read)(png_structp, png_infop, TMemoryReader&, TDecoded&),
                          png_error_ptr warn = nullptr) {
  TDecoded out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &out, nullptr, warn);
  png_infop info = png_create_info_struct(png);
  TMemoryReader reader{file};
  const bool ok = read(png, info, reader, out);
  png_destroy_read_struct(&png, &info, nullptr);
  EXPECT_TRUE(ok) << "libpng could not read the file";
  EXPECT_EQ(reader.offset, file.size()) << "bytes after IEND";
  return out;
}

// The chunk types in file order, and the data of the IDAT chunks joined.
struct TChunks {
  std::vector<std::string> types;
  TBytes imageData;
};

inline TChunks WalkChunks(const TBytes& file) {
  TChunks chunks;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t length = std::size_t{file[at]} << 24 | std::size_t{file[at + 1]} << 16 |
                               std::size_t{file[at + 2]} << 8 | file[at + 3];
    chunks.types.emplace_back(file.begin() + at + 4, file.begin() + at + 8);
    if (chunks.types.back() == "IDAT")
      chunks.imageData.insert(chunks.imageData.end(), file.begin() + at + 8,
                              file.begin() + at + 8 + length);
    at += 12 + length;
  }
  return chunks;
}

}  // namespace pngtest
