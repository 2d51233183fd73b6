/*
 * Splits a page into tokens in two stages: a grammar-driven scanner cuts it into pieces, and
 * nextToken() turns each piece into a tag, a decoded character or a run of single characters. Such
 * a run waits in pushback_ and is handed out before the scanner is asked again, so a rewind or
 * successful seek must empty it. The grammar is built once and copied into each lexer, which then
 * has its own input and place. Tags come from a pool that may outlive the lexer while tokens still
 * hold them.
 */
#include "web/html/HHtmlLexer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HLexerDef.h"
#include "foundation/grammar/HLexerTokenizer.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/text/charClasses.h"
#include "foundation/text/heapStrings.h"
#include "web/html/HHtmlTag.h"
#include "web/html/HHtmlToken.h"

namespace {

struct Entity {
  const char* name;
  unsigned char byte;
};

// Windows-1251 bytes, searched in this order.
constexpr Entity kEntities[] = {
    {"&lt;", 60},     {"&gt;", 62},      {"&egrave;", 232}, {"&ecirc;", 234}, {"&eacute;", 233}, {"&ccedil;", 231},
    {"&acirc;", 226}, {"&agrave;", 224}, {"&iuml;", 239},   {"&auml;", 228},  {"&Auml;", 196},   {"&Ouml;", 214},
    {"&Uuml;", 220},  {"&ouml;", 246},   {"&uuml;", 252},   {"&quot;", 34},   {"&amp;", 38},     {"&copy;", 99},
};

constexpr char kBlank = ' ';
constexpr char kDelimiters[] = " \n\t";
constexpr char kCommentClose[] = "-->";
constexpr std::size_t kCommentCloseLength = 3;

// Every byte 1..255 but those listed. Each use gets its own rule: the
// scanner builder wants no subtree shared between rules.
HGrammarSymbol* bytesExcept(HGrammar& g, const char* excluded) {
  std::string set;
  // Starts at 1 because strchr() finds the terminating NUL for 0, and because the set is passed on
  // as a NUL-terminated string.
  for (int c = 1; c < 256; ++c)
    if (!std::strchr(excluded, c)) set.push_back(static_cast<char>(c));
  return new HCharSetRule(g, set.c_str());
}

HGrammarSymbol* quoted(HGrammar& g, char quote) {
  const char excluded[] = {quote, '\0'};
  return new HGrammarRule(g, new HCharTerminal(g, quote),
                          new HListRule(g, nullptr, bytesExcept(g, excluded), nullptr, nullptr),
                          new HCharTerminal(g, quote));
}

// '<', a character other than '!' and '&', any tag items, '>'. A quoted
// string is one item, so a '>' inside quotes does not end the tag.
HGrammarSymbol* tagRule(HGrammar& g) {
  // A double quote is left out of the plain bytes, so it can enter a tag only as part of a closed
  // string. The apostrophe is not left out, so one standing alone is still a plain item.
  HGrammarRule* item = new HGrammarRule(g, bytesExcept(g, "\"&>"));
  item->addAlternative(quoted(g, '"'));
  item->addAlternative(quoted(g, '\''));
  // Barring '!' after '<' keeps this rule from taking "<!--", which has a token kind of its own.
  return new HGrammarRule(g, new HCharTerminal(g, '<'), bytesExcept(g, "!&"),
                          new HListRule(g, nullptr, item, nullptr, nullptr), new HCharTerminal(g, '>'));
}

HGrammarSymbol* entityRule(HGrammar& g) {
  HGrammarRule* rule = new HGrammarRule(g);
  std::vector<std::string> seen;
  for (const Entity& e : kEntities) {
    // Names that differ only in case match the same texts.
    std::string lower(e.name);
    strLower(lower.data());
    bool known = false;
    for (const std::string& s : seen) known = known || s == lower;
    // "&Auml;" is skipped here because "&auml;" was added before it; entityByte() later tells the
    // two apart by the text as written.
    if (known) continue;
    seen.push_back(lower);
    rule->addAlternative(new HKeywordRule(g, e.name, false));
  }
  return rule;
}

HGrammarSymbol* numericEntityRule(HGrammar& g) {
  HGrammarSymbol* digits =
      new HGrammarRule(g, new HCharSetRule(g, "0123456789"),
                       new HListRule(g, nullptr, new HCharSetRule(g, "0123456789"), nullptr, nullptr));
  return new HGrammarRule(g, new HKeywordRule(g, "&#", true), digits, new HCharTerminal(g, ';'));
}

const HLexerTokenizer& sharedScanner() {
  // Built on first use and kept for the life of the program; lexers copy it and never read through
  // it directly.
  static const HLexerTokenizer* scanner = [] {
    HLexerDef definition(kDelimiters);
    // The order of these six additions gives the token kinds: they must match kCommentStart (1) to
    // kNumericEntity (6), which nextToken() switches on. A new rule in the middle would shift the
    // later kinds.
    definition.addWord("<!--", true);
    definition.addWord(kCommentClose, true);
    definition.addSymbol(tagRule(definition));
    definition.addSymbol(entityRule(definition));
    definition.addWord("&nbsp;", false);
    definition.addSymbol(numericEntityRule(definition));
    auto* made = new HLexerTokenizer(definition);
    // White space must reach the reader as text, so delimiter runs are kept as tokens instead of
    // being skipped.
    made->setKeepDelimiters(true);
    return made;
  }();
  return *scanner;
}

bool endsWith(const HString& text, const char* tail, std::size_t tailLength) {
  std::size_t n = static_cast<std::size_t>(text.length());
  // The length test comes first, since n - tailLength is unsigned and would wrap for a shorter
  // text.
  return n >= tailLength && std::memcmp(text.text() + n - tailLength, tail, tailLength) == 0;
}

bool equalsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (toUpperAscii(*a) != toUpperAscii(*b)) return false;
  // At least one string has ended here; they are equal only if both have, so "&lt" does not match
  // "&lt;".
  return *a == *b;
}

}  // namespace

HHtmlLexer::HHtmlLexer(HCharStream* source)
    : HHtmlTokenFilter(source), scanner_(std::make_unique<HLexerTokenizer>(sharedScanner())), pool_(new HHtmlTagPool) {
  scanner_->setInput(source);
}

// The pool is closed, not deleted: tags still in use keep it alive, and the last one released
// deletes it.
HHtmlLexer::~HHtmlLexer() { pool_->close(); }

void HHtmlLexer::setSource(HCharStream* source) {
  setSourcePointer(source);
  scanner_->setInput(source);
  // The call is virtual, so on a body lexer it also returns the state to kBeforeBody.
  rewind();
}

void HHtmlLexer::rewind() {
  tokenCount_ = 0;
  characterPosition_ = 0;
  pushback_.clear();
  scanner_->rewind();
}

bool HHtmlLexer::seek(int position) {
  // A failed seek leaves the waiting characters and the position untouched.
  if (!scanner_->seek(position)) return false;
  pushback_.clear();
  characterPosition_ = scanner_->tell();
  return true;
}

const HString& HHtmlLexer::singleCharacter(char c) {
  // The cast matters where char is signed: byte 224 would otherwise index at -32.
  HString& s = singles_[static_cast<unsigned char>(c)];
  if (s.text() == nullptr) s = HString(&c, 1);
  return s;
}

char HHtmlLexer::entityByte(const char* text) {
  // The exact pass must run first, or "&Auml;" would find "&auml;" and give 228 instead of 196.
  // Only other spellings reach the second pass, where table order decides: "&OUML;" gives 214,
  // because "&Ouml;" stands before "&ouml;".
  for (const Entity& e : kEntities)
    if (std::strcmp(e.name, text) == 0) return static_cast<char>(e.byte);
  for (const Entity& e : kEntities)
    if (equalsIgnoringCase(e.name, text)) return static_cast<char>(e.byte);
  return '\0';
}

char HHtmlLexer::numericEntityByte(const char* text) {
  constexpr std::int64_t kBytes = 256;
  std::int64_t n = 0;
  // Skips "&#" and reads digits up to the ';'. "&#233;" runs through 2, 23, 233 and gives that
  // byte; "&#8217;" stops at 821 and becomes a blank.
  for (const char* p = text + 2; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    // Past a byte the exact value no longer matters, and it must not wrap.
    if (n >= kBytes) break;
  }
  // 0 would read as the end of every character stream.
  if (n <= 0 || n >= kBytes) return kBlank;
  return static_cast<char>(n);
}

bool HHtmlLexer::isTagSpace(char c) { return isSpace(c); }

// Words are offsets into text, not copies. For A HREF="a b" they are {0,1}, {2,4}, {6,1} and
// {7,5}; the last keeps its quotes, which the attribute strips later.
void HHtmlLexer::splitTagWords(const char* text, int n, std::vector<Word>& words) {
  words.clear();
  int i = 0;
  while (i < n) {
    const char c = text[i];
    if (isTagSpace(c)) {
      ++i;
      continue;
    }
    if (c == '=') {
      words.push_back({i, 1});
      ++i;
      continue;
    }
    int word = i;
    while (word < n && !isTagSpace(text[word]) && text[word] != '=') ++word;
    int length = word - i;
    if (c == '"') {
      // A quoted string may hold blanks and '='; the longer reading wins.
      int close = i + 1;
      while (close < n && text[close] != '"') ++close;
      // Without a closing quote the plain run stands. The run also wins when text follows the
      // closing quote directly: "a"b is one word of four characters.
      if (close < n && close + 1 - i > length) length = close + 1 - i;
    }
    words.push_back({i, length});
    i += length;
  }
}

HHtmlTag* HHtmlLexer::parseTag(const HString& text) {
  const int n = text.length();
  // Drops the first and last character, normally '<' and '>'. A text shorter than two characters
  // has no inside and gives a tag with an empty name.
  const char* inside = n >= 2 ? text.text() + 1 : "";
  const int insideLength = n >= 2 ? n - 2 : 0;
  splitTagWords(inside, insideLength, words_);
  // Every word NUL-terminated in one buffer, so that none needs a block of
  // its own.
  scratch_.clear();
  for (const Word& w : words_) {
    scratch_.append(inside + w.begin, static_cast<std::size_t>(w.length));
    scratch_.push_back('\0');
  }
  std::vector<const char*>& word = wordTexts_;
  // Pointers are taken only now that scratch_ is complete, because appending may move its buffer.
  // They hold until the next parseTag() call on this lexer.
  word.clear();
  for (std::size_t i = 0, at = 0; i < words_.size(); at += static_cast<std::size_t>(words_[i].length) + 1, ++i)
    word.push_back(scratch_.data() + at);

  HHtmlTag* tag = pool_->makeTag(word.empty() ? "" : word[0], true);
  const std::size_t count = word.size();
  for (std::size_t i = 1; i < count; ++i) {
    const char first = word[i][0];
    // Such a word cannot be an attribute name. This also passes over the '=' left behind when a
    // tag ends in "NAME=" with no value.
    if (first == '=' || first == '"' || (first >= '0' && first <= '9')) continue;
    if (i + 2 < count && word[i + 1][0] == '=') {
      std::size_t next = i + 3;
      if (word[i + 2][0] == '"') {
        tag->attributes().add(pool_->makeAttribute(word[i], word[i + 2]));
      } else {
        // A bare value runs to the next white space: href=/go?id=5 is one
        // link, not "/go?id" and a stray attribute.
        const int begin = words_[i + 2].begin;
        int end = begin + words_[i + 2].length;
        while (end < insideLength && !isTagSpace(inside[end])) ++end;
        while (next < count && words_[next].begin < end) ++next;
        // The value is cut from the original text because it may span several words: /go?id=5 was
        // split into "/go?id", "=" and "5".
        value_.assign(inside + begin, static_cast<std::size_t>(end - begin));
        tag->attributes().add(pool_->makeAttribute(word[i], value_.c_str()));
      }
      // The loop's own increment then lands on next. In TD WIDTH=50 NOWRAP, WIDTH is word 1 and
      // next is 4, so the loop goes on with NOWRAP.
      i = next - 1;
      continue;
    }
    // A null value marks an attribute written as a bare name, unlike one with an empty string.
    tag->attributes().add(pool_->makeAttribute(word[i], nullptr));
  }
  return tag;
}

void HHtmlLexer::nextToken(HHtmlToken& token) {
  for (;;) {
    token.reset(characterPosition_);
    // Waiting characters come first, as they precede whatever the scanner would read next.
    int waiting = pushback_.length();
    if (waiting > 0) {
      char c = *pushback_.at(waiting - 1);
      pushback_.setSize(waiting - 1, false);
      token.setCharacter(c);
      token.setText(singleCharacter(c));
      ++tokenCount_;
      ++characterPosition_;
      return;
    }
    characterPosition_ = scanner_->tell();
    token.setPosition(characterPosition_);
    HToken scanned = scanner_->nextToken();
    int length = scanned.text.length();
    // An empty piece is the end of input; the token stays as reset() left it, which callers see
    // through isEnd().
    if (length == 0) return;
    const char* text = scanned.text.text();
    switch (scanned.kind) {
      case kCommentStart: {
        std::string gathered(text, static_cast<std::size_t>(length));
        for (;;) {
          HToken next = scanner_->nextToken();
          if (next.text.length() == 0) break;
          gathered.append(next.text.text(), static_cast<std::size_t>(next.text.length()));
          if (next.kind == kCommentEnd) break;
          // Inside a comment the scanner still recognizes tags, so in "<!-- <b -->" the piece "<b
          // -->" is one tag that contains the comment's end. Without this test the comment would
          // run on into the page.
          if (next.kind == kTag && next.text.length() > 3 && endsWith(next.text, kCommentClose, kCommentCloseLength))
            break;
        }
        token.setText(HString(gathered.data(), static_cast<int>(gathered.size())));
        // "<!-- x -->" gets the name "!-- x --", its letter case kept, so writing the tag between
        // '<' and '>' gives the comment back.
        std::string name = gathered.size() >= 2 ? gathered.substr(1, gathered.size() - 2) : std::string();
        token.adoptTag(pool_->makeTag(name.c_str(), false));
        break;
      }
      case kCommentEnd:
      // A "-->" outside a comment also goes through parseTag() and becomes a tag named "-".
      case kTag:
        token.setText(scanned.text);
        token.adoptTag(parseTag(scanned.text));
        break;
      case kNamedEntity:
        token.setCharacter(entityByte(text));
        token.setText(scanned.text);
        break;
      case kNonBreakingBlank: {
        std::string lower(text, static_cast<std::size_t>(length));
        // The scanner accepts this entity in either letter case, while tag names are compared
        // exactly, so one spelling is settled here.
        strLower(lower.data());
        token.setText(HString(lower.c_str()));
        token.adoptTag(pool_->makeTag(lower.c_str(), false));
        break;
      }
      case kNumericEntity:
        token.setCharacter(numericEntityByte(text));
        token.setText(scanned.text);
        break;
      default: {
        // Text and white space come out character by character.
        pushback_.setSize(length, false);
        char* out = pushback_.data();
        // Stored backwards so that each character can be taken by shortening the buffer: "abc" is
        // kept as "cba" and comes out a, b, c.
        for (int i = 0; i < length; ++i) out[i] = text[length - 1 - i];
        // Goes back to the run's first character. For three characters ending at 13 it is 10, and
        // each one delivered adds 1 until it meets the scanner again.
        characterPosition_ = scanner_->tell() - length;
        continue;
      }
    }
    ++tokenCount_;
    // A comment may have used several scanner pieces, so the end is asked for again; the token
    // itself keeps its starting position.
    characterPosition_ = scanner_->tell();
    return;
  }
}
