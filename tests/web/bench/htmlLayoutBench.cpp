// Lexing, building and laying out a page of about 1 MB of text and tables,
// the way the HTML view does it: the body lexer alone, the layout builder
// (which lexes as it builds), and the layout of the built page at a window
// width. Texts are measured at a fixed width per character, as no fonts
// exist natively.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/io/HStringReader.h"
#include "tests/web/bench/benchPage.h"
#include "web/document/HMemorySource.h"
#include "web/html/HHtmlBodyLexer.h"
#include "web/html/HHtmlDocument.h"
#include "web/html/HHtmlToken.h"
#include "web/net/HUrl.h"
#include "window/core/HTextMeasurer.h"
#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr int kWindowWidth = 1000;

class FixedMeasurer : public HTextMeasurer {
 public:
  void selectFont(const HFont*) override {}
  HSize textExtent(const char* text) const override {
    return text ? HSize(7 * static_cast<int>(std::strlen(text)), 16) : HSize();
  }
};

std::unique_ptr<HHtmlDocument> document() {
  auto* source = new HMemorySource(HUrl("file://bench.html"), 65536);
  source->memoryStream().write(benchPage().data(), static_cast<int>(benchPage().size()));
  return std::make_unique<HHtmlDocument>(source, nullptr);
}

void layOut(HLayoutItem& item, FixedMeasurer& measurer) {
  HPaintContext context(&measurer);
  context.area = HRect(0, 0, kWindowWidth, HPaintContext::kUnbounded);
  context.cell = HSize(8, 16);
  item.layout(context);
}

void BM_Lex(benchmark::State& state) {
  for (auto _ : state) {
    HStringReader reader(benchPage().c_str());
    HHtmlBodyLexer lexer(&reader);
    HHtmlToken token;
    int tokens = 0;
    for (lexer.nextToken(token); !token.isEnd(); lexer.nextToken(token)) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(benchPage().size()));
}
BENCHMARK(BM_Lex)->Unit(benchmark::kMillisecond);

void BM_Build(benchmark::State& state) {
  std::unique_ptr<HHtmlDocument> doc = document();
  for (auto _ : state) {
    std::unique_ptr<HLayoutItem> built(doc->createLayout());
    benchmark::DoNotOptimize(built.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(benchPage().size()));
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state) {
  std::unique_ptr<HHtmlDocument> doc = document();
  std::unique_ptr<HLayoutItem> built(doc->createLayout());
  FixedMeasurer measurer;
  for (auto _ : state) {
    layOut(*built, measurer);
    benchmark::DoNotOptimize(built->bounds.cy);
  }
  state.counters["height"] = built->bounds.cy;
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

// What a view does with a new page: build it and lay it out.
void BM_BuildAndLayout(benchmark::State& state) {
  std::unique_ptr<HHtmlDocument> doc = document();
  FixedMeasurer measurer;
  for (auto _ : state) {
    std::unique_ptr<HLayoutItem> built(doc->createLayout());
    layOut(*built, measurer);
    benchmark::DoNotOptimize(built->bounds.cy);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(benchPage().size()));
}
BENCHMARK(BM_BuildAndLayout)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
