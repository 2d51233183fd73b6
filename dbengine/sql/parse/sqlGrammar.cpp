/*
 * Builds the SQL grammar as a graph of terminals, rules and lists, and reads the items back out of
 * the list nodes it yields. Small parts come first and are combined into clauses, then into one
 * statement rule whose alternatives are the statement kinds. Consumers find parts by alternative
 * number and child place, so the order of alternatives and symbols here has to match the enums and
 * the sqlTree constants. listItems hides how list nodes are laid out.
 */
#include "dbengine/sql/parse/sqlGrammar.h"

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/parse/HSqlLexer.h"
#include "foundation/grammar/HEarleyParser.h"
#include "foundation/grammar/HGrammarRule.h"
#include "foundation/grammar/HListRule.h"
#include "foundation/grammar/HParseTree.h"

namespace {

// Rules are made on one grammar, which owns them all.
class SqlGrammarBuilder {
 public:
  explicit SqlGrammarBuilder(HGrammar& g) : g_(g) {}

  HGrammarSymbol* t(std::int32_t kind) { return new HCharTerminal(g_, kind); }
  HGrammarSymbol* empty() { return new HCharTerminal(g_, kEmptySymbol); }
  HGrammarRule* rule(HGrammarSymbol* s1, HGrammarSymbol* s2 = nullptr, HGrammarSymbol* s3 = nullptr,
                     HGrammarSymbol* s4 = nullptr, HGrammarSymbol* s5 = nullptr) {
    return new HGrammarRule(g_, s1, s2, s3, s4, s5);
  }
  HListRule* list(HGrammarSymbol* open, HGrammarSymbol* item, HGrammarSymbol* separator, HGrammarSymbol* close) {
    return new HListRule(g_, open, item, separator, close);
  }
  HListRule* parenthesised(HGrammarSymbol* item) {
    return list(t(kSqlOpenParen), item, t(kSqlComma), t(kSqlCloseParen));
  }
  // A clause that is a list after its opening words, or nothing.
  HGrammarRule* optionalList(HGrammarSymbol* opening, HGrammarSymbol* item, HGrammarSymbol* separator) {
    // The list is wrapped in a rule so that the clause node can tell its forms apart: alternative
    // 0 has the list as child 0, alternative 1 is the empty one, matching kSqlClausePresent and
    // kSqlClauseAbsent.
    HGrammarRule* clause = rule(list(opening, item, separator, nullptr));
    clause->addAlternative(empty());
    return clause;
  }

  HGrammarSymbol* build();

 private:
  HGrammar& g_;
};

HGrammarSymbol* SqlGrammarBuilder::build() {
  HGrammarSymbol* optSemicolon = new HOptionalRule(g_, t(kSqlSemicolon));

  HGrammarRule* typeName = rule(t(kSqlIdentifier));
  HGrammarRule* nullability = rule(t(kSqlNot), t(kSqlNull));
  nullability->addAlternative(t(kSqlNull));
  nullability->addAlternative(empty());
  HGrammarRule* columnDef = rule(t(kSqlIdentifier), typeName, nullability);
  HListRule* columnDefs = parenthesised(columnDef);

  HGrammarRule* value = rule(t(kSqlParameter));
  value->addAlternative(t(kSqlNull));
  value->addAlternative(t(kSqlString));
  value->addAlternative(t(kSqlInteger));
  value->addAlternative(t(kSqlReal));

  // A plain or a qualified name, `a` or `a.b`. The lexer gives keywords their own kinds, so a
  // column named like a keyword does not match here.
  HGrammarRule* name = rule(t(kSqlIdentifier));
  name->addAlternative(t(kSqlIdentifier), t(kSqlPoint), t(kSqlIdentifier));

  // Expr and Arg refer to each other through the argument list.
  HGrammarRule* expr = new HGrammarRule(g_);
  HGrammarRule* arg = rule(expr);
  arg->addAlternative(t(kSqlStar));
  HListRule* argList = parenthesised(arg);
  expr->addAlternative(name);
  expr->addAlternative(t(kSqlIdentifier), argList);
  expr->addAlternative(value);

  // The aliased form comes first: `a b` is alternative 0 and `a` is alternative 1. FROM items
  // below follow the same order.
  HGrammarRule* selectItem = rule(expr, t(kSqlIdentifier));
  selectItem->addAlternative(expr);
  HGrammarRule* selectList = rule(list(nullptr, selectItem, t(kSqlComma), nullptr));

  HGrammarRule* fromItem = rule(t(kSqlIdentifier), t(kSqlIdentifier));
  fromItem->addAlternative(t(kSqlIdentifier));
  HGrammarRule* fromList = rule(list(nullptr, fromItem, t(kSqlComma), nullptr));

  HGrammarRule* operand = rule(name);
  operand->addAlternative(value);
  HListRule* operandList = parenthesised(operand);
  HGrammarSymbol* optNot = new HOptionalRule(g_, t(kSqlNot));
  // Alternatives 0, 1 and 2 are equality, IN and IS NULL, as HSqlConditionAlternative numbers
  // them. The optional NOT keeps child place 1 in IN and 2 in IS NULL whether or not it is
  // written. Conditions are joined by AND alone; there is no OR or nesting.
  HGrammarRule* condition = rule(operand, t(kSqlEquals), operand);
  condition->addAlternative(operand, optNot, t(kSqlIn), operandList);
  condition->addAlternative(name, t(kSqlIs), optNot, t(kSqlNull));
  HGrammarRule* andSeparator = rule(t(kSqlAnd));
  HGrammarRule* whereClause = optionalList(t(kSqlWhere), condition, andSeparator);

  HGrammarRule* sortItem = rule(name);
  sortItem->addAlternative(t(kSqlInteger));
  HGrammarRule* groupByWords = rule(t(kSqlGroup), t(kSqlBy));
  HGrammarRule* groupByClause = optionalList(groupByWords, sortItem, t(kSqlComma));
  HGrammarRule* orderByWords = rule(t(kSqlOrder), t(kSqlBy));
  HGrammarRule* orderByClause = optionalList(orderByWords, sortItem, t(kSqlComma));
  HGrammarRule* forUpdateWords = rule(t(kSqlFor), t(kSqlUpdate), t(kSqlOf));
  HGrammarRule* forUpdateClause = optionalList(forUpdateWords, name, t(kSqlComma));

  HGrammarRule* assignedValue = rule(value);
  HGrammarRule* assignment = rule(t(kSqlIdentifier), t(kSqlEquals), assignedValue);
  HListRule* assignmentList = list(nullptr, assignment, t(kSqlComma), nullptr);

  HGrammarRule* savepointTarget = rule(t(kSqlTo), t(kSqlIdentifier));
  HGrammarSymbol* optSavepoint = new HOptionalRule(g_, savepointTarget);

  HListRule* identList = parenthesised(t(kSqlIdentifier));
  HListRule* valueList = parenthesised(value);
  HGrammarRule* indexColumns = rule(identList);
  HGrammarRule* keyKind = rule(t(kSqlPrimary), t(kSqlKey));
  keyKind->addAlternative(t(kSqlUnique));
  HGrammarRule* foreignKeyWords = rule(t(kSqlForeign), t(kSqlKey));
  HGrammarRule* constraintDef = rule(keyKind, identList);
  constraintDef->addAlternative(foreignKeyWords, identList, t(kSqlReferences), t(kSqlIdentifier), identList);
  HGrammarRule* alterAction = rule(t(kSqlAdd), t(kSqlConstraint), t(kSqlIdentifier), constraintDef);
  alterAction->addAlternative(t(kSqlAdd), t(kSqlIndex), t(kSqlIdentifier), indexColumns);

  // Alternatives in the order of the statement kinds.
  HGrammarRule* statement = new HGrammarRule(g_);
  // Child places count from 0 and are what sqlTree records: in SELECT the list is 1, FROM items 3,
  // WHERE 4, GROUP BY 5, ORDER BY 6 and FOR UPDATE 7. An absent clause still fills its place with
  // its empty alternative, so later places do not move; a symbol inserted in the middle would move
  // them.
  statement->addAlternative(t(kSqlCreate), t(kSqlTable), t(kSqlIdentifier), columnDefs, optSemicolon);
  statement->addAlternative(t(kSqlCreate), t(kSqlGenerator), t(kSqlIdentifier));
  statement->addAlternative(t(kSqlSelect), selectList, t(kSqlFrom), fromList, whereClause, groupByClause, orderByClause,
                            forUpdateClause, optSemicolon);
  statement->addAlternative(t(kSqlInsert), t(kSqlInto), t(kSqlIdentifier), identList, t(kSqlValues), valueList,
                            optSemicolon);
  statement->addAlternative(t(kSqlUpdate), t(kSqlIdentifier), t(kSqlSet), assignmentList, whereClause, optSemicolon);
  statement->addAlternative(t(kSqlDelete), t(kSqlFrom), t(kSqlIdentifier), whereClause, optSemicolon);
  statement->addAlternative(t(kSqlRollback), optSavepoint, optSemicolon);
  statement->addAlternative(t(kSqlCommit), optSemicolon);
  statement->addAlternative(t(kSqlAlter), t(kSqlTable), t(kSqlIdentifier), alterAction, optSemicolon);
  statement->addAlternative(t(kSqlSavepoint), t(kSqlIdentifier), optSemicolon);
  return statement;
}

}  // namespace

// A list node holds its opening (or a filler), its items at the odd places
// with the separators between them, and its closing (or a filler). An empty
// list holds instead its opening, its closing and a filler after them, so
// its first item place has a filler or the closing token in it.
std::vector<HParseTree*> listItems(HParseTree* list) {
  std::vector<HParseTree*> items;
  if (!list || list->childCount() < 3) return items;
  auto isFiller = [](const HParseTree* node) {
    return node->type() < 0 && node->childCount() == 0 && node->text().length() == 0;
  };
  const int last = list->childCount() - 1;
  if (isFiller(list->child(1))) return items;
  // Three children also describe a list with one item. It is the empty `()` when a filler follows
  // a real opening and place 1 holds a token; `(a)` has the closing token at place 2 instead, and
  // a clause with one item has a rule node at place 1, whose type is its alternative number and
  // not negative.
  if (last == 2 && isFiller(list->child(2)) && !isFiller(list->child(0)) && list->child(1)->type() < 0) return items;
  // The last child is the closing or its filler: `(a, b)` has five children, last is 4, and places
  // 1 and 3 give a and b.
  for (int i = 1; i < last; i += 2) items.push_back(list->child(i));
  return items;
}

HGrammar* makeSqlGrammar() {
  HGrammar* grammar = new HGrammar();
  // The builder is a temporary; its symbols stay alive because the grammar owns them.
  grammar->setStart(SqlGrammarBuilder(*grammar).build());
  return grammar;
}

void buildSqlGrammar(HEngineSession& session) { session.setParser(new HEarleyParser(makeSqlGrammar())); }
