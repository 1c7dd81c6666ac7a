// The X PixMap writer: XPM3, written as the C array that XPM files are.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "imagefile/imagewriters.h"
#include "imagefile/writerhelpers.h"

namespace {

// Characters that may name a colour inside a C string: no quote or backslash, no '?' (a trigraph
// could start) and no '/' (a comment could seem to start).
constexpr std::string_view kPixelChars =
    ".#+@$%&*=-;:>,<!~^()_[]{}|'`0123456789"
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A colour as the palette tells them apart: its TColor, or one key for every fully transparent
// pixel ("None"); partial alpha is not stored.
using TColorKey = TColor;
constexpr TColorKey kTransparentKey = 0xFF000000;

TColorKey KeyOf(TPixel p) { return p.a == 0 ? kTransparentKey : PixelToColor(p); }

// The image's colours in the order they first appear.
struct TPalette {
  std::vector<TColorKey> colors;
  std::unordered_map<TColorKey, std::uint32_t> indexOf;
};

TPalette BuildPalette(const TRasterImage& image) {
  TPalette palette;
  const TPixel* pixels = image.Bits();
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const auto added = palette.indexOf.try_emplace(KeyOf(pixels[i]), palette.colors.size());
    if (added.second) palette.colors.push_back(added.first->first);
  }
  return palette;
}

// The fewest characters per pixel that give every colour its own name.
int CharsPerPixel(std::size_t colorCount) {
  int chars = 1;
  for (std::size_t names = kPixelChars.size(); names < colorCount; names *= kPixelChars.size()) {
    ++chars;
  }
  return chars;
}

// Appends the name of colour `index`: `chars` digits in base kPixelChars.size().
void AppendName(std::uint32_t index, int chars, std::string& out) {
  const std::size_t start = out.size();
  out.append(chars, kPixelChars[0]);
  for (int i = chars - 1; i >= 0 && index > 0; --i, index /= kPixelChars.size()) {
    out[start + i] = kPixelChars[index % kPixelChars.size()];
  }
}

std::string ColorValue(TColorKey key) {
  if (key == kTransparentKey) return "None";
  std::string value = "#";
  value += ColorToHex(key);
  return value;
}

void WriteText(TByteSink& sink, const std::string& text) { sink.Write(text.data(), text.size()); }

void WriteHeader(TByteSink& sink, const TRasterImage& image, const TPalette& palette, int chars) {
  std::string header =
      "/* XPM */\nstatic char *image[] = {\n/* columns rows colors chars-per-pixel */\n\"" +
      std::to_string(image.Width()) + " " + std::to_string(image.Height()) + " " +
      std::to_string(palette.colors.size()) + " " + std::to_string(chars) + "\",\n";
  for (std::uint32_t i = 0; i < palette.colors.size(); ++i) {
    header += '"';
    AppendName(i, chars, header);
    header += " c " + ColorValue(palette.colors[i]) + "\",\n";
  }
  header += "/* pixels */\n";
  WriteText(sink, header);
}

}  // namespace

void WriteXpm(const TRasterImage& image, TByteSink& sink) {
  RequireNotEmpty(image, "XPM");
  const TPalette palette = BuildPalette(image);
  const int chars = CharsPerPixel(palette.colors.size());
  WriteHeader(sink, image, palette, chars);

  std::string row;
  for (int y = 0; y < image.Height(); ++y) {
    const TPixel* pixels = image.Row(y);
    row.assign(1, '"');
    for (int x = 0; x < image.Width(); ++x) {
      AppendName(palette.indexOf.at(KeyOf(pixels[x])), chars, row);
    }
    row += y + 1 < image.Height() ? "\",\n" : "\"\n};\n";
    WriteText(sink, row);
  }
}
