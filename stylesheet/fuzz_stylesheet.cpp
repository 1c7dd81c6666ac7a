// Fuzz target: any bytes are read as a stylesheet without a crash, and every place the tree
// gives lies within the text, each declaration's range and value range within its rule's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stylesheet/stylesheet.h"

namespace {

// The trap stops the fuzzer on the very input that broke a rule, and unlike assert it stays in
// builds that define NDEBUG.
void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void CheckTokens(const TStylesheet& sheet, const std::vector<TSheetToken>& tokens,
                 TSheetRange within) {
  for (const TSheetToken& token : tokens) {
    Check(token.offset >= within.begin && token.offset < within.end);
    Check(token.offset + sheet.TextOf(token).size() <= within.end);
    Check(sheet.Place(token).offset <= sheet.source->sourceSize);
  }
}

void CheckRule(const TStylesheet& sheet, const TSheetRule& rule, TSheetRange within) {
  Check(within.begin <= rule.range.begin && rule.range.begin <= rule.range.end &&
        rule.range.end <= within.end);
  CheckTokens(sheet, rule.prelude, rule.range);
  CheckTokens(sheet, rule.blockTokens, rule.range);
  for (const TSheetDeclaration& declaration : rule.declarations) {
    const TSheetRange range = declaration.range;
    const TSheetRange value = declaration.valueRange;
    Check(rule.range.begin <= range.begin && range.begin <= range.end &&
          range.end <= rule.range.end);
    // Both bounds are inclusive because a declaration with no value gets an empty range at its own
    // end, where begin and end are equal.
    Check(range.begin <= value.begin && value.begin <= value.end && value.end <= range.end);
    CheckTokens(sheet, declaration.value, value);
  }
  // The rule's own range becomes the bound for its inner rules, so containment in the whole text
  // carries down through each level.
  for (const TSheetRule& inner : rule.rules) CheckRule(sheet, inner, rule.range);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TStylesheet sheet = ReadStylesheet({reinterpret_cast<const char*>(data), size});
  const TSheetRange whole{0, sheet.Text().size()};
  for (const TSheetRule& rule : sheet.rules) CheckRule(sheet, rule, whole);
  // An error raised at the end of the input sits at whole.end itself, so the bound is inclusive.
  for (const TSheetError& error : sheet.errors) Check(error.offset <= whole.end);
  // The step grows with the text so that at most 64 offsets are tried: 6400 bytes give a step of
  // 101, and an empty text still gets its one check at 0.
  for (std::size_t offset = 0; offset <= whole.end; offset += 1 + whole.end / 64)
    Check(sheet.source->SourceOffset(offset) <= size);
  return 0;
}
