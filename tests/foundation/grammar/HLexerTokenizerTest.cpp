#include "foundation/grammar/HLexerTokenizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/grammar/HAutomaton.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HProductionList.h"
#include "foundation/io/HByteBufferReader.h"
#include "foundation/io/HFileCharReader.h"
#include "foundation/io/HStringReader.h"
#include "tests/support/TempFolder.h"

namespace {

std::string tokensOf(HTokenStream& tokenizer, int limit = 1000) {
  std::string out;
  for (int i = 0; i < limit; ++i) {
    HToken t = tokenizer.nextToken();
    if (t.isEnd()) return out + "<end " + std::to_string(t.kind) + ">";
    out += "[" + std::string(t.text.text()) + "]" + std::to_string(t.kind) + " ";
  }
  return out + "...";
}

// Delimiters blank, line feed and tab; the words $A and abc.
HLexerTokenizer* makeWords() {
  HLexerDef lexer(" \n\t");
  lexer.addWord("$A", true);
  lexer.addWord("abc", true);
  return new HLexerTokenizer(lexer);
}

}  // namespace

TEST(HLexerTokenizer, WordsAnywhereAndUnmatchedRuns) {
  struct Case {
    const char* input;
    bool keep;
    const char* expected;
  };
  const Case cases[] = {
      {"x$A y", true, "[x]-1 [$A]1 [ ]0 [y]-1 <end 0>"},
      {"x$A y", false, "[x]-1 [$A]1 [y]-1 <end 0>"},
      {"abx", true, "[abx]-1 <end 0>"},
      {"$Ab", true, "[$A]1 [b]-1 <end 0>"},
      {"a  b", true, "[a]-1 [ ]0 [ ]0 [b]-1 <end 0>"},
      {"abcabc\tabc", false, "[abc]2 [abc]2 [abc]2 <end 0>"},
      {"", true, "<end 0>"},
      // An attempt failing at the end gives up its first character; the rest
      // is read again into the same unmatched run.
      {"ab", true, "[ab]-1 <end 0>"},
      {"abab", true, "[abab]-1 <end 0>"},
      {"x$Aab", true, "[x]-1 [$A]1 [ab]-1 <end 0>"},
  };
  std::unique_ptr<HLexerTokenizer> tokenizer(makeWords());
  for (const Case& c : cases) {
    HStringReader reader(c.input);
    tokenizer->setKeepDelimiters(c.keep);
    tokenizer->setInput(&reader);
    EXPECT_EQ(tokensOf(*tokenizer), c.expected) << c.input;
    tokenizer->setInput(nullptr);
  }
}

TEST(HLexerTokenizer, FallsBackToTheLongestCompleteToken) {
  HLexerDef lexer(" ");
  lexer.addWord("$A", true);
  lexer.addWord("$ABC", true);
  lexer.addWord("<", true);
  lexer.addWord("<!--", true);
  HLexerTokenizer tokenizer(lexer);
  tokenizer.setKeepDelimiters(true);
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"$AB", "[$A]1 [B]-1 <end 0>"},
      {"$ABx $ABC", "[$A]1 [Bx]-1 [ ]0 [$ABC]2 <end 0>"},
      {"$A$AB$ABC", "[$A]1 [$A]1 [B]-1 [$ABC]2 <end 0>"},
      {"<!x", "[<]3 [!x]-1 <end 0>"},
      {"<!-<!--", "[<]3 [!-]-1 [<!--]4 <end 0>"},
      {"x<!-", "[x]-1 [<]3 [!-]-1 <end 0>"},
  };
  for (const Case& c : cases) {
    HStringReader reader(c.input);
    tokenizer.setInput(&reader);
    EXPECT_EQ(tokensOf(tokenizer), c.expected) << c.input;
    tokenizer.setInput(nullptr);
  }
  HStringReader reader("$AB");
  tokenizer.setInput(&reader);
  EXPECT_STREQ(tokenizer.nextToken().text.text(), "$A");
  EXPECT_EQ(tokenizer.tell(), 2);
  tokenizer.setInput(nullptr);

  // Every start in a long run of a's reads to the end before falling back;
  // the known failures keep that from reading the run once per start.
  HLexerDef runs(" ");
  runs.addWord("a", true);
  HGrammarSymbol* a = new HCharTerminal(runs, 'a');
  runs.addSymbol(new HListRule(runs, a, a, nullptr, new HCharTerminal(runs, 'b')));
  HLexerTokenizer runTokenizer(runs);
  ASSERT_TRUE(runTokenizer.automaton());
  std::string input(20000, 'a');
  HStringReader longRun(input.c_str());
  runTokenizer.setInput(&longRun);
  std::string expected;
  for (int i = 0; i < 20000; ++i) expected += "[a]1 ";
  EXPECT_EQ(tokensOf(runTokenizer, 100000), expected + "<end 0>");
  runTokenizer.setInput(nullptr);
}

TEST(HLexerTokenizer, EndRepeatsAndTellCountsGivenOutText) {
  std::unique_ptr<HLexerTokenizer> tokenizer(makeWords());
  HStringReader reader("x$A y");
  tokenizer->setInput(&reader);
  tokenizer->setKeepDelimiters(true);
  EXPECT_STREQ(tokenizer->nextToken().text.text(), "x");
  EXPECT_STREQ(tokenizer->nextToken().text.text(), "$A");
  EXPECT_EQ(tokenizer->tell(), 3);
  EXPECT_EQ(tokenizer->position(), 2);
  tokensOf(*tokenizer);
  for (int i = 0; i < 3; ++i) {
    HToken t = tokenizer->nextToken();
    EXPECT_TRUE(t.isEnd());
    EXPECT_EQ(t.kind, 0);
  }
  tokenizer->rewind();
  EXPECT_EQ(tokenizer->position(), 0);
  EXPECT_STREQ(tokenizer->nextToken().text.text(), "x");
  EXPECT_TRUE(tokenizer->seek(1));
  EXPECT_STREQ(tokenizer->nextToken().text.text(), "$A");
  tokenizer->setInput(nullptr);
  HLexerTokenizer copy(*tokenizer);
  HStringReader other("abc");
  copy.setInput(&other);
  EXPECT_EQ(tokensOf(copy), "[abc]2 <end 0>");
  copy.setInput(nullptr);
}

TEST(HLexerTokenizer, QuotedStringsHoldAnyByte) {
  HLexerDef lexer(" ");
  lexer.addSymbol(new HQuotedStringRule(lexer));
  lexer.addSymbol(new HIdentifierRule(lexer));
  lexer.addChar('=');
  HLexerTokenizer tokenizer(lexer);
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"name='Привет, мир'", "[name]2 [=]3 ['Привет, мир']1 <end 0>"},
      {"'it''s' x", "['it''s']1 [x]2 <end 0>"},
      {"''", "['']1 <end 0>"},
      {"Тест", "[Тест]-1 <end 0>"},
  };
  for (const Case& c : cases) {
    HStringReader reader(c.input);
    tokenizer.setInput(&reader);
    EXPECT_EQ(tokensOf(tokenizer), c.expected) << c.input;
    tokenizer.setInput(nullptr);
  }
}

TEST(HLexerTokenizer, StrayQuotesKeepTheirResult) {
  // Each unclosed quote attempt meets the automaton states of the one before;
  // the known failures must give what reading again would give.
  HLexerDef lexer(" ");
  lexer.addSymbol(new HQuotedStringRule(lexer));
  lexer.addWord("a", true);
  HLexerTokenizer tokenizer(lexer);
  std::string input;
  std::string expected;
  for (int i = 0; i < 300; ++i) input += "'a ";
  HStringReader reader(input.c_str());
  tokenizer.setInput(&reader);
  // 'a '  'a ' ... pair up as literals "'a '" followed by "a".
  std::string got = tokensOf(tokenizer, 100000);
  for (int i = 0; i < 150; ++i) expected += "['a ']1 [a]2 ";
  EXPECT_EQ(got, expected + "<end 0>");
  tokenizer.setInput(nullptr);

  std::string open = "x '" + std::string(2000, 'b') + " '" + std::string(10, 'c');
  HStringReader reader2(open.c_str());
  tokenizer.setInput(&reader2);
  got = tokensOf(tokenizer, 100000);
  EXPECT_EQ(got, "[x]-1 ['" + std::string(2000, 'b') + " ']1 [" + std::string(9, 'c') + "c]-1 <end 0>");
  tokenizer.setInput(nullptr);
}

TEST(HLexerTokenizer, UnbuildableDefinitionGivesOnlyTheEnd) {
  HLexerDef lexer(" ");
  HGrammarSymbol* digits = new HCharSetRule(lexer, "0123456789");
  lexer.addSymbol(new HGrammarRule(lexer, digits));
  lexer.addSymbol(new HOptionalRule(lexer, digits));
  HLexerTokenizer tokenizer(lexer);
  EXPECT_EQ(tokenizer.automaton(), nullptr);
  HStringReader reader("12 34");
  tokenizer.setInput(&reader);
  EXPECT_EQ(tokensOf(tokenizer), "<end 0>");
  tokenizer.setInput(nullptr);
}

TEST(HKeywordLexerTokenizer, KeywordKindIsOnePastTheDefinition) {
  HLexerDef lexer(" ");
  lexer.addSymbol(new HIdentifierRule(lexer));
  const char* words[] = {"select", "from", nullptr};
  HKeywordLexerTokenizer tokenizer(lexer, words, false);
  EXPECT_EQ(tokenizer.keywordKind(), 3);
  HStringReader reader("select x");
  tokenizer.setInput(&reader);
  EXPECT_EQ(tokensOf(tokenizer), "[select]1 [x]1 <end 0>");
  tokenizer.setInput(nullptr);
}

namespace {

// The tokenizer's contract read literally: a failed attempt falls back to
// the longest complete token it read, else gives up its first character to
// the unmatched run; the rest is read again, also after the end was met.
std::string referenceTokens(const HLexerTokenizer& tokenizer, const std::string& input) {
  HAutomaton automaton(*tokenizer.automaton());
  std::string out;
  std::size_t next = 0;
  std::string pending;
  std::int32_t pendingKind = 0;
  auto emit = [&](const std::string& text, std::int32_t raw) {
    std::int32_t kind = raw;
    if (raw == 0) {
      kind = -1;
    } else if (raw > tokenizer.kindBase() && raw < tokenizer.kindBase() + tokenizer.kindCount()) {
      kind = raw - tokenizer.kindBase();
    } else {
      if (!tokenizer.keepDelimiters()) return;
      kind = 0;
    }
    out += "[" + text + "]" + std::to_string(kind) + " ";
  };
  for (;;) {
    if (!pending.empty()) {
      emit(pending, pendingKind);
      pending.clear();
      continue;
    }
    automaton.setCurrent(2);
    std::string unmatched;
    std::string text;
    std::size_t accepted = 0;
    std::int32_t acceptedKind = 0;
    for (;;) {
      std::size_t at = next;
      char c = next < input.size() ? input[next] : '\0';
      if (c) ++next;
      std::int32_t o = automaton.step(static_cast<unsigned char>(c));
      if (o >= 3 || o < 0) {
        if (automaton.current() != 0) {
          text += c;
        } else if (c) {
          --next;
        }
        pendingKind = o;
        break;
      }
      if (o == 1 || o == 2) {
        text += c;
        if (o == 2) {
          accepted = text.size();
          acceptedKind = automaton.state(automaton.current())->defaultOutput();
        }
        continue;
      }
      if (!text.empty() && accepted > 0) {
        next = at - (text.size() - accepted);
        text.resize(accepted);
        pendingKind = acceptedKind;
        break;
      }
      automaton.setCurrent(2);
      if (!text.empty()) {
        unmatched += text[0];
        next -= text.size() - 1 + (c ? 1 : 0);
        text.clear();
        continue;
      }
      if (!c) break;
      unmatched += c;
    }
    if (unmatched.empty()) {
      if (text.empty()) return out + "<end 0>";
      emit(text, pendingKind);
    } else {
      emit(unmatched, 0);
      pending = text;
    }
  }
}

}  // namespace

TEST(HLexerTokenizer, KnownFailuresGiveWhatReadingAgainGives) {
  HLexerDef lexer(" ");
  lexer.addSymbol(new HQuotedStringRule(lexer));
  lexer.addWord("ab", true);
  // a run of a's that must end in b: every start inside a long run fails late
  HGrammarSymbol* as =
      new HListRule(lexer, nullptr, new HCharTerminal(lexer, 'a'), nullptr, new HCharTerminal(lexer, 'b'));
  lexer.addSymbol(as);
  lexer.addWord("aac", true);
  HLexerTokenizer tokenizer(lexer);
  ASSERT_TRUE(tokenizer.automaton());
  tokenizer.setKeepDelimiters(true);
  const char alphabet[] = "aabc' ";
  unsigned seed = 12345;
  // The longer inputs, mostly runs of a's, hold failures long enough to be
  // kept and met again.
  const char longRuns[] = "aaaaaaaaaaaaaaabc' ";
  for (int round = 0; round < 400; ++round) {
    const bool longer = round >= 300;
    std::string input;
    int n = static_cast<int>(seed % (longer ? 160 : 40));
    for (int i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      input += longer ? longRuns[(seed >> 16) % (sizeof longRuns - 1)] : alphabet[(seed >> 16) % 6];
    }
    seed = seed * 1103515245u + 12345u;
    HStringReader reader(input.c_str());
    tokenizer.setInput(&reader);
    EXPECT_EQ(tokensOf(tokenizer), referenceTokens(tokenizer, input)) << input;
    tokenizer.setInput(nullptr);
  }
}

// When a word rule and an identifier rule both end at the same point, the
// rule listed first gives the kind, as in flex; a longer match still wins.
TEST(HLexerTokenizer, FirstListedRuleWinsATie) {
  HLexerDef wordsFirst(" ");
  wordsFirst.addWord("select", false);
  wordsFirst.addWord("ab", true);
  wordsFirst.addSymbol(new HIdentifierRule(wordsFirst));
  wordsFirst.addChar(',');
  HLexerTokenizer keywords(wordsFirst);

  HLexerDef identifierFirst(" ");
  identifierFirst.addSymbol(new HIdentifierRule(identifierFirst));
  identifierFirst.addWord("select", false);
  HLexerTokenizer identifiers(identifierFirst);

  struct Case {
    HLexerTokenizer* tokenizer;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {&keywords, "select x,SeLeCt", "[select]1 [x]3 [,]4 [SeLeCt]1 <end 0>"},
      {&keywords, "selects selec", "[selects]3 [selec]3 <end 0>"},
      // The same letters ending the identifier that began earlier: no word.
      {&keywords, "ab xab abx a", "[ab]2 [xab]3 [abx]3 [a]3 <end 0>"},
      {&keywords, "Ab", "[Ab]3 <end 0>"},
      {&identifiers, "select selects", "[select]1 [selects]1 <end 0>"},
  };
  for (const Case& c : cases) {
    HStringReader reader(c.input);
    c.tokenizer->setInput(&reader);
    EXPECT_EQ(tokensOf(*c.tokenizer), c.expected) << c.input;
    c.tokenizer->setInput(nullptr);
  }
}

// Nested repetitions cost their own size: the scanner form of a definition
// grows with the number of rules in it, not with a power of their depth.
TEST(HLexerTokenizer, NestedListsGrowLinearly) {
  for (int depth : {1, 8, 40}) {
    HLexerDef lexer(" ");
    HGrammarSymbol* item = new HCharSetRule(lexer, "ab");
    for (int level = 0; level < depth; ++level) {
      item = level % 2 ? new HListRule(lexer, item, item, nullptr, nullptr)
                       : new HListRule(lexer, nullptr, item, new HCharTerminal(lexer, ','), nullptr);
    }
    lexer.addSymbol(new HListRule(lexer, new HCharTerminal(lexer, '<'), item, nullptr, new HCharTerminal(lexer, '>')));
    lexer.numberTokenKinds();
    HScannerProductions productions(lexer);
    ASSERT_TRUE(productions.isRegular()) << depth;
    EXPECT_LT(productions.count(), 20 + 12 * depth) << depth;
    HLexerTokenizer tokenizer(lexer);
    HStringReader reader("<a,b> <> <ab,ba> <c>");
    tokenizer.setInput(&reader);
    EXPECT_EQ(tokensOf(tokenizer), "[<a,b>]1 [<>]1 [<ab,ba>]1 [<c>]-1 <end 0>") << depth;
    tokenizer.setInput(nullptr);
  }
}

namespace {
// A byte-buffer reader that has no run in memory to give: every byte comes
// through nextChar, as from a filter stream.
class OneByOneReader : public HByteBufferReader {
 public:
  using HByteBufferReader::HByteBufferReader;
  const char* forwardRun(int& n) override {
    n = 0;
    return nullptr;
  }
};

// Every token with the position after it, up to the third end (a NUL
// inside the text is an end that reading goes on after); from nextView
// when views is set.
std::string tokensAndPositions(HLexerTokenizer& tokenizer, HCharStream& reader, bool views = false) {
  tokenizer.setInput(&reader);
  std::string out;
  int ends = 0;
  for (int i = 0; i < 200 && ends < 3; ++i) {
    HTokenView v;
    HToken t;
    if (views) {
      tokenizer.nextView(v);
    } else {
      t = tokenizer.nextToken();
      v = HTokenView{t.kind, t.text.text(), t.text.length()};
    }
    if (v.isEnd()) ++ends;
    out += "[" + (v.text ? std::string(v.text, static_cast<std::size_t>(v.length)) : std::string("(end)")) + "]" +
           std::to_string(v.kind) + "@" + std::to_string(tokenizer.tell()) + " ";
  }
  tokenizer.setInput(nullptr);
  return out;
}
}  // namespace

// Readers that hold their bytes in memory are read in place; the tokens, the
// positions between them and what follows a NUL are those that reading byte
// by byte gives, for files also where a token crosses the reader's window,
// and the same when the tokens are taken as views.
TEST(HLexerTokenizer, EveryReaderGivesTheSameTokens) {
  HLexerDef lexer(" \n");
  lexer.addWord("select", false);
  lexer.addSymbol(new HIdentifierRule(lexer));
  lexer.addSymbol(new HQuotedStringRule(lexer));
  lexer.addChar(',');
  HLexerTokenizer tokenizer(lexer);
  const std::string texts[] = {
      std::string("select a, 'it''s' ,b from 'x\ny' ?? 'open"),
      std::string("ab\0cd, 'e\0f' g", 14),
      std::string(200, 'w') + " " + std::string(150, ',') + "'" + std::string(100, 'q'),
  };
  TempFolder folder;
  for (const std::string& text : texts) {
    HByteBuffer bytes(16, 16);
    bytes.append(text.data(), static_cast<int>(text.size()));
    OneByOneReader reference(bytes);
    const std::string expected = tokensAndPositions(tokenizer, reference);
    for (bool views : {false, true}) {
      OneByOneReader again(bytes);
      EXPECT_EQ(tokensAndPositions(tokenizer, again, views), expected) << text << " views " << views;
      HByteBufferReader buffer(bytes);
      EXPECT_EQ(tokensAndPositions(tokenizer, buffer, views), expected) << text << " views " << views;
      if (text.find('\0') == std::string::npos) {
        HStringReader string(text.c_str());
        EXPECT_EQ(tokensAndPositions(tokenizer, string, views), expected) << text << " views " << views;
      }
      const std::string path = folder.file("tokens.txt");
      std::ofstream(path, std::ios::binary | std::ios::trunc)
          .write(text.data(), static_cast<std::streamsize>(text.size()));
      for (int window : {1, 3, 64, 4096}) {
        HFileCharReader file(path.c_str(), window);
        EXPECT_EQ(tokensAndPositions(tokenizer, file, views), expected)
            << text << " window " << window << " views " << views;
      }
    }
  }
}

// A token rule that opens with a rule of several symbols and goes on with
// more symbols (digits "." digits): every state inside the token keeps the
// rule's kind, so such tokens are neither dropped nor split.
TEST(HLexerTokenizer, RuleOpeningWithASequenceKeepsItsKind) {
  HLexerDef lexer(" ");
  auto digitRun = [&lexer] {
    return new HGrammarRule(lexer, new HCharSetRule(lexer, "0123456789"),
                            new HListRule(lexer, nullptr, new HCharSetRule(lexer, "0123456789"), nullptr, nullptr));
  };
  lexer.addSymbol(new HGrammarRule(lexer, digitRun(), new HCharTerminal(lexer, '.'), digitRun()));
  lexer.addSymbol(new HIdentifierRule(lexer));
  HLexerTokenizer tokenizer(lexer);
  ASSERT_NE(tokenizer.automaton(), nullptr);
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"1.5", "[1.5]1 <end 0>"},
      {"12.345 x", "[12.345]1 [x]2 <end 0>"},
      {"x 3.25", "[x]2 [3.25]1 <end 0>"},
      {"7.0 8.9 10.01", "[7.0]1 [8.9]1 [10.01]1 <end 0>"},
  };
  for (const Case& c : cases) {
    HStringReader reader(c.input);
    tokenizer.setInput(&reader);
    EXPECT_EQ(tokensOf(tokenizer), c.expected) << c.input;
    tokenizer.setInput(nullptr);
  }
}
