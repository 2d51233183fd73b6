// The grammar toolkit beside generated peers, in one process and taking
// turns: our lexer against flex (-Cf) and re2c scanners for the same token
// set, our Earley parser against bison's LALR and GLR parsers for the same
// grammar, our text patterns against RE2. After the runs the ratios are
// printed (ours over the peer's time), with the growth exponent and the
// peak memory per token of the Earley parser on long lists.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <re2/re2.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HLexerTokenizer.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTextPattern.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HByteBufferReader.h"
#include "foundation/io/HFileCharReader.h"
#include "foundation/io/HStringReader.h"
#include "peerTokens.h"
#include "tests/support/RatioReporter.h"

// Heap bytes in use and their peak, for the memory figure of the parser:
// counted only while that figure is taken, so the timed runs pay nothing.
namespace {
std::atomic<bool> heapCounting{false};
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

// Serves both forms of operator new below. A request for zero bytes becomes one, since malloc(0)
// may return null, which would be taken for failure here. What is counted is malloc_usable_size(),
// not the size asked for, so that uncounted() can take off the same figure knowing nothing but the
// pointer.
void* counted(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (!heapCounting.load(std::memory_order_relaxed)) return p;
  long long now = heapInUse += static_cast<long long>(malloc_usable_size(p));
  long long peak = heapPeak.load();
  // A failed exchange reloads peak with the value another thread has just stored, so the loop ends
  // either when this figure is in or when a higher one is already there.
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

// Blocks allocated before counting began are subtracted too if they are freed during it. So
// heapInUse is a running difference that may go below zero, and it means something only against a
// value read earlier.
void uncounted(void* p) {
  if (!p) return;
  if (heapCounting.load(std::memory_order_relaxed)) heapInUse -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

// Replacing the global operators brings the containers and the standard library in this process
// under the count, not just the code here. Plain, array and sized forms go through the same pair
// of functions, so what malloc gave goes back to free.
void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

// The order fixes the kinds: the word at index i must be kind i + 1, so "select" at 0 is
// kPeerSelect = 1 and "by" at 15 is kPeerBy = 16. The header declares the array extern, so it
// stands outside the unnamed namespaces.
const char* const kPeerKeywords[16] = {"select", "from",   "where", "and",    "or",     "not",   "insert", "into",
                                       "values", "update", "set",   "delete", "create", "table", "order",  "by"};
// Ten characters and the closing NUL fill the 11 places, and peerLexer() stops at that NUL. Their
// order follows the enum from kPeerComma = 19 to kPeerGreater = 28.
const char kPeerChars[11] = ",=();*+-<>";

namespace {

// The order of the calls numbers the kinds: keywords 1 to 16, identifier 17, quoted string 18,
// single characters from 19. A rule added or moved here without the same change in PeerTokenKind
// shifts the later kinds, and the check against the peers fails. The caller owns the returned
// tokenizer.
HLexerTokenizer* peerLexer() {
  HLexerDef lexer(" \n\t");
  for (const char* word : kPeerKeywords) lexer.addWord(word, false);
  lexer.addSymbol(new HIdentifierRule(lexer));
  lexer.addSymbol(new HQuotedStringRule(lexer));
  for (const char* c = kPeerChars; *c; ++c) lexer.addChar(*c);
  return new HLexerTokenizer(lexer);
}

// SQL-like text of at least size bytes: keywords, identifiers, quoted texts
// (Windows-1251 letters, doubled apostrophes) and one-character tokens.
const std::string& sqlText() {
  // Built once, on first use, and kept until the process ends, so readers may hold the c_str()
  // pointer without a copy.
  static const std::string text = [] {
    const char* lines[] = {
        "select name, folder, url from links where id = 'x1' and owner = '\xC8\xE2\xE0\xED\xEE\xE2'\n",
        "insert into pages (title, url) values ('it''s', 'http://a.b/c');\n",
        "update links set hits = hits + 1 where not (a < b or c > d);\n", "delete from t where x = -2 order by y;\n",
        "create table t2 (a, b, c); select * from t2 order by a;\n"};
    std::string t;
    // Whole lines are added until the size reaches 4 << 20 = 4,194,304 bytes, so the text
    // overshoots by less than one line and is not cut inside a token.
    for (int i = 0; t.size() < (4u << 20); ++i) t += lines[i % 5];
    return t;
  }();
  return text;
}

// Pulls tokens up to the end token, which enters neither sum. The lexer outlives the reader, which
// the callers create anew for each pass, so the input is detached before returning and no pointer
// to a dead reader stays behind.
PeerScan oursScan(HLexerTokenizer& lexer, HCharStream& reader) {
  PeerScan scan;
  lexer.setInput(&reader);
  for (HToken t = lexer.nextToken(); !t.isEnd(); t = lexer.nextToken()) {
    ++scan.tokens;
    scan.kindSum += t.kind;
  }
  lexer.setInput(nullptr);
  return scan;
}

// The peers must see the tokens ours sees, or the comparison means nothing.
void checkAgainstOurs(benchmark::State& state, const PeerScan& scan) {
  // The reference scan runs once, with its own lexer and reader. The first call comes from
  // finishScan(), after a timed loop has ended, so its cost is not in the measured time.
  static const PeerScan ours = [] {
    std::unique_ptr<HLexerTokenizer> lexer(peerLexer());
    HStringReader reader(sqlText().c_str());
    return oursScan(*lexer, reader);
  }();
  if (scan.tokens != ours.tokens || scan.kindSum != ours.kindSum) {
    std::string why = "tokens " + std::to_string(scan.tokens) + "/" + std::to_string(scan.kindSum) + ", ours " +
                      std::to_string(ours.tokens) + "/" + std::to_string(ours.kindSum);
    state.SkipWithError(why.c_str());
  }
}

// Common end of the scan benchmarks, to be called after the timed loop. The scan passed in is that
// of the last iteration, while the bytes cover the whole run: iterations times text size, from
// which the library derives the throughput.
void finishScan(benchmark::State& state, const PeerScan& scan) {
  checkAgainstOurs(state, scan);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(sqlText().size()));
  state.counters["tokens"] = static_cast<double>(scan.tokens);
}

// The same through views of the reader's bytes, as a caller that only
// looks at the tokens takes them.
PeerScan oursScanViews(HLexerTokenizer& lexer, HCharStream& reader) {
  PeerScan scan;
  lexer.setInput(&reader);
  HTokenView t;
  // nextView() tells the end by its return value, so no end token has to be kept out of the sums
  // and they stay comparable with those of oursScan().
  while (lexer.nextView(t)) {
    ++scan.tokens;
    scan.kindSum += t.kind;
  }
  lexer.setInput(nullptr);
  return scan;
}

void ScanOursView(benchmark::State& state) {
  std::unique_ptr<HLexerTokenizer> lexer(peerLexer());
  // The text is copied into the buffer before timing starts. Only the reader is made per
  // iteration, so that each pass begins at the first byte.
  HByteBuffer buffer(static_cast<int>(sqlText().size()), 1024);
  buffer.append(sqlText().data(), static_cast<int>(sqlText().size()));
  PeerScan scan;
  for (auto _ : state) {
    HByteBufferReader reader(buffer);
    scan = oursScanViews(*lexer, reader);
  }
  finishScan(state, scan);
}

void ScanOursString(benchmark::State& state) {
  std::unique_ptr<HLexerTokenizer> lexer(peerLexer());
  PeerScan scan;
  for (auto _ : state) {
    HStringReader reader(sqlText().c_str());
    scan = oursScan(*lexer, reader);
  }
  finishScan(state, scan);
}

// Same buffer and reader as ScanOursView(), but through nextToken(), so the difference between the
// two is the cost of taking full tokens instead of views.
void ScanOursBuffer(benchmark::State& state) {
  std::unique_ptr<HLexerTokenizer> lexer(peerLexer());
  HByteBuffer buffer(static_cast<int>(sqlText().size()), 1024);
  buffer.append(sqlText().data(), static_cast<int>(sqlText().size()));
  PeerScan scan;
  for (auto _ : state) {
    HByteBufferReader reader(buffer);
    scan = oursScan(*lexer, reader);
  }
  finishScan(state, scan);
}

void ScanOursFile(benchmark::State& state) {
  std::unique_ptr<HLexerTokenizer> lexer(peerLexer());
  // The process id keeps two benchmark processes running at once from writing and removing the
  // same file.
  std::string path = "/tmp/grammar_bench_" + std::to_string(getpid()) + ".sql";
  // The stream is a temporary that is destroyed at the end of this statement, so the text is
  // flushed and closed before the first reader opens the path.
  std::ofstream(path, std::ios::binary) << sqlText();
  PeerScan scan;
  for (auto _ : state) {
    // The reader is constructed inside the loop, so its setup and its refills count towards the
    // measured time, unlike the writing of the file.
    HFileCharReader reader(path.c_str(), 64 * 1024);
    scan = oursScan(*lexer, reader);
  }
  std::remove(path.c_str());
  finishScan(state, scan);
}

void ScanFlex(benchmark::State& state) {
  PeerScan scan;
  for (auto _ : state) scan = flexScan(sqlText().c_str(), sqlText().size());
  finishScan(state, scan);
}

void ScanRe2c(benchmark::State& state) {
  PeerScan scan;
  for (auto _ : state) scan = re2cScan(sqlText().c_str(), sqlText().size());
  finishScan(state, scan);
}

// statement = select columns from ident where conditions, over the kinds of
// the token set above.
HEarleyParser* statementParser() {
  // Builds the grammar for texts such as: select x, x from x where x = '1' and x = '1'. The helper
  // t makes a new terminal at each use, so no terminal object is shared between two rules.
  HGrammar* g = new HGrammar();
  auto t = [g](int kind) { return new HCharTerminal(*g, kind); };
  // A value is an identifier or a quoted string: the constructor gives the first alternative,
  // addAlternative() the second.
  HGrammarRule* value = new HGrammarRule(*g, t(kPeerIdent));
  value->addAlternative(t(kPeerString));
  HGrammarRule* condition = new HGrammarRule(*g, t(kPeerIdent), t(kPeerEquals), value);
  // The arguments are opening token, item, separator and closing token, as listParser() shows with
  // all four given. The nulls leave both lists here without brackets.
  HListRule* columns = new HListRule(*g, nullptr, t(kPeerIdent), t(kPeerComma), nullptr);
  HListRule* conditions = new HListRule(*g, nullptr, condition, t(kPeerAnd), nullptr);
  g->setStart(new HGrammarRule(*g, t(kPeerSelect), columns, t(kPeerFrom), t(kPeerIdent), t(kPeerWhere), conditions));
  return new HEarleyParser(g);
}

// Accepts a bracketed list such as ( x , x , x ), the sequence listKinds() produces.
HEarleyParser* listParser() {
  HGrammar* g = new HGrammar();
  g->setStart(new HListRule(*g, new HCharTerminal(*g, kPeerOpen), new HCharTerminal(*g, kPeerIdent),
                            new HCharTerminal(*g, kPeerComma), new HCharTerminal(*g, kPeerClose)));
  return new HEarleyParser(g);
}

// 30 tokens: select, four columns, from t where, five conditions.
std::vector<int> statementKinds() {
  std::vector<int> kinds{kPeerSelect};
  for (int i = 0; i < 4; ++i) {
    if (i) kinds.push_back(kPeerComma);
    kinds.push_back(kPeerIdent);
  }
  kinds.insert(kinds.end(), {kPeerFrom, kPeerIdent, kPeerWhere});
  for (int i = 0; i < 5; ++i) {
    if (i) kinds.push_back(kPeerAnd);
    kinds.insert(kinds.end(), {kPeerIdent, kPeerEquals, kPeerString});
  }
  // The closing 0 is the end mark the bison parsers need. It makes 31 entries: 1 for select, 4 + 3
  // for the columns, 3 for from, name and where, 5 * 3 + 4 for the conditions, and this one.
  kinds.push_back(0);
  return kinds;
}

// Gives 2 * items + 1 tokens and the closing 0. For 3 items: two brackets, three identifiers and
// two commas are 7 tokens, in a vector of 8.
std::vector<int> listKinds(int items) {
  std::vector<int> kinds{kPeerOpen};
  for (int i = 0; i < items; ++i) {
    if (i) kinds.push_back(kPeerComma);
    kinds.push_back(kPeerIdent);
  }
  kinds.insert(kinds.end(), {kPeerClose, 0});
  return kinds;
}

// The grammars are built from kinds, so the texts are mere fillers: '1' for a quoted string, x for
// other tokens, empty for the end entry, which is added like the rest.
void fillTokens(HTokenArray& tokens, const std::vector<int>& kinds) {
  for (int kind : kinds) tokens.add(HToken(kind, kind == kPeerString ? "'1'" : kind ? "x" : ""));
}

// A new reader per call starts again at the first token, so the array can be parsed repeatedly.
// The tree is freed before returning, which puts its destruction inside the timed loops as well. A
// null tree means the tokens did not parse.
bool oursParse(HEarleyParser& parser, HTokenArray& tokens) {
  HTokenArrayReader reader(&tokens);
  std::unique_ptr<HParseTree> tree(parser.parseTree(reader));
  if (!tree) return false;
  // Using a value read from the tree keeps the compiler from treating the result as dead.
  benchmark::DoNotOptimize(tree->childCount());
  return true;
}

void StatementOurs(benchmark::State& state) {
  // Parser and tokens are prepared once. The loop measures parsing and freeing the tree, not
  // building the grammar.
  std::unique_ptr<HEarleyParser> parser(statementParser());
  HTokenArray tokens;
  fillTokens(tokens, statementKinds());
  for (auto _ : state) {
    if (!oursParse(*parser, tokens)) state.SkipWithError("no parse");
  }
}

// The peers read the bare kinds from an int array, with no token objects or texts.
void StatementBisonLalr(benchmark::State& state) {
  const std::vector<int> kinds = statementKinds();
  for (auto _ : state) {
    if (!bisonLalrParse(kinds.data())) state.SkipWithError("no parse");
  }
}

void StatementBisonGlr(benchmark::State& state) {
  const std::vector<int> kinds = statementKinds();
  for (auto _ : state) {
    if (!bisonGlrParse(kinds.data())) state.SkipWithError("no parse");
  }
}

void ListOurs(benchmark::State& state) {
  std::unique_ptr<HEarleyParser> parser(listParser());
  const std::vector<int> kinds = listKinds(static_cast<int>(state.range(0)));
  HTokenArray tokens;
  fillTokens(tokens, kinds);
  for (auto _ : state) {
    if (!oursParse(*parser, tokens)) state.SkipWithError("no parse");
  }
  // Once more outside the timing, for the heap the parse and its tree need
  // above the tokens.
  long long before = heapInUse.load();
  // heapInUse carries what earlier list lengths left in it, so the peak restarts from the current
  // value, not from zero. If it stood at -500 and rose to 99,500, this parse needed 100,000 bytes.
  heapPeak = before;
  heapCounting = true;
  // The tree is created and destroyed within this call, so both its allocation and its release
  // fall inside the counting window.
  oursParse(*parser, tokens);
  heapCounting = false;
  // The divisor leaves out the closing 0: at 20000 items there are 40001 tokens.
  // printListFigures() looks this counter up by name, so the two spellings must agree.
  state.counters["peakBytesPerToken"] =
      static_cast<double>(heapPeak.load() - before) / static_cast<double>(kinds.size() - 1);
}

void ListBisonGlr(benchmark::State& state) {
  const std::vector<int> kinds = listKinds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!bisonGlrParse(kinds.data())) state.SkipWithError("no parse");
  }
}

// All matches of a pattern over the first 2 MB of the text.
const std::string& searchText() {
  // Cut by length at 2 << 20 = 2,097,152 bytes, so the last line may be incomplete. Both search
  // engines get the same cut.
  static const std::string text = sqlText().substr(0, 2u << 20);
  return text;
}

void searchOurs(benchmark::State& state, const char* pattern) {
  HTextPattern compiled(pattern, true);
  long matches = 0;
  for (auto _ : state) {
    // Reset for each pass, so that the counter reports the matches of one pass and does not grow
    // with the number of iterations.
    matches = 0;
    HStringReader reader(searchText().c_str());
    HByteBuffer text(64, 64);
    HValueArray positions(64, 64);
    while (compiled.find(reader, text, positions)) {
      ++matches;
      // Both outputs are emptied after a match, so that the next find() starts with clear buffers
      // whose objects are reused within the pass.
      text.clear();
      positions.clear();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(searchText().size()));
  state.counters["matches"] = static_cast<double>(matches);
}

void searchRe2(benchmark::State& state, const char* pattern) {
  // Latin1 makes RE2 treat each byte as one character. The text holds single-byte Russian letters
  // that are not valid UTF-8.
  RE2::Options options(RE2::Latin1);
  // Without this RE2 prefers the first alternative that matches, as Perl does. With it the
  // leftmost match is the longest one.
  options.set_longest_match(true);
  RE2 compiled(pattern, options);
  long matches = 0;
  for (auto _ : state) {
    matches = 0;
    // FindAndConsume() moves input past each match. A pattern that can match the empty string
    // would not advance it and would loop for ever, so patterns passed here must need at least one
    // character, as the three below do.
    re2::StringPiece input(searchText());
    while (RE2::FindAndConsume(&input, compiled)) ++matches;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(searchText().size()));
  state.counters["matches"] = static_cast<double>(matches);
}

void SearchLiteralOurs(benchmark::State& state) { searchOurs(state, "owner"); }
void SearchLiteralRe2(benchmark::State& state) { searchRe2(state, "owner"); }
void SearchClassOurs(benchmark::State& state) { searchOurs(state, "\\d+"); }
void SearchClassRe2(benchmark::State& state) { searchRe2(state, "[0-9]+"); }
void SearchWordOurs(benchmark::State& state) { searchOurs(state, "\\w+\\.\\w+"); }
// RE2's own \w knows ASCII only, so the class is spelled out: underscore, Latin letters and the
// bytes C0 to FF, where Windows-1251 has its main Russian letters. The matches counters of a pair
// show whether both engines found the same number.
void SearchWordRe2(benchmark::State& state) { searchRe2(state, "[_A-Za-z\\xC0-\\xFF]+\\.[_A-Za-z\\xC0-\\xFF]+"); }

// Compiling patterns whose repetitions nest deeply, or whose repetition is
// followed by a run of any-character steps (2^n position sets): each must
// stay far below 10 ms, its cost growing with the pattern's length.
void CompilePattern(benchmark::State& state) {
  std::string pattern;
  switch (state.range(0)) {
    // After the b, the set of live positions records which of the last characters were a b. With
    // 13 dots that is up to 2^13 = 8192 sets, with 19 dots 524,288, and with 60 far too many to
    // list in advance.
    case 6: pattern = ".+b" + std::string(13, '.'); break;
    case 7: pattern = "x.+b" + std::string(19, '.'); break;
    case 8: pattern = "x.+b" + std::string(60, '.'); break;
    case 9: pattern = "(\\w*.)+\\d" + std::string(54, '.'); break;
    case 0: pattern = "[*\xDD*\"+++++*++"; break;
    case 1: pattern = "a+++++++"; break;
    case 2:
      pattern = "a";
      // Adds 63 operators in the cycle + + *, giving a pattern of 64 bytes with one repetition
      // stacked on another.
      for (int i = 0; i < 63; ++i) pattern += i % 3 == 2 ? '*' : '+';
      break;
    case 5: pattern = std::string(64, '.'); break;
    case 3:
      pattern = "x";
      // 31 overlapping ".*" between x and y make 1 + 62 + 1 = 64 bytes. A character in the middle
      // can belong to each of them.
      for (int i = 0; i < 31; ++i) pattern += ".*";
      pattern += "y";
      break;
    default:
      // Reached with argument 4: fifteen nested groups around one letter, repeated alternately by
      // * and +, starting with * on the innermost. That is 15 + 1 + 30 = 46 bytes.
      for (int i = 0; i < 15; ++i) pattern += '(';
      pattern += "a";
      for (int i = 0; i < 15; ++i) pattern += i % 2 ? ")+" : ")*";
      break;
  }
  for (auto _ : state) {
    HTextPattern compiled(pattern.c_str(), true);
    // A pattern left without an automaton fails the run, so a short time cannot come from skipping
    // the work being measured.
    if (!compiled.hasAutomaton()) state.SkipWithError("no automaton");
  }
  state.SetLabel(std::to_string(pattern.size()) + " bytes");
}
// The arguments 0 to 9 must cover the cases of the switch; 4 has no label of its own and takes the
// default branch.
BENCHMARK(CompilePattern)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// Ours and the peer one after the other, so both meet the same machine state.
BENCHMARK(ScanOursString)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanFlex)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOursBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanRe2c)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOursFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOursView)->Unit(benchmark::kMillisecond);
BENCHMARK(StatementOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatementBisonLalr)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatementBisonGlr)->Unit(benchmark::kMicrosecond);
// Each length becomes part of the benchmark's name, such as ListOurs/20000. printListFigures() and
// the ratio table in main() look results up by these names, so the lengths have to change
// together.
BENCHMARK(ListOurs)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListBisonGlr)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchLiteralOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchLiteralRe2)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchClassOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchClassRe2)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchWordOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchWordRe2)->Unit(benchmark::kMillisecond);

// After the ratios, the Earley parser's growth over list lengths and its
// peak heap per token.
void printListFigures(const RatioReporter& reporter) {
  // Least-squares slope of log time over log items.
  std::vector<std::pair<double, double>> points;
  // If time = c * n^k, then log time = k * log n + log c, so the slope is the exponent: 1 for
  // linear growth, 2 for quadratic. Lengths that did not run, for instance because of a filter on
  // the command line, are left out.
  for (int n : {1000, 2000, 5000, 10000, 20000, 50000})
    if (const double* time = reporter.time("ListOurs/" + std::to_string(n)))
      points.emplace_back(std::log(n), std::log(*time));
  // One point has no slope: sxx would be 0. Two different lengths are enough to make it positive.
  if (points.size() >= 2) {
    double mx = 0, my = 0;
    for (auto& [x, y] : points) mx += x, my += y;
    mx /= static_cast<double>(points.size());
    my /= static_cast<double>(points.size());
    double sxy = 0, sxx = 0;
    for (auto& [x, y] : points) sxy += (x - mx) * (y - my), sxx += (x - mx) * (x - mx);
    std::printf("Earley list growth exponent over 1k..50k items: %.3f\n", sxy / sxx);
  }
  if (const double* memory = reporter.counter("ListOurs/20000 peakBytesPerToken"))
    std::printf("Earley peak heap per token at 20k items: %.0f bytes\n", *memory);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The reporter gathers the results during the run and is asked for them afterwards, so it has to
  // outlive RunSpecifiedBenchmarks() and both printing steps.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Each entry names our run, the peer's run and the label to print. The list entry uses 20000
  // items because both list benchmarks are registered with that length.
  reporter.printRatios(
      {
          {"ScanOursString", "ScanFlex", "ScanOursString / ScanFlex"},
          {"ScanOursBuffer", "ScanFlex", "ScanOursBuffer / ScanFlex"},
          {"ScanOursFile", "ScanFlex", "ScanOursFile / ScanFlex"},
          {"ScanOursView", "ScanFlex", "ScanOursView / ScanFlex"},
          {"ScanOursString", "ScanRe2c", "ScanOursString / ScanRe2c"},
          {"StatementOurs", "StatementBisonLalr", "StatementOurs / StatementBisonLalr"},
          {"StatementOurs", "StatementBisonGlr", "StatementOurs / StatementBisonGlr"},
          {"ListOurs/20000", "ListBisonGlr/20000", "ListOurs/20000 / ListBisonGlr/20000"},
          {"SearchLiteralOurs", "SearchLiteralRe2", "SearchLiteralOurs / SearchLiteralRe2"},
          {"SearchClassOurs", "SearchClassRe2", "SearchClassOurs / SearchClassRe2"},
          {"SearchWordOurs", "SearchWordRe2", "SearchWordOurs / SearchWordRe2"},
      },
      "peer", benchmark::kMicrosecond);
  printListFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
