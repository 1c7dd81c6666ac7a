// Reading preset documents: MB/s for a generated document of many elements, attributes,
// entities and comments, at 2 MB and 20 MB (the time per byte must not grow with the size).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "presets/presetxml.h"

namespace {

std::string GeneratedDocument(std::size_t size) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<!-- generated presets -->\r\n"
      "<Presets kind='bench'>\r\n";
  for (int i = 0; text.size() < size; ++i) {
    const std::string n = std::to_string(i);
    text += "  <preset id=\"" + n + "\" name='Bar &amp; line &#x41;' group=\"g" + n + "\">\r\n";
    text += "    <!-- preset " + n + " -->\r\n";
    text += "    <height>380</height>\r\n    <width>" + n + "</width>\r\n";
    text += "    <g1s>404040FF</g1s>\r\n    <percentage>0.35</percentage>\r\n";
    text += "    <note>a &lt; b &amp;&amp; c &gt; d &#233; &quot;" + n + "&quot;</note>\r\n";
    text += "    <data><![CDATA[raw <data> & more]]></data>\r\n";
    text += "    <empty/>\r\n  </preset>\r\n";
  }
  return text + "</Presets>\r\n";
}

void BM_ReadPresetXmlFromMemory(benchmark::State& state) {
  const std::string text = GeneratedDocument(static_cast<std::size_t>(state.range(0)) << 20);
  for (auto _ : state) {
    TPresetXml document;
    document.LoadFromMemory(text);
    benchmark::DoNotOptimize(document.Root().Items().Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadPresetXmlFromMemory)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

// Through the read-ahead buffer over a file (in the page cache after the first round).
void BM_ReadPresetXmlFromFile(benchmark::State& state) {
  const std::string text = GeneratedDocument(static_cast<std::size_t>(state.range(0)) << 20);
  const auto fileName = std::filesystem::temp_directory_path() / "hueloom_bench_presets.xml";
  { std::ofstream(fileName, std::ios::binary) << text; }
  for (auto _ : state) {
    TPresetXml document;
    document.LoadFromFile(fileName.string());
    benchmark::DoNotOptimize(document.Root().Items().Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  std::filesystem::remove(fileName);
}
BENCHMARK(BM_ReadPresetXmlFromFile)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
