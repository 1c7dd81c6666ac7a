// Highway compiles this file once for each instruction set it targets and picks one at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "cssgradient/colorlookup.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>

#include "cssgradient/colorlookup.h"

HWY_BEFORE_NAMESPACE();
namespace hueloom::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void LookupColorsHere(const float* places, int count, float origin, float scale, int last,
                      const std::uint32_t* table, bool swapFirstThird, std::uint32_t* out,
                      float* low, float* high) {
  const hn::ScalableTag<float> df;
  const hn::RebindToSigned<decltype(df)> di;
  const hn::RebindToUnsigned<decltype(df)> du;
  const int lanes = int(hn::Lanes(df));
  const auto vOrigin = hn::Set(df, origin), vScale = hn::Set(df, scale);
  const auto vZero = hn::Zero(df), vLast = hn::Set(df, float(last));
  auto vLow = hn::Set(df, *low), vHigh = hn::Set(df, *high);
  const auto keep = hn::Set(du, 0xFF00FF00u), byte = hn::Set(du, 0xFFu);
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    const auto t = hn::LoadU(df, places + i);
    vLow = hn::Min(vLow, t);
    vHigh = hn::Max(vHigh, t);
    const auto f = hn::Min(hn::Max(hn::Mul(hn::Sub(t, vOrigin), vScale), vZero), vLast);
    auto c = hn::GatherIndex(du, table, hn::ConvertTo(di, f));
    if (swapFirstThird)
      c = hn::Or(hn::And(c, keep),
                 hn::Or(hn::And(hn::ShiftRight<16>(c), byte), hn::ShiftLeft<16>(hn::And(c, byte))));
    hn::StoreU(c, du, out + i);
  }
  float lo = hn::GetLane(hn::MinOfLanes(df, vLow)), hi = hn::GetLane(hn::MaxOfLanes(df, vHigh));
  for (; i < count; ++i) {
    const float t = places[i];
    lo = t < lo ? t : lo;
    hi = t > hi ? t : hi;
    std::uint32_t c = table[LookupCell(t, origin, scale, last)];
    if (swapFirstThird) c = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    out[i] = c;
  }
  *low = lo;
  *high = hi;
}

}  // namespace hueloom::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hueloom {
HWY_EXPORT(LookupColorsHere);
}  // namespace hueloom

void LookupColors(const float* places, int count, float origin, float scale, int last,
                  const std::uint32_t* table, bool swapFirstThird, std::uint32_t* out, float* low,
                  float* high) {
  HWY_DYNAMIC_DISPATCH(hueloom::LookupColorsHere)
  (places, count, origin, scale, last, table, swapFirstThird, out, low, high);
}
#endif
