// Fuzz target: any text is read as a part's line of stops or refused with a syntax error; a line
// read from it is one a part can hold, and its written text reads back to the same line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cssgradient/csstokens.h"
#include "gradient/stoplisttext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TStopLine line;
  try {
    line = ReadStopList(text);
  } catch (const ECssSyntaxError&) {
    return 0;
  }
  if (StopLineProblem(line)) __builtin_trap();
  try {
    if (ReadStopList(WriteStopList(line)) != line) __builtin_trap();
  } catch (const ECssSyntaxError&) {
    __builtin_trap();
  }
  return 0;
}
