// The HTML lexer beside libxml2's HTML parser (SAX callbacks, no tree) and
// gumbo on the same bytes, taking turns in one process: a 10 MB page of
// real-world-shaped markup, and pages of nothing but "<" (no ">" anywhere)
// of growing size, whose time per byte shows that the lexer stays linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <gumbo.h>
#include <libxml/HTMLparser.h>

#include "foundation/io/HStringReader.h"
#include "web/html/HHtmlBodyLexer.h"
#include "web/html/HHtmlLexer.h"
#include "web/html/HHtmlToken.h"

namespace {
// 10 * 1048576 = 10485760 bytes, a lower bound: the last block runs past it and the closing tags
// follow.
constexpr std::size_t kPageBytes = 10u << 20;

// Markup as pages have it: headings and links, paragraphs with entities,
// small tables with images, comments, scripts and forms.
std::string realWorldPage() {
  std::string page =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=windows-1251\">\n"
      "<title>Links &amp; bookmarks</title>\n<style type=\"text/css\">body { font: 10pt Arial; } td.c { color: #333; "
      "}</style>\n"
      "</head>\n<body bgcolor=\"#FFFFFF\" background=\"img/bg.gif\">\n";
  char block[2048];
  for (int n = 0; page.size() < kPageBytes; ++n) {
    // Each of the twelve %d takes the block number, so the arguments must stay in step with the
    // text; %% yields a plain percent sign.
    std::snprintf(
        block, sizeof block,
        "<div class=\"item\" id=\"n%d\">\n<h2><a href=\"/articles/%d.html\" title=\"Article %d\">Title %d "
        "&amp; more</a></h2>\n<p>Lorem ipsum dolor sit amet, <b>consectetur</b> adipiscing elit &copy; 2004."
        "&nbsp;Sed do <i>eiusmod</i> tempor incididunt ut labore et dolore magna aliqua &lt;%d&gt;.</p>\n"
        "<table border=1 cellpadding=\"2\" width=\"100%%\"><tr><td class=c colspan=2><img src=\"img/%d.gif\" "
        "width=16 height=16 alt=\"icon\"></td>\n<td>&#169; %d &quot;quoted&quot;</td></tr>\n"
        "<tr><td>one</td><td>two</td><td><a href='mailto:a%d@example.com'>mail</a></td></tr></table>\n"
        "<!-- item %d ends here -->\n<script type=\"text/javascript\">var x%d = %d; if (x%d > 2) { y = \"a\"; "
        "}</script>\n<form action=\"/s\"><select name=s><option value=1>One<option value=2>Two</select>"
        "<input type=text name=q value=\"\"></form>\n</div>\n",
        n, n, n, n, n, n, n, n, n, n, n, n);
    page += block;
  }
  page += "</body>\n</html>\n";
  return page;
}

// Built on the first call and kept. The benchmarks call it while passing arguments, before their
// timed loop begins, so building the page is not measured.
const std::string& page() {
  static const std::string text = realWorldPage();
  return text;
}

// One buffer serves all sizes and is refilled only when the size changes, so repeated runs at one
// size reuse it. A call with another size changes the text behind references handed out earlier.
const std::string& openBrackets(std::size_t n) {
  static std::string text;
  if (text.size() != n) text.assign(n, '<');
  return text;
}

// Reader and lexer are made anew in each iteration, so every pass starts at the first byte, and
// their construction is part of the time. The text goes in as a C string and must therefore hold
// no NUL.
template <typename Lexer>
void lexAll(benchmark::State& state, const std::string& text) {
  std::int64_t tokens = 0;
  for (auto _ : state) {
    HStringReader reader(text.c_str());
    Lexer lexer(&reader);
    HHtmlToken token;
    for (;;) {
      lexer.nextToken(token);
      if (token.isEnd()) break;
      ++tokens;
    }
  }
  // The count runs over all iterations and leaves out the end token; using it here keeps the
  // compiler from dropping the work.
  benchmark::DoNotOptimize(tokens);
  // Bytes per pass times passes gives a throughput that can be compared across parsers and page
  // sizes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

struct SaxCounts {
  // Counts start and end callbacks alike, so <b>x</b> adds 2.
  std::int64_t elements = 0;
  std::int64_t characters = 0;
};

void saxStart(void* data, const xmlChar*, const xmlChar**) { ++static_cast<SaxCounts*>(data)->elements; }
void saxEnd(void* data, const xmlChar*) { ++static_cast<SaxCounts*>(data)->elements; }
void saxCharacters(void* data, const xmlChar*, int n) { static_cast<SaxCounts*>(data)->characters += n; }
// Swallows warnings and errors, so that broken markup does not fill the output with messages.
void saxQuiet(void*, const char*, ...) {}

// The callbacks only add to counters, so the time is that of parsing and calling back. The handler
// starts zeroed, leaving the other events without a callback.
void libxml2Sax(benchmark::State& state, const std::string& text) {
  htmlSAXHandler handler = {};
  handler.startElement = saxStart;
  handler.endElement = saxEnd;
  handler.characters = saxCharacters;
  handler.warning = saxQuiet;
  handler.error = saxQuiet;
  SaxCounts counts;
  for (auto _ : state) {
    // The parser is created without any first bytes; a context serves one document, so creating
    // and freeing it falls within each timed pass.
    htmlParserCtxtPtr context =
        htmlCreatePushParserCtxt(&handler, &counts, nullptr, 0, nullptr, XML_CHAR_ENCODING_8859_1);
    htmlCtxtUseOptions(context, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
    // The whole text goes in as one chunk, and the final 1 marks the end of the input. The size is
    // passed as an int, which the sizes used here fit.
    htmlParseChunk(context, text.data(), static_cast<int>(text.size()), 1);
    htmlFreeParserCtxt(context);
  }
  benchmark::DoNotOptimize(counts.elements);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Unlike the other two, this builds a full tree, and destroying it is timed as well.
void gumbo(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void PageLexer(benchmark::State& state) { lexAll<HHtmlLexer>(state, page()); }
void PageBodyLexer(benchmark::State& state) { lexAll<HHtmlBodyLexer>(state, page()); }
void PageLibxml2Sax(benchmark::State& state) { libxml2Sax(state, page()); }
void PageGumbo(benchmark::State& state) { gumbo(state, page()); }
void OpenBracketsLexer(benchmark::State& state) {
  lexAll<HHtmlLexer>(state, openBrackets(static_cast<std::size_t>(state.range(0))));
}
void OpenBracketsLibxml2Sax(benchmark::State& state) {
  libxml2Sax(state, openBrackets(static_cast<std::size_t>(state.range(0))));
}
void OpenBracketsGumbo(benchmark::State& state) {
  gumbo(state, openBrackets(static_cast<std::size_t>(state.range(0))));
}
}  // namespace

BENCHMARK(PageLexer)->Unit(benchmark::kMillisecond);
BENCHMARK(PageBodyLexer)->Unit(benchmark::kMillisecond);
BENCHMARK(PageLibxml2Sax)->Unit(benchmark::kMillisecond);
BENCHMARK(PageGumbo)->Unit(benchmark::kMillisecond);
// The size doubles twice. With linear work the bytes per second stay about level from 50000 to
// 200000, whereas quadratic work would halve them at each doubling.
BENCHMARK(OpenBracketsLexer)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
// Runs at 50000 only, to set beside the lexer's result for the same size.
BENCHMARK(OpenBracketsLibxml2Sax)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBracketsGumbo)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
