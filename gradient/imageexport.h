// Saving images to files, the format chosen by the file name's extension.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "gradient/imagewriters.h"
#include "gradient/types.h"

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

// Writes the whole image to the file in the format its extension names (compared in lower
// case). The file is replaced all at once: on any error the former file is left as it was and
// no partial file remains. Throws EImageExportError, EFileError (the file cannot be created or
// put in place) or, for PNG, EImageWriteError.
void SaveImageToFile(const TRasterImage& image, const std::string& fileName);

// The same with another table of writers, for tests.
void SaveImageToFile(const TRasterImage& image, const std::string& fileName,
                     std::span<const TImageWriterEntry> writers);
