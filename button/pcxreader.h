// The ZSoft PCX reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "button/picture.h"
#include "gradient/types.h"

// Decodes a whole PCX file held in memory: 1, 2, 4 or 8 bits per pixel in one plane (palette),
// 1 bit in 2 to 4 planes (16-colour header palette), or 8 bits in 3 or 4 planes (RGB, RGBA).
// Throws EPictureError for anything else, for data that ends early, for lines much longer than
// the width needs and for a declared size beyond the picture limits or beyond what the file's
// bytes can expand to.
TRasterImage ReadPcx(const std::uint8_t* data, std::size_t size);
