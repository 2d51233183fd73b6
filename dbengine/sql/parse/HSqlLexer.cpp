#include "dbengine/sql/parse/HSqlLexer.h"

#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/io/HStringReader.h"

namespace {

constexpr const char* kDelimiters = " \n\t";
constexpr const char* kDigits = "0123456789";
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Every use of a piece gets its own symbols, so no rule of the scanner
// shares a subtree with another.
HGrammarSymbol* digit(HGrammar& g) { return new HCharSetRule(g, kDigits); }
HGrammarSymbol* anyDigits(HGrammar& g) { return new HListRule(g, nullptr, digit(g), nullptr, nullptr); }
HGrammarSymbol* digitRun(HGrammar& g) { return new HGrammarRule(g, digit(g), anyDigits(g)); }

HGrammarSymbol* minus(HGrammar& g) { return new HCharTerminal(g, '-'); }
HGrammarSymbol* point(HGrammar& g) { return new HCharTerminal(g, '.'); }

// A number needs a digit: a lone "-" or "-." would otherwise be read as 0
// and stored where the user wrote no value at all.
HGrammarSymbol* integerRule(HGrammar& g) {
  HGrammarRule* rule = new HGrammarRule(g, digitRun(g));
  rule->addAlternative(minus(g), digitRun(g));
  return rule;
}

// "1." is a real; ".5" is a point and an integer, since a real begins with
// a digit or a minus sign. Written right-linear (each alternative a first
// character and one rule for the rest): the scanner then gives every state
// of a real the real's kind.
HGrammarSymbol* realRule(HGrammar& g) {
  // Digits, then the point, then any digits.
  HGrammarRule* mantissa = new HGrammarRule(g);
  mantissa->addAlternative(digit(g), mantissa);
  mantissa->addAlternative(point(g), anyDigits(g));
  HGrammarRule* afterMinus = new HGrammarRule(g, digit(g), mantissa);
  afterMinus->addAlternative(point(g), digitRun(g));
  HGrammarRule* rule = new HGrammarRule(g, digit(g), mantissa);
  rule->addAlternative(minus(g), afterMinus);
  return rule;
}

HGrammarSymbol* parameterRule(HGrammar& g) { return new HGrammarRule(g, new HCharTerminal(g, ':'), anyDigits(g)); }

HGrammarSymbol* identifierRule(HGrammar& g) {
  std::string rest = std::string(kLetters) + kDigits + "_$";
  return new HGrammarRule(g, new HCharSetRule(g, kLetters),
                          new HListRule(g, nullptr, new HCharSetRule(g, rest.c_str()), nullptr, nullptr));
}

// A non-owning list over constant words; the list type holds plain pointers.
HPtrArray<char> buildKeywords(std::initializer_list<const char*> words) {
  HPtrArray<char> list(0, 16, 16);
  for (const char* word : words) list.add(const_cast<char*>(word));
  return list;
}

HLexerTokenizer* keywordTokenizer(const HPtrArray<char>& words) {
  HLexerDef definition(kDelimiters);
  for (int i = 0; i < words.count(); ++i) definition.addWord(words[i], false);
  return new HLexerTokenizer(definition);
}

}  // namespace

const HPtrArray<char>& sqlKeywords() {
  static const HPtrArray<char> words = buildKeywords(
      {"and",       "create",     "select", "insert",  "update",     "delete",    "rollback", "commit", "alter",
       "savepoint", "constraint", "index",  "add",     "references", "generator", "table",    "from",   "where",
       "into",      "set",        "values", "primary", "foreign",    "unique",    "key",      "of",     "not",
       "null",      "to",         "is",     "order",   "group",      "by"});
  return words;
}

const HPtrArray<char>& sqlExtraKeywords() {
  static const HPtrArray<char> words = (sqlKeywords(), buildKeywords({"in", "for"}));
  return words;
}

HSqlLexer::HSqlLexer(HLexerDef& definition, std::int32_t identifierKind)
    : HLexerTokenizer(definition),
      identifierKind_(identifierKind),
      keywords_(keywordTokenizer(sqlKeywords())),
      extraKeywords_(keywordTokenizer(sqlExtraKeywords())) {}

HSqlLexer::~HSqlLexer() = default;

std::int32_t HSqlLexer::keywordPosition(HLexerTokenizer& keywords, const HString& word) {
  HStringReader reader(word.text());
  keywords.setInput(&reader);
  HToken keyword = keywords.nextToken();
  keywords.setInput(nullptr);
  // A word that only begins with a keyword (selected, index2) stays a name.
  if (keyword.kind <= 0 || keyword.text.length() != word.length()) return 0;
  return keyword.kind;
}

std::int32_t HSqlLexer::wordKind(const HString& word) {
  // Bounded: names without end (generated ones) must not grow it for good.
  constexpr std::size_t kMostWords = 4096;
  std::string key(word.text(), static_cast<std::size_t>(word.length()));
  if (auto found = wordKinds_.find(key); found != wordKinds_.end()) return found->second;
  std::int32_t kind = identifierKind_;
  std::int32_t position = keywordPosition(*keywords_, word);
  if (position > 0) {
    kind = identifierKind_ + position;
  } else if ((position = keywordPosition(*extraKeywords_, word)) > 0) {
    kind = identifierKind_ + sqlKeywords().count() + position;
  }
  if (wordKinds_.size() >= kMostWords) wordKinds_.clear();
  wordKinds_.emplace(std::move(key), kind);
  return kind;
}

HToken HSqlLexer::nextToken() {
  HToken token = HLexerTokenizer::nextToken();
  if (token.kind == identifierKind_) token.kind = wordKind(token.text);
  if (token.text.length() == 0) token.kind = kSqlEnd;
  return token;
}

HSqlLexer* makeSqlLexer() {
  HLexerDef definition(kDelimiters);
  for (char c : {'(', ')', '=', '.', ';', '*', ','}) definition.addChar(c);
  definition.addSymbol(new HQuotedStringRule(definition));
  definition.addSymbol(integerRule(definition));
  definition.addSymbol(realRule(definition));
  definition.addSymbol(parameterRule(definition));
  definition.addSymbol(identifierRule(definition));
  // The tokenizer keeps its compiled scanner; the definition goes now.
  return new HSqlLexer(definition, kSqlIdentifier);
}

void buildSqlLexer(HEngineSession& session) { session.setLexer(makeSqlLexer()); }
