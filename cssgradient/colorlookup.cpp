// Highway compiles this file once for each instruction set it targets and picks one at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "cssgradient/colorlookup.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "cssgradient/colorlookup.h"

// Everything from here to HWY_AFTER_NAMESPACE is compiled again for each instruction set, in a
// namespace of its own, so helpers called from the vector code belong inside it too.
HWY_BEFORE_NAMESPACE();
namespace hueloom::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::ScalableTag<float>;
using VF = hn::Vec<DF>;

// Abramowitz and Stegun 4.4.49, as the geometry's conic rows use it: atan(r), 0 <= r <= 1.
VF AtanUnit(DF df, VF r) {
  // The polynomial runs in r squared by Horner's rule, highest power first; the last step adds r
  // itself, so small ratios come out as nearly r.
  const VF r2 = hn::Mul(r, r);
  VF p = hn::Set(df, 0.0028662257f);
  p = hn::MulAdd(p, r2, hn::Set(df, -0.0161657367f));
  p = hn::MulAdd(p, r2, hn::Set(df, 0.0429096138f));
  p = hn::MulAdd(p, r2, hn::Set(df, -0.0752896400f));
  p = hn::MulAdd(p, r2, hn::Set(df, 0.1065626393f));
  p = hn::MulAdd(p, r2, hn::Set(df, -0.1420889944f));
  p = hn::MulAdd(p, r2, hn::Set(df, 0.1999355085f));
  p = hn::MulAdd(p, r2, hn::Set(df, -0.3333314528f));
  return hn::MulAdd(hn::Mul(r, r2), p, r);
}

// The clockwise turns from up of (dx, dy), dy pointing down, less `start`, in [0, 1).
VF ConicPlace(DF df, VF dx, VF dy, VF start) {
  const VF ax = hn::Abs(dx), ay = hn::Abs(dy);
  // Dividing the smaller side by the larger keeps the ratio within 0..1, the range AtanUnit takes.
  const VF larger = hn::Max(ax, ay), smaller = hn::Min(ax, ay);
  // The floor on the divisor turns 0/0 at the centre into a ratio of 0, so the centre gets the
  // place of straight up.
  const VF ratio =
      hn::Div(smaller, hn::Max(larger, hn::Set(df, std::numeric_limits<float>::min())));
  const VF a = hn::Mul(AtanUnit(df, ratio), hn::Set(df, float(1 / (2 * std::numbers::pi))));
  // The angle was measured from the nearer axis; when that is the horizontal one, it is taken from
  // a quarter turn.
  const VF fromVertical = hn::IfThenElse(hn::Gt(ax, ay), hn::Sub(hn::Set(df, 0.25f), a), a);
  const VF right = hn::IfThenElse(hn::Gt(dy, hn::Zero(df)),
                                  hn::Sub(hn::Set(df, 0.5f), fromVertical), fromVertical);
  // The left half mirrors the right: (-1, 0) gives a = 0, a quarter turn from the vertical, and so
  // 0.75 turns.
  const VF turns =
      hn::IfThenElse(hn::Lt(dx, hn::Zero(df)), hn::Sub(hn::Set(df, 1.0f), right), right);
  const VF t = hn::Sub(turns, start);
  const VF up = hn::IfThenElse(hn::Lt(t, hn::Zero(df)), hn::Add(t, hn::Set(df, 1.0f)), t);
  // Adding 1 to a tiny negative number can round to exactly 1, which has to become 0 to stay below
  // 1.
  return hn::IfThenElse(hn::Ge(up, hn::Set(df, 1.0f)), hn::Sub(up, hn::Set(df, 1.0f)), up);
}

// The kind is a template argument, so the choice of formula is made at compile time and not for
// each vector.
template <TPlaceKind kKind>
void Run(const TRunPlaces& run, int count, const TColorTable& table, float* places,
         std::uint32_t* out, float* low, float* high) {
  const DF df;
  const hn::RebindToSigned<DF> di;
  const hn::RebindToUnsigned<DF> du;
  const int lanes = int(hn::Lanes(df));
  const VF origin = hn::Set(df, table.origin), scale = hn::Set(df, table.scale);
  const VF zero = hn::Zero(df), last = hn::Set(df, float(table.last));
  const VF first = hn::Set(df, run.first), step = hn::Set(df, run.step);
  const VF dy = hn::Set(df, run.dy), dy2 = hn::Set(df, run.dy * run.dy);
  const VF start = hn::Set(df, run.start), iota = hn::Iota(df, 0);
  const auto keep = hn::Set(du, 0xFF00FF00u), byte = hn::Set(du, 0xFFu);
  // With a count of 0 these starting values come out unchanged: low is infinity and high is minus
  // infinity.
  VF vLow = hn::Set(df, std::numeric_limits<float>::infinity());
  VF vHigh = hn::Neg(vLow);
  const auto place = [&](int i) {
    // Each index is computed afresh from i, so rounding errors don't build up along the run.
    const VF index = hn::Add(iota, hn::Set(df, float(i)));
    if constexpr (kKind == TPlaceKind::linear) {
      return hn::MulAdd(index, step, first);
    } else if constexpr (kKind == TPlaceKind::radial) {
      const VF dx = hn::Add(first, index);
      return hn::Sqrt(hn::MulAdd(dx, dx, dy2));
    } else {
      return ConicPlace(df, hn::Add(first, index), dy, start);
    }
  };
  const auto color = [&](VF t) {
    // Clamping comes before the conversion to int, which cuts the fraction off: with origin 0,
    // scale 255 and last 255, place 0.5 reads entry 127 and place 1.2 reads entry 255.
    const VF f = hn::Min(hn::Max(hn::Mul(hn::Sub(t, origin), scale), zero), last);
    auto c = hn::GatherIndex(du, table.entries, hn::ConvertTo(di, f));
    // The second and fourth bytes stay where they are: 0xFF332211 becomes 0xFF112233.
    if (table.swapFirstThird)
      c = hn::Or(hn::And(c, keep),
                 hn::Or(hn::And(hn::ShiftRight<16>(c), byte), hn::ShiftLeft<16>(hn::And(c, byte))));
    return c;
  };
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    const VF t = place(i);
    vLow = hn::Min(vLow, t);
    vHigh = hn::Max(vHigh, t);
    hn::StoreU(t, df, places + i);
    hn::StoreU(color(t), du, out + i);
  }
  if (i < count) {
    // The last pixels, fewer than a vector: through a vector's worth of scratch.
    HWY_ALIGN float tailPlaces[HWY_MAX_BYTES / sizeof(float)];
    HWY_ALIGN std::uint32_t tailColors[HWY_MAX_BYTES / sizeof(float)];
    // The lanes past the run's end are computed as well; the clamp in `color` keeps their reads
    // within the table.
    const VF t = place(i);
    hn::Store(t, df, tailPlaces);
    hn::Store(color(t), du, tailColors);
    for (int k = 0; i + k < count; ++k) {
      places[i + k] = tailPlaces[k];
      out[i + k] = tailColors[k];
      // Only lanes that belong to the run count here; taking in the whole vector would widen the
      // range with places no pixel has.
      vLow = hn::Min(vLow, hn::Set(df, tailPlaces[k]));
      vHigh = hn::Max(vHigh, hn::Set(df, tailPlaces[k]));
    }
  }
  *low = hn::GetLane(hn::MinOfLanes(df, vLow));
  *high = hn::GetLane(hn::MaxOfLanes(df, vHigh));
}

void PlaceAndLookUpHere(const TRunPlaces& run, int count, const TColorTable& table, float* places,
                        std::uint32_t* out, float* low, float* high) {
  switch (run.kind) {
    case TPlaceKind::linear:
      return Run<TPlaceKind::linear>(run, count, table, places, out, low, high);
    case TPlaceKind::radial:
      return Run<TPlaceKind::radial>(run, count, table, places, out, low, high);
    case TPlaceKind::conic:
      return Run<TPlaceKind::conic>(run, count, table, places, out, low, high);
  }
}

}  // namespace hueloom::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hueloom {
// Builds the table of the compiled versions, once, from which the call below picks at run time.
HWY_EXPORT(PlaceAndLookUpHere);
}  // namespace hueloom

void PlaceAndLookUp(const TRunPlaces& run, int count, const TColorTable& table, float* places,
                    std::uint32_t* out, float* low, float* high) {
  HWY_DYNAMIC_DISPATCH(hueloom::PlaceAndLookUpHere)(run, count, table, places, out, low, high);
}
#endif
