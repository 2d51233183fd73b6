#include "foundation/grammar/HTextPattern.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/grammar/HAutomaton.h"
#include "foundation/grammar/HAutomatonBuilder.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/grammar/HProductionList.h"
#include "foundation/grammar/HTextGrammar.h"
#include "foundation/grammar/HTokenArrayReader.h"
#include "foundation/io/HCharStream.h"

HTextPattern::HTextPattern(const char* pattern, bool caseSensitive)
    : grammar_(new HTextGrammar(pattern, caseSensitive)) {
  {
    HScannerProductions productions(*grammar_);
    HTokenAutomatonBuilder builder(productions);
    automaton_.reset(builder.build());
  }
  parser_ = std::make_unique<HEarleyParser>(grammar_);
}

HTextPattern::~HTextPattern() = default;

bool HTextPattern::matchesWhole(HCharStream& reader) {
  if (!automaton_) return false;
  reader.rewind();
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  for (;;) {
    char c = reader.nextChar();
    std::int32_t out = automaton_->step(static_cast<unsigned char>(c));
    if (automaton_->current() == HAutomatonBuilder::kStopState) return c == '\0' && out >= 3;
    if (c == '\0') return false;
  }
}

int HTextPattern::find(HCharStream& reader, HByteBuffer& text, HValueArray& positions) {
  text.clear();
  positions.clear();
  if (!automaton_) return 0;
  automaton_->setCurrent(HAutomatonBuilder::kStartState);
  int accepting = 0;
  char c;
  do {
    int position = reader.tell();
    c = reader.nextChar();
    std::int32_t out = automaton_->step(static_cast<unsigned char>(c));
    if (automaton_->current() != HAutomatonBuilder::kStopState) {
      positions.addValue(position);
      text.addChar(c);
      if (out == 2) accepting = text.length();
      continue;
    }
    if (out >= 3 && text.length() > 0) return 1;
    if (accepting > 0) {
      text.setSize(accepting, false);
      positions.setSize(accepting, false);
      return 1;
    }
    // The character that failed is not tried again as a start.
    automaton_->setCurrent(HAutomatonBuilder::kStartState);
    text.clear();
    positions.clear();
  } while (c != '\0');
  return 0;
}

int HTextPattern::findGroup(HCharStream& reader, int group, HByteBuffer& text, HValueArray& positions) {
  if (!find(reader, text, positions)) return 0;
  if (group == 0) return 1;
  if (group < 0 || group >= grammar_->groupCount()) return 0;
  HTokenArray tokens(text.length() + 1, 20);
  for (int i = 0; i < text.length(); ++i) {
    char one[2] = {*text.at(i), '\0'};
    tokens.add(HToken(static_cast<unsigned char>(one[0]), one));
  }
  HTokenArrayReader tokenReader(&tokens);
  std::unique_ptr<HParseNode> node(parser_->parse(tokenReader));
  if (!node) return 0;
  HParseTree tree(*node);
  const HTextGrammar::GroupPath& path = grammar_->group(group);
  if (path.empty() || tree.type() != path[0]) return 0;
  const HParseTree* current = &tree;
  for (std::size_t k = 1; k + 1 < path.size(); k += 2) {
    const HParseTree* child = current->child(path[k]);
    if (!child || child->type() != path[k + 1]) return 0;
    current = child;
  }
  std::string groupText;
  std::vector<const HParseTree*> pending{current};
  while (!pending.empty()) {
    const HParseTree* t = pending.back();
    pending.pop_back();
    if (t->childCount() == 0) {
      if (t != current && t->text().text()) groupText += t->text().text();
      continue;
    }
    for (int i = t->childCount(); i-- > 0;) pending.push_back(t->child(i));
  }
  text.clear();
  text.append(groupText.data(), static_cast<int>(groupText.size()));
  return 1;
}

HString HTextPattern::findText(HCharStream& reader, int group) {
  HByteBuffer text(64, 64);
  HValueArray positions(20, 20);
  if (!findGroup(reader, group, text, positions)) return HString("");
  return HString(text.data(), text.length());
}

std::pair<int, int> HTextPattern::findRange(HCharStream& reader, int group) {
  HByteBuffer text(64, 64);
  HValueArray positions(20, 20);
  if (!findGroup(reader, group, text, positions) || positions.count() == 0) return {-1, -1};
  return {*positions.at(0), *positions.at(positions.count() - 1)};
}

HString escapeText(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (std::strchr(".\\*+()", *c)) out += '\\';
    out += *c;
  }
  return HString(out.c_str(), static_cast<int>(out.size()));
}
