// Reading a texture picture from a file: BMP, PNG, GIF and JPEG through Qt's image readers,
// PCX through our own.
#pragma once

#include <QString>

#include "button/picture.h"
#include "gradient/types.h"

// The picture in the file, at its own size. A file whose first byte is the PCX maker's mark
// is read as PCX, whatever its name. Throws EPictureError, naming the file and the reason.
TRasterImage ReadPictureFile(const QString& fileName);
