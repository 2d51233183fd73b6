#pragma once

#include "foundation/grammar/HGrammar.h"
#include "foundation/text/HString.h"

// A delimited sequence: open, then nothing or items separated by
// separators, then close. Any of the four may be null; none is owned.
class HListRule : public HGrammarSymbol {
 public:
  HListRule(HGrammar& grammar, HGrammarSymbol* open, HGrammarSymbol* item, HGrammarSymbol* separator,
            HGrammarSymbol* close);

  HGrammarSymbol* open() const { return open_; }
  HGrammarSymbol* item() const { return item_; }
  HGrammarSymbol* separator() const { return separator_; }
  HGrammarSymbol* close() const { return close_; }

  void addProductions(HProductionList& list) override;
  void addScannerProductions(HProductionList& list) override;
  bool inlineProductions(HProductionList& list, int index) override;
  void buildParse(HGrammar& grammar, HParseNode& node, const HDerivationNode& derivation,
                  const HTokenArray& tokens) override;
  void buildTree(HParseTree::Builder& builder, HParseTree& tree, const HDerivationNode& derivation) override;

 protected:
  void setParts(HGrammarSymbol* open, HGrammarSymbol* item, HGrammarSymbol* separator, HGrammarSymbol* close);

 private:
  // The scanner form of the list with left in front and tail (a symbol id,
  // -1 for none) after it, put in place of production index (appended when
  // index is -1).
  void addLinearForm(HProductionList& list, int index, std::int32_t left, std::int32_t tail);

  HGrammarSymbol* open_;
  HGrammarSymbol* item_;
  HGrammarSymbol* separator_;
  HGrammarSymbol* close_;
};

// Any run, the empty one included, of digits, ASCII letters and points.
class HIdentifierRule : public HListRule {
 public:
  explicit HIdentifierRule(HGrammar& grammar);
};

// An SQL-style literal between apostrophes, a doubled apostrophe standing
// for one; every other byte 1..255 may stand inside.
class HQuotedStringRule : public HListRule {
 public:
  explicit HQuotedStringRule(HGrammar& grammar);
};

// The text without its first and last character: the value of a quoted
// literal (doubled apostrophes stay doubled). Shorter than two characters
// gives an empty text.
HString stripQuotes(const char* text);
