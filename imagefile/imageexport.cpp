/*
 * Saves a raster image in the format its file name's extension picks. The extension is cut out and
 * lowered first, then the format is chosen: PNG has a path of its own, and the rest are looked up
 * in a table of writers. The refusals, an unknown extension or too many pixels for XPM, come
 * before a file sink is opened, so they leave the disk untouched. On either path the writer must
 * finish before Commit is called.
 */
#include "imagefile/imageexport.h"

#include <string_view>

#include "cssgradient/textutil.h"

namespace {

// The writers used for every extension but ".png".
constexpr TImageWriterEntry kImageWriters[] = {
    {"bmp", WriteBmp}, {"jpg;jpeg", WriteJpeg}, {"pcx", WritePcx}, {"xpm", WriteXpm},
    {"pnm", WritePpm}, {"pbm", WritePbm},       {"pgm", WritePgm}, {"ppm", WritePpm},
};

// An XPM file is C source text, several characters per pixel; larger images are refused.
constexpr std::size_t kMaxXpmPixels = 32768;

// Entries are compared whole, so "jp" does not match "jpg;jpeg". Looking for "jpeg" there first
// drops "jpg"; the rest has no ';', so substr takes it to its end.
bool ListHolds(std::string_view list, std::string_view extension) {
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    if (list.substr(0, end) == extension) return true;
    // Without the npos test, end + 1 would wrap to 0 and the loop would try the same last entry
    // for ever.
    list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
  }
  return false;
}

const TImageWriterEntry* FindWriter(std::span<const TImageWriterEntry> writers,
                                    std::string_view extension) {
  for (const TImageWriterEntry& entry : writers) {
    if (ListHolds(entry.extensions, extension)) return &entry;
  }
  return nullptr;
}

// The writer for an extension as LowerCaseExtension gives it (".bmp"); null when none.
const TImageWriterEntry* WriterFor(std::span<const TImageWriterEntry> writers,
                                   const std::string& extension) {
  // The size test keeps substr(1) from throwing on an empty extension, and turns away a lone ".".
  return extension.size() > 1 ? FindWriter(writers, std::string_view(extension).substr(1))
                              : nullptr;
}

// ".png, .bmp, .jpg, ...": every extension an image can be saved with.
std::string KnownExtensions(std::span<const TImageWriterEntry> writers) {
  std::string known = ".png";
  for (const TImageWriterEntry& entry : writers) {
    std::string_view list = entry.extensions;
    // After the last entry end is npos, so the step's end + 1 wraps to 0 and leaves the list
    // alone; the condition then ends the loop.
    for (std::size_t end = 0; end != std::string_view::npos; list = list.substr(end + 1)) {
      end = list.find(';');
      known += ", .";
      known += list.substr(0, end);
    }
  }
  return known;
}

[[noreturn]] void ThrowNoWriter(const std::string& fileName, const std::string& extension,
                                std::span<const TImageWriterEntry> writers) {
  const std::string useOneOf = ". Use one of: " + KnownExtensions(writers);
  if (extension.size() <= 1) {
    throw EImageExportError("The file name \"" + fileName + "\" has no extension" + useOneOf);
  }
  throw EImageExportError("Images cannot be saved as \"" + extension + "\" files" + useOneOf);
}

// What WritePng throws passes through unwrapped, and Commit is then not reached.
void SavePng(const TRasterImage& image, const std::string& fileName) {
  TFileSink file(fileName);
  WritePng(image, file);
  file.Commit();
}

// A failure while the writer runs is reported with the prefix "Error while writing stream: ".
void SaveWithWriter(const TRasterImage& image, const std::string& fileName, TImageWriter write) {
  // Opened outside the try, so a failure to create the file keeps its own type.
  TFileSink file(fileName);
  try {
    write(image, file);
    file.Commit();
  } catch (const std::exception& error) {
    throw EImageExportError(std::string("Error while writing stream: ") + error.what());
  }
}

}  // namespace

std::string LowerCaseExtension(const std::string& fileName) {
  const std::size_t nameStart = fileName.rfind('/') + 1;  // 0 when there is no '/'
  const std::size_t dot = fileName.rfind('.');
  // A dot before the name belongs to a folder: in "a.b/c" the dot is at 1 and the name starts at
  // 4, so the result is empty.
  if (dot == std::string::npos || dot < nameStart) return {};
  return AsciiLowerCase(std::string_view(fileName).substr(dot));
}

bool IsImageExtension(const std::string& extension) {
  return extension == ".png" || WriterFor(kImageWriters, extension);
}

void SaveImageToFile(const TRasterImage& image, const std::string& fileName) {
  SaveImageToFile(image, fileName, kImageWriters);
}

void SaveImageToFile(const TRasterImage& image, const std::string& fileName,
                     std::span<const TImageWriterEntry> writers) {
  const std::string extension = LowerCaseExtension(fileName);
  // Decided before the table is searched, so a "png" entry in `writers` would not be used.
  if (extension == ".png") return SavePng(image, fileName);
  // Exactly 32768 pixels, such as 256 x 128, still pass.
  if (extension == ".xpm" && image.PixelCount() > kMaxXpmPixels) {
    throw EImageExportError("Image is too big to be saved as XPM");
  }
  const TImageWriterEntry* entry = WriterFor(writers, extension);
  if (entry == nullptr) ThrowNoWriter(fileName, extension, writers);
  SaveWithWriter(image, fileName, entry->write);
}
