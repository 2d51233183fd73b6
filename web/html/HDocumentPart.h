#pragma once

#include <vector>

#include "foundation/containers/HPtrStack.h"
#include "web/html/HDocumentPartBase.h"

class HHtmlToken;
class HHtmlTokenStream;
class HTablePart;

// A stretch of the page (its first and last character position, both
// included) with the tables made directly inside it. Built as the root of
// the tree from the page's tokens; tables, rows and cells derive from it.
class HDocumentPart : public HWholeDocumentPart {
 public:
  using Stack = HPtrStack<HDocumentPart>;

  // A root without parent, or a part of the parent.
  explicit HDocumentPart(HDocumentPart* parent);
  ~HDocumentPart() override;

  char* name() const override;
  HDocumentPartBase* findByAddress(const char* address) override;
  HHtmlDocument* extract(HDocument* document) override;
  // Reacts to a tag while the tree is built, the part on top of the stack.
  virtual void handleTag(const HHtmlToken& token, Stack& stack);

  // Builds the tree below this root from every token of the stream (the
  // page's body lexer with all tokens delivered).
  void build(HHtmlTokenStream& tokens);

  int first() const { return first_; }
  int last() const { return last_; }
  void setFirst(int position) { first_ = position; }
  void setLast(int position) { last_ = position; }
  // The tables made directly in this part, in page order; not owned here
  // (they are among the children).
  const std::vector<HTablePart*>& tables() const { return tables_; }

 protected:
  // Adds a part to the children and pushes it.
  void open(HDocumentPart* part, Stack& stack);
  // Up to n times, while more than the root is open, the top part ends at
  // the position and is closed.
  static void close(Stack& stack, int n, int position);
  // TABLE opens a table of this part; true when the tag was that.
  bool handleTable(const HHtmlToken& token, Stack& stack);
  // The search below a part that holds tables: ";" once, then "t" and the
  // table's number, then the table's own address.
  HDocumentPartBase* findInTables(const char* address);
  // The digits at p, which moves past them; saturates far above any count
  // a page can reach.
  static int readNumber(const char*& p);

 private:
  int first_ = 0;
  int last_ = 0;
  std::vector<HTablePart*> tables_;
};
