#include "cssgradient/colorwriter.h"

#include <charconv>
#include <cmath>

#include "cssgradient/textutil.h"

namespace {

double ReadNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool IsByte(double c) {
  const double scaled = std::round(c * 255);
  return scaled >= 0 && scaled <= 255 && scaled / 255 == c;
}

// An rgb() channel, 0 to 255, that the reader divides back to `c`, or where no text does (a
// colour computed, not read), the nearest, within an ulp of it; empty outside 0 to 255.
std::string RgbChannel(double c) {
  if (!(c >= 0 && c <= 1)) return {};
  std::string text = ShortestText(c * 255);
  if (ReadNumber(text) / 255 == c) return text;
  for (int precision = 1; precision <= 17; ++precision) {
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, c * 255,
                                      std::chars_format::general, precision);
    text.assign(buffer, result.ptr);
    if (ReadNumber(text) / 255 == c) return text;
  }
  // A channel the reader read lies within an ulp or two of c * 255.
  double near = c * 255;
  for (int step = 0; step < 3; ++step) near = std::nextafter(near, -1.0);
  for (int step = 0; step < 7; ++step, near = std::nextafter(near, 256.0)) {
    text = ShortestText(near);
    if (ReadNumber(text) / 255 == c) return text;
  }
  return ShortestText(c * 255);
}

void AppendHexByte(std::string& out, double c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const int byte = static_cast<int>(std::round(c * 255));
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

std::string Hex(const TCssColor& color) {
  std::string hex;
  for (const double c : color.components) AppendHexByte(hex, c);
  if (color.alpha != 1) AppendHexByte(hex, color.alpha);
  bool pairs = true;
  for (std::size_t i = 0; i < hex.size(); i += 2) pairs = pairs && hex[i] == hex[i + 1];
  if (!pairs) return "#" + hex;
  std::string shortHex = "#";
  for (std::size_t i = 0; i < hex.size(); i += 2) shortHex += hex[i];
  return shortHex;
}

std::string Alpha(const TCssColor& color) {
  if (color.IsAlphaMissing()) return " / none";
  return color.alpha == 1 ? "" : " / " + ShortestText(color.alpha);
}

std::string Components(const TCssColor& color) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += ' ';
    text += color.IsMissing(i) ? "none" : ShortestText(color.components[i]);
  }
  return text;
}

std::string Srgb(const TCssColor& color) {
  // Hex and rgb() read back as legacy colours, which mix in sRGB by default; color(srgb ...) not.
  if (!color.legacy) return "color(srgb " + Components(color) + Alpha(color) + ")";
  const bool allBytes = color.missing == 0 && IsByte(color.alpha) && IsByte(color.components[0]) &&
                        IsByte(color.components[1]) && IsByte(color.components[2]);
  if (allBytes) return Hex(color);
  // A legacy colour stays one: rgb() holds every colour within sRGB to within an ulp.
  std::string channels;
  for (int i = 0; i < 3; ++i) {
    const std::string channel = color.IsMissing(i) ? "none" : RgbChannel(color.components[i]);
    if (channel.empty()) return "color(srgb " + Components(color) + Alpha(color) + ")";
    channels += (i > 0 ? " " : "") + channel;
  }
  return "rgb(" + channels + Alpha(color) + ")";
}

}  // namespace

std::string WriteCssColor(const TCssColor& color) {
  switch (color.space) {
    case TColorSpace::srgb:
      return Srgb(color);
    case TColorSpace::hsl:
    case TColorSpace::hwb:
    case TColorSpace::lab:
    case TColorSpace::lch:
    case TColorSpace::oklab:
    case TColorSpace::oklch:
      return std::string(ColorSpaceName(color.space)) + "(" + Components(color) + Alpha(color) +
             ")";
    default:
      return "color(" + std::string(ColorSpaceName(color.space)) + " " + Components(color) +
             Alpha(color) + ")";
  }
}
