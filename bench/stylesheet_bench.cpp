// What reading a site's stylesheet costs: a generated one the size of Bootstrap's CSS (about
// 280 KB) and ten times that, decoded and parsed whole. The checker's budget for Bootstrap's
// CSS is 50 ms from bytes to report; the reader must stay well inside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "stylesheet/stylesheet.h"

namespace {

// A stylesheet in Bootstrap's manner: custom properties on :root, utility and component rules,
// gradients, media queries with nested rules, comments and a few nested rules.
std::string GeneratedStylesheet(std::size_t size) {
  std::string css =
      "@charset \"UTF-8\";\n/*!\n * A generated stylesheet\n */\n:root,\n[data-bs-theme=light] "
      "{\n";
  for (int i = 0; i < 200; ++i)
    css += "  --bs-color-" + std::to_string(i) + ": #" + std::to_string(100000 + i * 37) + ";\n";
  css += "}\n";
  for (int i = 0; css.size() < size; ++i) {
    const std::string n = std::to_string(i);
    css += ".btn-" + n + ", .btn-check:checked + .btn-" + n + ":hover > .icon::before {\n";
    css += "  --bs-btn-bg: var(--bs-color-" + std::to_string(i % 200) + ");\n";
    css += "  padding: 0.375rem 0.75rem;\n  border: var(--bs-border-width) solid transparent;\n";
    css +=
        "  background-image: linear-gradient(180deg, rgba(255, 255, 255, 0.15), "
        "rgba(255, 255, 255, 0) 50%) !important;\n";
    css += "  transition: color 0.15s ease-in-out, background-color 0.15s ease-in-out;\n}\n";
    if (i % 10 == 0) {
      css += "@media (min-width: 768px) and (prefers-reduced-motion: no-preference) {\n";
      css += "  .col-md-" + n + " { flex: 0 0 auto; width: 8.33333333%; }\n";
      css += "  .card-" + n + " { & > .card-body { margin-block: calc(1rem * 2); } }\n}\n";
    }
    if (i % 25 == 0)
      css += "@font-face { font-family: \"f" + n + "\"; src: url(\"f" + n +
             ".woff2\") format(\"woff2\"); }\n";
  }
  return css;
}

void ReadGenerated(benchmark::State& state) {
  const std::string css = GeneratedStylesheet(static_cast<std::size_t>(state.range(0)));
  std::size_t rules = 0;
  for (auto _ : state) {
    const TStylesheet sheet = ReadStylesheet(css);
    rules = sheet.rules.size();
    benchmark::DoNotOptimize(rules);
  }
  state.counters["rules"] = static_cast<double>(rules);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(css.size()));
}

void BM_ReadStylesheet(benchmark::State& state) { ReadGenerated(state); }
BENCHMARK(BM_ReadStylesheet)
    ->Arg(280 * 1024)
    ->Arg(2800 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
