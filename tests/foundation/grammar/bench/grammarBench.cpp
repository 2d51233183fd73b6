// Throughput of the grammar toolkit: a lexer over 1 MB of SQL-like text, and
// the Earley parser on a short statement and on a long list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HLexerTokenizer.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HStringReader.h"

namespace {

enum Kind { kSelect = 1, kFrom, kWhere, kAnd, kIdent, kComma, kEquals, kString };

HLexerTokenizer* sqlLexer() {
  HLexerDef lexer(" \n\t");
  lexer.addWord("select", false);
  lexer.addWord("from", false);
  lexer.addWord("where", false);
  lexer.addWord("and", false);
  lexer.addSymbol(new HIdentifierRule(lexer));
  lexer.addChar(',');
  lexer.addChar('=');
  lexer.addSymbol(new HQuotedStringRule(lexer));
  return new HLexerTokenizer(lexer);
}

std::string sqlText(std::size_t size) {
  std::string text;
  const char* lines[] = {"select name, folder, url from links where id = 'x1' and owner = 'Иванов'\n",
                         "select a from t where b = 'it''s' and c = d\n",
                         "select title from pages where 'unclosed = 1 and x = y\n"};
  for (int i = 0; text.size() < size; ++i) text += lines[i % 3];
  return text;
}

void LexerTokens(benchmark::State& state) {
  std::unique_ptr<HLexerTokenizer> lexer(sqlLexer());
  const std::string text = sqlText(1 << 20);
  std::int64_t tokens = 0;
  for (auto _ : state) {
    HStringReader reader(text.c_str());
    lexer->setInput(&reader);
    for (HToken t = lexer->nextToken(); !t.isEnd(); t = lexer->nextToken()) ++tokens;
    lexer->setInput(nullptr);
  }
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(LexerTokens)->Unit(benchmark::kMillisecond);

// statement = select columns from ident where conditions
HEarleyParser* statementParser() {
  HGrammar* g = new HGrammar();
  auto t = [g](int kind) { return new HCharTerminal(*g, kind); };
  HGrammarRule* value = new HGrammarRule(*g, t(kIdent));
  value->addAlternative(t(kString));
  HGrammarRule* condition = new HGrammarRule(*g, t(kIdent), t(kEquals), value);
  HListRule* columns = new HListRule(*g, nullptr, t(kIdent), t(kComma), nullptr);
  HListRule* conditions = new HListRule(*g, nullptr, condition, t(kAnd), nullptr);
  g->setStart(new HGrammarRule(*g, t(kSelect), columns, t(kFrom), t(kIdent), t(kWhere), conditions));
  return new HEarleyParser(g);
}

void addToken(HTokenArray& tokens, int kind, const char* text) { tokens.add(HToken(kind, text)); }

void EarleyStatement(benchmark::State& state) {
  std::unique_ptr<HEarleyParser> parser(statementParser());
  HTokenArray tokens;
  addToken(tokens, kSelect, "select");
  for (int i = 0; i < 4; ++i) {
    if (i) addToken(tokens, kComma, ",");
    addToken(tokens, kIdent, "c");
  }
  addToken(tokens, kFrom, "from");
  addToken(tokens, kIdent, "t");
  addToken(tokens, kWhere, "where");
  for (int i = 0; i < 5; ++i) {
    if (i) addToken(tokens, kAnd, "and");
    addToken(tokens, kIdent, "x");
    addToken(tokens, kEquals, "=");
    addToken(tokens, kString, "'1'");
  }
  addToken(tokens, 0, "");  // 30 tokens, then the end
  for (auto _ : state) {
    HTokenArrayReader reader(&tokens);
    std::unique_ptr<HParseNode> node(parser->parse(reader));
    if (!node) state.SkipWithError("no parse");
    HParseTree tree(*node);
    benchmark::DoNotOptimize(tree.childCount());
  }
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EarleyStatement)->Unit(benchmark::kMicrosecond);

void EarleyLongList(benchmark::State& state) {
  HGrammar* g = new HGrammar();
  g->setStart(new HListRule(*g, new HCharTerminal(*g, '('), new HCharTerminal(*g, kIdent),
                            new HCharTerminal(*g, kComma), new HCharTerminal(*g, ')')));
  HEarleyParser parser(g);
  HTokenArray tokens;
  addToken(tokens, '(', "(");
  for (int i = 0; i < 5000; ++i) {
    if (i) addToken(tokens, kComma, ",");
    addToken(tokens, kIdent, "v");
  }
  addToken(tokens, ')', ")");
  for (auto _ : state) {
    HTokenArrayReader reader(&tokens);
    std::unique_ptr<HParseNode> node(parser.parse(reader));
    if (!node) state.SkipWithError("no parse");
    HParseTree tree(*node);
    benchmark::DoNotOptimize(tree.childCount());
  }
  state.counters["statements/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EarleyLongList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
