// Saving images to files, the format chosen by the file name's extension.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "gradient/types.h"
#include "imagefile/imagewriters.h"

// An image could not be saved: no writer for the extension, too big for XPM, or a writer failed.
class EImageExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A writer and the extensions it is chosen for, without dots and separated by ';' ("jpg;jpeg").
struct TImageWriterEntry {
  const char* extensions;
  TImageWriter write;
};

// The extension of a file name (not of a folder), from its last dot, in lower case: ".png";
// empty when there is none.
std::string LowerCaseExtension(const std::string& fileName);

// Whether images can be saved with this extension, as LowerCaseExtension gives it.
bool IsImageExtension(const std::string& extension);

// Writes the whole image to the file in the format its extension names (compared in lower
// case). The file is replaced all at once: on any error the former file is left as it was and
// no partial file remains. Throws EImageExportError, EFileError (the file cannot be created or
// put in place) or, for PNG, EImageWriteError.
void SaveImageToFile(const TRasterImage& image, const std::string& fileName);

// The same with another table of writers, for tests.
void SaveImageToFile(const TRasterImage& image, const std::string& fileName,
                     std::span<const TImageWriterEntry> writers);
