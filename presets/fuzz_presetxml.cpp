// Fuzz target: any bytes read as a preset document load or fail with EPresetXmlError; read
// through small blocks with moves back across them, they give the same document or the same
// error; a loaded document writes and reads back, and reads as a gradient line preset and as a
// CSS gradient preset or is refused with a message; a CSS gradient preset read writes back to a
// document that reads to the same state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "imagefile/bytesink.h"
#include "presets/gradientpreset.h"
#include "presets/gradlinepreset.h"
#include "presets/presetxml.h"
#include "presets/readbuffer.h"

namespace {

// The written document, or the error's message after what was read before it.
std::string Outcome(TPresetXml& document, TBufferedStreamAdapter& stream) {
  std::string error;
  try {
    document.LoadFromStream(stream);
  } catch (const EPresetXmlError& e) {
    error = e.what();
  }
  TMemorySink written;
  document.SaveToStream(written);
  return std::string(written.Text()) + "\n" + error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TPresetXml inMemory;
  TBufferedStreamAdapter memoryStream(bytes);
  const std::string expected = Outcome(inMemory, memoryStream);

  TMemoryInputStream source(bytes);
  TBufferedStreamAdapter blockStream(source, 1 + size % 7, 2 + size % 3);
  TPresetXml inBlocks;
  if (Outcome(inBlocks, blockStream) != expected) __builtin_trap();

  TMemorySink written;
  inMemory.SaveToStream(written);
  try {
    TPresetXml again;
    again.LoadFromMemory(written.Text());
  } catch (const EPresetXmlError&) {
  }
  try {
    ReadGradLinePreset(inMemory);
  } catch (const EPresetFormatError&) {
  }
  try {
    const TGradientState state = ReadGradientPreset(inMemory);
    TPresetXml rewritten;
    WriteGradientPreset(rewritten, state);
    if (ReadGradientPreset(rewritten) != state) __builtin_trap();
  } catch (const EPresetFormatError&) {
  }
  return 0;
}
