// libFuzzer target for the PCX reader: any bytes must give a picture or an EPictureError, never
// a crash, a hang or a huge allocation. `make fuzz` runs it; `make test` replays pcx_corpus/.
#include <cstddef>
#include <cstdint>

#include "button/pcxreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const TRasterImage image = ReadPcx(data, size);
    (void)image;
  } catch (const EPictureError&) {
  }
  return 0;
}
