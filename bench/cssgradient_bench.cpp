// What a CSS gradient costs at 4K: a plain fill of the same buffer is the floor, and cairo, which
// draws sRGB gradients the way most programs do, is the yardstick to beat.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench/benchgradient.h"
#include "cssgradient/gradientrender.h"

namespace {

using benchgradient::kHeight;
using benchgradient::kStops;
using benchgradient::kWidth;
using benchgradient::TBenchStop;
using TKind = TGradientKind;

void BM_Fill4K(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(std::size_t{kWidth} * kHeight);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), 0xFF1E3C72u);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kWidth} * kHeight * 4);
}
BENCHMARK(BM_Fill4K)->Unit(benchmark::kMillisecond)->UseRealTime();

void AddColorStops(cairo_pattern_t* pattern) {
  for (const TBenchStop& stop : kStops)
    cairo_pattern_add_color_stop_rgb(pattern, stop.offset, stop.red, stop.green, stop.blue);
}

// linear-gradient(30deg, ...): the line through the centre at 30° from "to top", as long as
// CSS makes it, so that its ends touch the box's far corners' perpendiculars.
cairo_pattern_t* LinearPattern() {
  const double angle = 30 * std::numbers::pi / 180;
  const double dx = std::sin(angle), dy = -std::cos(angle);
  const double half = (std::abs(kWidth * dx) + std::abs(kHeight * dy)) / 2;
  const double cx = kWidth / 2.0, cy = kHeight / 2.0;
  cairo_pattern_t* pattern =
      cairo_pattern_create_linear(cx - dx * half, cy - dy * half, cx + dx * half, cy + dy * half);
  AddColorStops(pattern);
  return pattern;
}

// radial-gradient(ellipse farthest-corner at center, ...): cairo draws circles, so the ellipse is
// a unit circle scaled by its two radii, which farthest-corner gives in the box's aspect.
cairo_pattern_t* RadialPattern() {
  const double rx = kWidth / 2.0 * std::numbers::sqrt2, ry = kHeight / 2.0 * std::numbers::sqrt2;
  cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddColorStops(pattern);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, 1 / rx, 1 / ry);
  cairo_matrix_translate(&matrix, -kWidth / 2.0, -kHeight / 2.0);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

// The colour of the stops at `offset`, mixed in sRGB as cairo mixes them.
std::array<double, 3> StopColorAt(double offset) {
  std::size_t next = 1;
  while (next + 1 < kStops.size() && kStops[next].offset < offset) ++next;
  const TBenchStop& a = kStops[next - 1];
  const TBenchStop& b = kStops[next];
  const double share = std::clamp((offset - a.offset) / (b.offset - a.offset), 0.0, 1.0);
  return {a.red + (b.red - a.red) * share, a.green + (b.green - a.green) * share,
          a.blue + (b.blue - a.blue) * share};
}

// conic-gradient(at center, ...): cairo has no conic pattern, so a mesh of wedges around the
// centre, each a patch whose colour runs from one edge's angle to the other's, as programs
// without a conic gradient draw one.
cairo_pattern_t* ConicPattern() {
  constexpr int kWedges = 128;
  const double cx = kWidth / 2.0, cy = kHeight / 2.0;
  const double radius = std::hypot(cx, cy) * 1.2;
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (int wedge = 0; wedge < kWedges; ++wedge) {
    const double t0 = double(wedge) / kWedges, t1 = double(wedge + 1) / kWedges;
    const double a0 = t0 * 2 * std::numbers::pi, a1 = t1 * 2 * std::numbers::pi;
    const auto c0 = StopColorAt(t0), c1 = StopColorAt(t1);
    cairo_mesh_pattern_begin_patch(mesh);
    cairo_mesh_pattern_move_to(mesh, cx, cy);
    cairo_mesh_pattern_line_to(mesh, cx + radius * std::sin(a0), cy - radius * std::cos(a0));
    cairo_mesh_pattern_line_to(mesh, cx + radius * std::sin(a1), cy - radius * std::cos(a1));
    cairo_mesh_pattern_line_to(mesh, cx, cy);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 0, c0[0], c0[1], c0[2]);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 1, c0[0], c0[1], c0[2]);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 2, c1[0], c1[1], c1[2]);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 3, c1[0], c1[1], c1[2]);
    cairo_mesh_pattern_end_patch(mesh);
  }
  return mesh;
}

cairo_pattern_t* CairoPattern(TKind kind) {
  switch (kind) {
    case TKind::linear:
      return LinearPattern();
    case TKind::radial:
      return RadialPattern();
    case TKind::conic:
      return ConicPattern();
  }
  return nullptr;
}

// Cairo filling a 4K ARGB32 surface with the gradient, the pattern made once, as a program
// drawing the same gradient again would keep it.
void BM_CairoGradient(benchmark::State& state, TKind kind) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cairo = cairo_create(surface);
  cairo_pattern_t* pattern = CairoPattern(kind);
  cairo_set_source(cairo, pattern);
  cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    cairo_paint(cairo);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_pattern_destroy(pattern);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  state.SetBytesProcessed(state.iterations() * std::int64_t{kWidth} * kHeight * 4);
}
// The rows are named for the gradient's kind, as the CSS gradient's rows are.
const bool kRegistered = [] {
  for (auto [kind, name] : {std::pair{TKind::linear, "linear"}, std::pair{TKind::radial, "radial"},
                            std::pair{TKind::conic, "conic"}})
    benchmark::RegisterBenchmark((std::string("BM_CairoGradient/kind:") + name).c_str(),
                                 BM_CairoGradient, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace

namespace {

// The same eight stops as an OKLCH gradient, with two transition hints, in the same geometry.
TCssGradient CssGradient(TKind kind) { return benchgradient::BenchCssGradient(kind); }

// The renderer made once, as cairo's pattern is, drawing 8-bit RGBA into a buffer made once.
void BM_CssGradient(benchmark::State& state, TKind kind) {
  const TGradientRenderer renderer(CssGradient(kind), kWidth, kHeight);
  std::vector<std::uint8_t> pixels(std::size_t{kWidth} * kHeight * 4);
  for (auto _ : state) {
    renderer.RenderRgba8(pixels.data(), kWidth * 4, TChannelOrder::rgba);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{kWidth} * kHeight * 4);
}

// What making the renderer costs: the stops resolved, the exact colours sampled, the tables.
void BM_CssGradientSetup(benchmark::State& state, TKind kind) {
  const TCssGradient gradient = CssGradient(kind);
  for (auto _ : state) {
    const TGradientRenderer renderer(gradient, kWidth, kHeight);
    benchmark::DoNotOptimize(&renderer);
  }
}

const bool kCssRegistered = [] {
  for (auto [kind, name] : {std::pair{TKind::linear, "linear"}, std::pair{TKind::radial, "radial"},
                            std::pair{TKind::conic, "conic"}}) {
    benchmark::RegisterBenchmark((std::string("BM_CssGradient/kind:") + name).c_str(),
                                 BM_CssGradient, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("BM_CssGradientSetup/kind:") + name).c_str(),
                                 BM_CssGradientSetup, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
