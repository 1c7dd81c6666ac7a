// Helpers shared by the tests of the byte sinks, the image writers and SaveImageToFile.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gradient/types.h"

namespace exporttest {

// A fresh empty folder, removed with everything in it at the end of the test.
class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hueloom-test-XXXXXX").string();
    FPath = ::mkdtemp(pattern.data());
  }
  ~TTempFolder() { std::filesystem::remove_all(FPath); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string File(const std::string& name) const { return FPath + "/" + name; }

  // The names of the entries in the folder, hidden ones included, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string FPath;
};

// Makes writes beyond `bytes` fail with EFBIG ("File too large"), as a full disk would fail them,
// while it lives. SIGXFSZ is ignored meanwhile so that the process is not killed.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FOld;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    ::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit FOld{};
  sighandler_t FOldHandler;
};

// Whole files of many megabytes are read many times: in one piece, not byte by byte.
inline std::string ReadText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

inline std::vector<std::uint8_t> ReadFile(const std::string& fileName) {
  const std::string text = ReadText(fileName);
  std::vector<std::uint8_t> bytes(text.size());
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

inline void WriteFile(const std::string& fileName, const std::string& content) {
  std::ofstream(fileName, std::ios::binary) << content;
}

// An image whose pixels follow `pixelAt(x, y)`.
template <class TPixelAt>
TRasterImage MakeImage(int width, int height, TPixelAt pixelAt) {
  TRasterImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Row(y)[x] = pixelAt(x, y);
  }
  return image;
}

// Like the gradient bar: opaque, every row one grey, darker at the top.
inline TRasterImage MakeBarImage(int width, int height) {
  return MakeImage(width, height, [height](int, int y) {
    const auto level =
        static_cast<std::uint8_t>(0x40 + (0xCA - 0x40) * y / std::max(1, height - 1));
    return MakePixel(level, level, level);
  });
}

// Every channel different from pixel to pixel: compresses badly and shows mixed-up channels.
inline TRasterImage MakeNoiseImage(int width, int height, bool withAlpha) {
  std::uint32_t state = 12345;
  return MakeImage(width, height, [&state, withAlpha](int, int) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t bits = state >> 8;
    return MakePixel(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF,
                     withAlpha ? static_cast<std::uint8_t>(state) : 255);
  });
}

}  // namespace exporttest
