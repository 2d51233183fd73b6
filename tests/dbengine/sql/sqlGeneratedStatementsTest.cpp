// Statements generated with known parts parse into trees whose lists hold
// exactly those parts; the same statements with one token dropped never
// crash the parser and either parse or fail with the parse message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "foundation/grammar/HParseTree.h"

namespace {

// MORVANTA_SQL_STATEMENTS raises the number for longer local runs.
int statementCount() {
  // std::atoi gives 0 for text that does not start with a number, so an unset, non-numeric, zero
  // or negative setting falls back to 150 statements.
  const char* text = std::getenv("MORVANTA_SQL_STATEMENTS");
  int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 150;
}

// What a generated statement holds: the kind and the sizes of its lists.
struct Generated {
  std::vector<std::string> tokens;
  int kind = 0;
  std::vector<std::pair<int, int>> lists;  // (child position of the clause, item count); -1 count: absent
  std::vector<int> conditions;             // condition alternatives, in order
  std::vector<int> inListSizes;            // item counts of the IN lists, in order
};

// Builds random statements from a seed. Each production appends its tokens to out_ and, in the
// same step, records the clause sizes and condition kinds the parser must find again, so a change
// to what is emitted needs the matching change to what is recorded.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Generated next() {
    // out_ gathers tokens and expectations through add() and the productions, so it has to start
    // empty or the previous statement would run into this one.
    out_ = Generated();
    switch (below(4)) {
      case 0: select(); break;
      case 1: insert(); break;
      case 2: update(); break;
      default: remove(); break;
    }
    // The closing semicolon is optional and leaves no trace in the expectations: the tree has to
    // look the same with or without it.
    if (below(2)) add(";");
    return out_;
  }

 private:
  // Gives 0 to n - 1; n must be positive, since the remainder by zero is undefined.
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  void add(const std::string& token) { out_.tokens.push_back(token); }
  // One letter followed by 0 to 99, such as b42. The digits keep a name from matching a word the
  // generator emits as syntax, such as "by" or "set".
  std::string name() { return std::string(1, "abcxyz"[below(6)]) + std::to_string(below(100)); }
  // Each value is a single token, sign and quotes included, so dropping a token removes a value
  // whole and cannot leave half a string behind.
  void value() {
    const char* values[] = {":1", "null", "'it''s'", "''", "-42", "7", "3.25", "-.5", "1."};
    add(values[below(9)]);
  }
  void qualifiedName() {
    add(name());
    if (below(2)) {
      add(".");
      add(name());
    }
  }
  void operand() {
    if (below(2)) {
      qualifiedName();
    } else {
      value();
    }
  }
  // Draws a count from least to most, both included, and puts the separator between items only.
  // The result counts items, not tokens: three one-token items add five tokens but return 3.
  template <typename Item>
  int list(int least, int most, const char* separator, Item item) {
    int n = least + below(most - least + 1);
    for (int i = 0; i < n; ++i) {
      if (i) add(separator);
      item();
    }
    return n;
  }
  void where(int position) {
    if (below(3) == 0) {
      // An absent clause is still recorded, with -1, so the test also checks that the parser
      // reports it as absent.
      out_.lists.push_back({position, -1});
      return;
    }
    add("where");
    int n = list(1, 4, "and", [this] {
      // The draw doubles as the expected node type, so the condition constants have to be numbered
      // 0 to 2. Whatever is neither equals nor IN is written as a null test.
      int kind = below(3);
      out_.conditions.push_back(kind);
      if (kind == kSqlConditionEquals) {
        operand();
        add("=");
        operand();
      } else if (kind == kSqlConditionIn) {
        operand();
        // The optional "not" is not recorded: it must change neither the alternative nor the place
        // of the item list in the tree.
        if (below(2)) add("not");
        add("in");
        add("(");
        out_.inListSizes.push_back(list(1, 5, ",", [this] { operand(); }));
        add(")");
      } else {
        qualifiedName();
        add("is");
        if (below(2)) add("not");
        add("null");
      }
    });
    out_.lists.push_back({position, n});
  }
  void sortClause(int position, const char* first, const char* second) {
    if (below(2)) {
      out_.lists.push_back({position, -1});
      return;
    }
    add(first);
    add(second);
    out_.lists.push_back({position, list(1, 3, ",", [this] {
                            if (below(2)) {
                              qualifiedName();
                            } else {
                              // A sort item may also be a column position from 1 to 5. It is drawn
                              // without regard to the length of the select list, as only the
                              // grammar is under test.
                              add(std::to_string(1 + below(5)));
                            }
                          })});
  }
  void select() {
    out_.kind = kSqlSelectStatement;
    add("select");
    // The select list may be empty, giving "select from ...", and its length is not among the
    // recorded lists; only the optional clauses that follow are.
    list(0, 4, ",", [this] {
      if (below(3) == 0) {
        add(name());
        add("(");
        list(0, 3, ",", [this] {
          if (below(3) == 0) {
            add("*");
          } else {
            operand();
          }
        });
        add(")");
      } else {
        operand();
      }
      if (below(2)) add(name());
    });
    add("from");
    list(1, 3, ",", [this] {
      add(name());
      if (below(2)) add(name());
    });
    where(sqlTree::kSelectWhere);
    sortClause(sqlTree::kSelectGroupBy, "group", "by");
    sortClause(sqlTree::kSelectOrderBy, "order", "by");
    if (below(2)) {
      out_.lists.push_back({sqlTree::kSelectForUpdate, -1});
    } else {
      add("for");
      add("update");
      add("of");
      out_.lists.push_back({sqlTree::kSelectForUpdate, list(1, 3, ",", [this] { qualifiedName(); })});
    }
  }
  void insert() {
    out_.kind = kSqlInsertStatement;
    add("insert");
    add("into");
    add(name());
    add("(");
    // Column and value counts are drawn separately, so two columns may meet four values. The
    // parser is expected to accept that.
    list(0, 4, ",", [this] { add(name()); });
    add(")");
    add("values");
    add("(");
    list(0, 4, ",", [this] { value(); });
    add(")");
  }
  void update() {
    out_.kind = kSqlUpdateStatement;
    add("update");
    add(name());
    add("set");
    list(1, 4, ",", [this] {
      add(name());
      add("=");
      value();
    });
    where(sqlTree::kUpdateWhere);
  }
  void remove() {
    out_.kind = kSqlDeleteStatement;
    add("delete");
    add("from");
    add(name());
    where(sqlTree::kDeleteWhere);
  }

  std::mt19937 random_;
  Generated out_;
};

// Puts one space between the tokens, leaving out the one at skip. The default npos matches no
// index and so keeps them all. Testing text.empty() rather than i keeps a leading space away when
// token 0 is skipped.
std::string join(const std::vector<std::string>& tokens, std::size_t skip = std::string::npos) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i == skip) continue;
    text += (text.empty() ? "" : " ") + tokens[i];
  }
  return text;
}

// Looks at the odd child positions only and counts those with a type of 0 or more. With five
// children, positions 1 and 3 are examined.
int itemCount(const HParseTree& list) {
  int n = 0;
  for (int i = 1; i < list.childCount(); i += 2) n += list.child(i)->type() >= 0 ? 1 : 0;
  return n;
}

// One session serves both tests. Clearing its messages on every call makes errorText() speak of
// the coming parse alone, so it must be called before each one.
HEngineSession& session() {
  static HEngineSession shared;
  shared.clearMessages();
  return shared;
}

}  // namespace

TEST(parseCommand, GeneratedStatementsKeepTheirParts) {
  Generator generator(20261219);
  const int count = statementCount();
  for (int n = 0; n < count; ++n) {
    Generated g = generator.next();
    std::string text = join(g.tokens);
    HEngineSession& s = session();
    std::unique_ptr<HParseTree> tree(parseCommand(s, text.c_str()));
    ASSERT_TRUE(tree) << text << ": " << s.errorText();
    ASSERT_EQ(tree->type(), g.kind) << text;
    for (auto [position, items] : g.lists) {
      const HParseTree* clause = tree->child(position);
      ASSERT_TRUE(clause) << text;
      if (items < 0) {
        EXPECT_EQ(clause->type(), kSqlClauseAbsent) << text << " at " << position;
      } else {
        ASSERT_EQ(clause->type(), kSqlClausePresent) << text << " at " << position;
        EXPECT_EQ(itemCount(*clause->child(0)), items) << text << " at " << position;
      }
    }
    std::vector<int> conditions, inSizes;
    // An insert has no where clause. With -1 both vectors stay empty and still have to equal the
    // empty expectations of the generator.
    int wherePosition = g.kind == kSqlSelectStatement   ? sqlTree::kSelectWhere
                        : g.kind == kSqlUpdateStatement ? sqlTree::kUpdateWhere
                        : g.kind == kSqlDeleteStatement ? sqlTree::kDeleteWhere
                                                        : -1;
    if (wherePosition >= 0 && tree->child(wherePosition)->type() == kSqlClausePresent) {
      const HParseTree& list = *tree->child(wherePosition)->child(0);
      for (int i = 1; i < list.childCount(); i += 2) {
        conditions.push_back(list.child(i)->type());
        // The item list is read from child 3 whether or not the condition holds a "not".
        if (list.child(i)->type() == kSqlConditionIn) inSizes.push_back(itemCount(*list.child(i)->child(3)));
      }
    }
    EXPECT_EQ(conditions, g.conditions) << text;
    EXPECT_EQ(inSizes, g.inListSizes) << text;
  }
}

TEST(parseCommand, GeneratedStatementsWithATokenDroppedFailCleanly) {
  Generator generator(7);
  const int count = statementCount();
  int refused = 0;
  for (int n = 0; n < count; ++n) {
    Generated g = generator.next();
    // Spreads the dropped position over the statement: for n = 3 and 10 tokens, 23757 % 10 drops
    // token 7. Statement 0 loses token 0, so even a count of 1 has a refusal for the check at the
    // end.
    std::size_t drop = static_cast<std::size_t>(n * 7919) % g.tokens.size();
    std::string text = join(g.tokens, drop);
    HEngineSession& s = session();
    std::unique_ptr<HParseTree> tree(parseCommand(s, text.c_str()));
    // Some drops leave a valid statement, for example without its semicolon or an alias. Then the
    // tree must have a known statement type and no message may be left.
    if (tree) {
      EXPECT_GE(tree->type(), kSqlCreateTable) << text;
      EXPECT_LE(tree->type(), kSqlSavepointStatement) << text;
      EXPECT_STREQ(s.errorText(), "") << text;
    } else {
      EXPECT_STREQ(s.errorText(), "Unable to parse command") << text;
      ++refused;
    }
  }
  // Dropping the first token (a statement word) can never leave a statement.
  EXPECT_GT(refused, 0);
}
