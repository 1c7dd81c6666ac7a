// Fuzz target: any text is tokenized to its end with every token inside the text, and a colour
// read from it is written as a text that reads back to the same colour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cssgradient/colorreader.h"
#include "cssgradient/colorwriter.h"
#include "cssgradient/csstokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TCssTokenizer tokenizer(text);
  for (TCssToken token = tokenizer.Next(); !token.Is(TCssTokenType::end); token = tokenizer.Next())
    if (token.text.empty() || token.text.data() < text.data() ||
        token.text.data() + token.text.size() > text.data() + text.size())
      __builtin_trap();
  try {
    const TCssColor color = ReadCssColor(text);
    if (ReadCssColor(WriteCssColor(color)) != color) __builtin_trap();
  } catch (const ECssSyntaxError&) {
  }
  return 0;
}
