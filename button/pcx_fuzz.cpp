// libFuzzer target for the PCX reader: any bytes must give a picture or an EPictureError, never
// a crash, a hang or a huge allocation.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DHUELOOM_FUZZ=ON
//         -DHUELOOM_BUILD_TESTS=OFF -DHUELOOM_BUILD_BENCH=OFF        (one command)
//   cmake --build build-fuzz --target pcx_fuzz
//   mkdir -p /tmp/pcx-corpus && cp button/pcx_corpus/* /tmp/pcx-corpus/
//   ./build-fuzz/button/pcx_fuzz -rss_limit_mb=2048 -max_total_time=600 /tmp/pcx-corpus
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
