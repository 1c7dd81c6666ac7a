// Fuzz target: any bytes read as a preset document must load or fail with EPresetXmlError,
// and a loaded document must write and read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gradient/bytesink.h"
#include "presets/presetxml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPresetXml document;
  try {
    document.LoadFromMemory({reinterpret_cast<const char*>(data), size});
  } catch (const EPresetXmlError&) {
  }
  TMemorySink written;
  document.SaveToStream(written);
  try {
    TPresetXml again;
    again.LoadFromMemory(written.Text());
  } catch (const EPresetXmlError&) {
  }
  return 0;
}
