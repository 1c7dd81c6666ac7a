#include "codeout/dataurl.h"

#include "imagefile/imagewriters.h"

namespace {

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* to = out.data();
  const std::uint8_t* from = bytes.data();
  const std::size_t whole = bytes.size() / 3 * 3;
  for (std::size_t i = 0; i < whole; i += 3, to += 4) {
    const std::uint32_t group =
        std::uint32_t{from[i]} << 16 | std::uint32_t{from[i + 1]} << 8 | from[i + 2];
    to[0] = kBase64Alphabet[group >> 18];
    to[1] = kBase64Alphabet[(group >> 12) & 63];
    to[2] = kBase64Alphabet[(group >> 6) & 63];
    to[3] = kBase64Alphabet[group & 63];
  }
  // "When fewer than 24 input bits are available in an input group, bits with value zero are
  // added (on the right) to form an integral number of 6-bit groups", the rest is "=".
  const std::size_t left = bytes.size() - whole;
  if (left > 0) {
    const std::uint32_t group =
        std::uint32_t{from[whole]} << 16 | (left == 2 ? std::uint32_t{from[whole + 1]} << 8 : 0);
    to[0] = kBase64Alphabet[group >> 18];
    to[1] = kBase64Alphabet[(group >> 12) & 63];
    if (left == 2) to[2] = kBase64Alphabet[(group >> 6) & 63];
  }
  return out;
}

std::string EncodeDataUrl(const TRasterImage& image, std::string_view mimeType) {
  TImageWriter write = WritePng;
  std::string_view type = "image/png";
  if (mimeType == "image/jpeg" || mimeType == "image/bmp") {
    type = mimeType;
    write = mimeType == "image/jpeg" ? WriteJpeg : WriteBmp;
  }
  TMemorySink file;
  write(image, file);
  return "data:" + std::string(type) + ";base64," + Base64Encode(file.Data());
}
