#pragma once

#include "foundation/text/HString.h"

class HDatabase;
class HTextSink;

// An SQL query split into its five clauses (select, from, where, group,
// order), so that select items and conditions can be added to a query
// written elsewhere. Each clause starts with its keyword and keeps the
// blanks that followed it; clause words inside parentheses or string
// literals, repeated or out of order stay part of the clause they are in.
class HQueryText {
 public:
  explicit HQueryText(const char* query);
  HQueryText(const HQueryText& other) = default;
  HQueryText& operator=(const HQueryText&) = delete;
  virtual ~HQueryText();

  HString text() const;
  // select := "<select> ,<item> ".
  void addColumn(const char* item);
  // Joined to an existing WHERE with AND, else a new WHERE clause.
  void addCondition(const char* condition);
  // Runs the query and prints each row's values, one row a line.
  void run(HDatabase& database, HTextSink& sink);

  const HString& selectText() const { return select_; }
  const HString& fromText() const { return from_; }
  const HString& whereText() const { return where_; }
  const HString& groupText() const { return group_; }
  const HString& orderText() const { return order_; }

 private:
  HString select_;
  HString from_;
  HString where_;
  HString group_;
  HString order_;
};
