/*
 * Turns parsed SELECT, UPDATE and DELETE statements into an HStatementDescription, and for the
 * last two into an executable plan, by resolving names in the catalog and making typed values of
 * literals and parameters. A SELECT goes through resolveQuerySources first, since it fills the
 * sources and select items that compileSelectClauses then needs for WHERE, GROUP BY and ORDER BY.
 * UPDATE and DELETE describe their target as a single source and share the WHERE code, ending in
 * buildQueryPipeline. The description owns the tables, columns and expression items, and the other
 * lists hold plain pointers into it. Failure is returned as 0 or null and can leave the
 * description half filled, so it must not be used afterwards.
 */
#include "dbengine/sql/compile/queryCompiler.h"

#include <cstring>
#include <memory>
#include <string>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/HSqlContext.h"
#include "dbengine/sql/compile/HQueryFunction.h"
#include "dbengine/sql/compile/HQueryLiteral.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/nameResolution.h"
#include "dbengine/sql/execution/HTableSource.h"
#include "dbengine/sql/execution/sqlFunctions.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/parse/sqlLiterals.h"
#include "dbengine/sql/plan/HDeletePlan.h"
#include "dbengine/sql/plan/HUpdatePlan.h"
#include "dbengine/sql/plan/planBuilder.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/catalogRows.h"
#include "dbengine/storage/systemCatalog.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/math/numbers.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/HDateTime.h"

namespace cc = catalogColumn;

namespace {

// Alternatives of the grammar's rules that the compiler tells apart.
constexpr std::int32_t kExprColumn = 0, kExprFunction = 1, kExprValue = 2;
constexpr std::int32_t kArgExpression = 0, kArgStar = 1;
constexpr std::int32_t kOperandName = 0, kOperandValue = 1;
// The numbers are compared with HParseTree::type(), so reordering the alternatives of a grammar
// rule without changing these would send a value down the wrong branch of bindValue.
constexpr std::int32_t kValueParameter = 0, kValueNull = 1, kValueString = 2, kValueInteger = 3, kValueReal = 4;
constexpr std::int32_t kItemWithAlias = 0, kItemPlain = 1;

// The result is 0 so that int functions can report and fail in one return; functions that give a
// pointer call it and then return nullptr themselves.
int unsupportedOption(HSqlContext& session) {
  session.say("Unsupported option\n", "Неподдерживаемая опция\n");
  return 0;
}

// A token without text reads as an empty string, so the result can be given to std::string or to a
// %s message without a null check.
const char* tokenText(const HParseTree& token) { return token.text().text() ? token.text().text() : ""; }

// A present clause (WHERE, GROUP BY, ORDER BY) holds its list as its child.
HParseTree* presentClauseList(HParseTree* clause) {
  // An omitted clause and a clause without a child both give null, so callers treat them alike as
  // nothing to compile.
  return clause && clause->type() == kSqlClausePresent && clause->childCount() > 0 ? clause->child(0) : nullptr;
}

// An optional NOT: its first alternative is the word.
int isPresent(const HParseTree* optional) { return optional && optional->type() == 0 ? 1 : 0; }

// Tables and generators share the sources list as HQueryTable pointers; the two are told apart by
// looking for the same object, not the same name, among the description's generators.
bool isGenerator(const HStatementDescription& description, const HQueryTable* source) {
  for (const auto& generator : description.generators)
    if (generator.get() == source) return true;
  return false;
}

// The target table of an UPDATE or DELETE as the only source of a
// description that yields its rows' ROWID and element.
void describeTarget(HStatementDescription& description, std::uint32_t tableRow, const char* name) {
  // The table name doubles as the alias, so a WHERE clause can qualify its columns with the
  // table's own name.
  auto table = std::make_unique<HQueryTable>(tableRow, name, name);
  auto rowId = std::make_unique<HQueryColumn>();
  rowId->word = kRowNumberCode;
  rowId->name = "ROWID";
  rowId->type = kTypeRowId;
  // The row number comes out at position 0 and the element at position 1. They are placed in the
  // table's columns only, not in selectItems.
  rowId->outputPosition = 0;
  auto element = std::make_unique<HQueryColumn>();
  element->word = kRowElementCode;
  element->type = kTypeInteger;
  element->outputPosition = 1;
  table->columns.push_back(std::move(rowId));
  table->columns.push_back(std::move(element));
  // The plain pointer is taken before the unique_ptr is moved on the next line. The move leaves
  // the table itself where it is, so the pointer stays good as long as description.tables keeps
  // it.
  description.sources.push_back(table.get());
  description.tables.push_back(std::move(table));
  description.rawRows = 1;
}

std::string columnText(HRelationManager& db, std::uint32_t row, int position) {
  std::string text;
  recordText(db.storage, row, position, text);
  return text;
}

}  // namespace

// FROM is compiled before the select list because column names can only be resolved once the
// sources are known; the && stops at a failed FROM. A tree that is not a SELECT, or that lacks
// either list, gives 0 without a message from here.
int resolveQuerySources(HSqlContext& session, HStatementDescription& description, HParseTree& tree,
                        const HBindList* binds) {
  if (tree.type() != kSqlSelectStatement) return 0;
  HParseTree* from = tree.child(sqlTree::kSelectFrom);
  HParseTree* list = tree.child(sqlTree::kSelectList);
  if (!from || from->childCount() < 1 || !list || list->childCount() < 1) return 0;
  return compileFrom(session, *from->child(0), description) &&
                 compileSelectList(session, *list->child(0), description, binds)
             ? 1
             : 0;
}

// Needs a description already filled by resolveQuerySources: conditions look up its sources, while
// GROUP BY and ORDER BY refer to its select items by number or output name. Absent clauses are
// skipped and count as success.
int compileSelectClauses(HSqlContext& session, HStatementDescription& description, HParseTree& tree,
                         const HBindList* binds) {
  if (tree.type() != kSqlSelectStatement) return 0;
  HParseTree* where = presentClauseList(tree.child(sqlTree::kSelectWhere));
  if (where && !compileWhere(session, *where, description, binds)) return 0;
  HParseTree* groupBy = presentClauseList(tree.child(sqlTree::kSelectGroupBy));
  if (groupBy && !compileGroupBy(session, *groupBy, description)) return 0;
  if (presentClauseList(tree.child(sqlTree::kSelectForUpdate))) description.forUpdate = 1;
  HParseTree* orderBy = presentClauseList(tree.child(sqlTree::kSelectOrderBy));
  return !orderBy || compileOrderBy(session, *orderBy, description) ? 1 : 0;
}

// Works in three passes: look up the names, build the common source list, then compare aliases. A
// name that is neither a table nor a generator ends the first pass at once.
int compileFrom(HSqlContext& session, HParseTree& fromList, HStatementDescription& description) {
  for (HParseTree* item : listItems(&fromList)) {
    if ((item->type() != 0 && item->type() != 1) || item->childCount() < 1) {
      session.say("Invalid parsing\n", "Неправильный разбор команды\n");
      return 0;
    }
    const std::string name = upperCaseName(*item->child(0));
    // Without an alias the source goes by its own name, so "FROM T, T" fails the alias check below
    // while "FROM T A, T B" passes.
    const std::string alias = item->type() == 0 && item->childCount() >= 2 ? upperCaseName(*item->child(1)) : name;
    // Both lookups are quiet because a miss in the tables is not yet an error; the message comes
    // only after the second miss. A table wins over a generator of the same name.
    if (const std::uint32_t table = resolveTable(session, name.c_str(), 1)) {
      description.tables.push_back(std::make_unique<HQueryTable>(table, name, alias));
    } else if (const std::uint32_t generator = resolveGenerator(session, name.c_str(), 1)) {
      description.generators.push_back(std::make_unique<HQueryGenerator>(generator, name, alias));
    } else {
      session.say("Unable to find table %s\n", "Невозможно найти таблицу %s\n", name.c_str());
      return 0;
    }
  }
  // The list is built after both owning vectors are complete, tables first and generators after
  // them, whatever their order in FROM. For "FROM G, T" with generator G and table T, position 0
  // is T and position 1 is G.
  description.sources.clear();
  for (auto& table : description.tables) description.sources.push_back(table.get());
  for (auto& generator : description.generators) description.sources.push_back(generator.get());
  if (description.sources.empty()) {
    session.say("No tables in the query\n", "В запросе нет таблиц\n");
    return 0;
  }
  int ok = 1;
  for (std::size_t i = 0; i < description.sources.size(); ++i) {
    for (std::size_t j = i + 1; j < description.sources.size(); ++j) {
      if (description.sources[i]->alias == description.sources[j]->alias) {
        session.say("Two tables have same aliases(names)\n", "Две таблицы имеют одинаковые псевдонимы(имена)\n");
        ok = 0;
        // Leaves only the inner loop, so the outer one goes on to later sources. Three sources
        // with one alias give two messages: one for the pair 0 and 1, one for the pair 1 and 2.
        break;
      }
    }
  }
  return ok;
}

// Select items are numbered from 0 in the order written. The pointers collected in selectItems are
// owned elsewhere: columns by their source, functions and literals by expressionItems.
int compileSelectList(HSqlContext& session, HParseTree& selectList, HStatementDescription& description,
                      const HBindList* binds) {
  int position = 0;
  for (HParseTree* selectItem : listItems(&selectList)) {
    if ((selectItem->type() != kItemWithAlias && selectItem->type() != kItemPlain) || selectItem->childCount() < 1) {
      session.say("Invalid parsing\n", "Неправильный разбор команды\n");
      return 0;
    }
    HQueryColumn* item = compileExpression(session, *selectItem->child(0), description, 0, binds);
    if (!item) return 0;
    // An alias is taken as written, without upper-casing; an item without one is shown under its
    // own name.
    item->outputName = selectItem->type() == kItemWithAlias && selectItem->childCount() >= 2
                           ? tokenText(*selectItem->child(1))
                           : item->name;
    item->outputPosition = position++;
    description.selectItems.push_back(item);
  }
  if (description.selectItems.empty()) {
    session.say("Query without columns\n", "Запрос без столбцов\n");
    return 0;
  }
  return 1;
}

// Gives an item owned by the description, or null. It is recursive through compileFunctionCall and
// compileArgument, and insideAggregate stays set for everything below an aggregate function's
// arguments.
HQueryColumn* compileExpression(HSqlContext& session, HParseTree& expr, HStatementDescription& description,
                                int insideAggregate, const HBindList* binds) {
  if (expr.childCount() < 1) {
    unsupportedOption(session);
    return nullptr;
  }
  switch (expr.type()) {
    case kExprColumn: {
      HQueryColumn* item = resolveColumnItem(session, *expr.child(0), description);
      // Columns read beneath an aggregate function are also listed separately. In a select list
      // with a plain column A and an aggregate over B, only B is added here.
      if (item && insideAggregate) description.aggregateColumns.push_back(item);
      return item;
    }
    case kExprFunction: {
      auto item = std::make_unique<HQueryFunction>();
      if (!compileFunctionCall(session, expr, description, *item, insideAggregate, binds)) return nullptr;
      HQueryColumn* made = item.get();
      // The item joins the description only after it compiled, so a failed one is freed here.
      // Arguments compile first, which puts an inner call ahead of the call around it in
      // expressionItems.
      description.expressionItems.push_back(std::move(item));
      return made;
    }
    case kExprValue: {
      // Target type 0 means that no column dictates the type, so a literal keeps its own: 5
      // becomes INTEGER and 'x' becomes VARCHAR.
      std::unique_ptr<HSqlValue> value(bindValue(session, *expr.child(0), 0, description, binds));
      if (!value) return nullptr;
      auto item = std::make_unique<HQueryLiteral>(*value);
      HQueryColumn* made = item.get();
      description.expressionItems.push_back(std::move(item));
      return made;
    }
    default: unsupportedOption(session); return nullptr;
  }
}

// Fills an item that the caller owns. The arguments are compiled first, because their types select
// the function and their aggregated state decides that of the result.
int compileFunctionCall(HSqlContext& session, HParseTree& expr, HStatementDescription& description,
                        HQueryFunction& item, int insideAggregate, const HBindList* binds) {
  if (expr.childCount() < 2) return unsupportedOption(session);
  const std::string name = upperCaseName(*expr.child(0));
  auto call = std::make_unique<HQueryCall>();
  // Set before the arguments are compiled, since compileArgument is told through it that they lie
  // inside an aggregate.
  call->isAggregateFunction = isAggregateFunctionName(name.c_str());
  for (HParseTree* argument : listItems(expr.child(1))) {
    if (!compileArgument(session, *argument, description, *call, insideAggregate || call->isAggregateFunction, binds))
      return 0;
  }
  std::vector<std::int32_t> types;
  for (const auto& argument : call->arguments) {
    // Comparing with the first argument is enough to prove them all alike, and lets the code below
    // ask only argument 0. Aggregated and plain values belong to different stages, one per group
    // and one per row.
    if (argument->isAggregated() != call->arguments[0]->isAggregated()) {
      session.say("In function %s can't be mixed aggregated and not aggregated arguments\n",
                  "В функции %s не могут быть смешаны агрегированные и неагрегированные аргументы\n", name.c_str());
      return 0;
    }
    types.push_back(argument->type);
  }
  if (!checkFunctionCall(session, name.c_str(), types.data(), static_cast<int>(types.size()), call->functionNumber))
    return 0;
  // A call without arguments has no argument 0 to ask and counts as not aggregated.
  const int argumentsAggregated = call->arguments.empty() ? 0 : call->arguments[0]->isAggregated();
  // Refuses an aggregate over another aggregate, even when a plain function stands between them,
  // because that function's item is marked aggregated too.
  if (call->isAggregateFunction && argumentsAggregated) {
    session.say("Aggregate function %s can't have aggregated arguments\n",
                "Агрегирующая функция %s не может иметь агрегирующих аргументов\n", name.c_str());
    return 0;
  }
  if (call->isAggregateFunction) {
    item.aggregated = 1;
    // The address is stored after the last check that can fail, so compileExpression never frees
    // an item that is still listed here. Moving its unique_ptr later does not change the address.
    description.aggregateItems.push_back(&item);
  } else if (argumentsAggregated) {
    // A plain function over an aggregated argument is itself aggregated, but it stays out of
    // aggregateItems because it accumulates nothing itself.
    item.aggregated = 1;
  }
  const HSqlFunctionEntry* entry = sqlFunction(call->functionNumber);
  item.call = std::move(call);
  item.word = kRowElementCode;
  item.name = entry ? entry->name : name;
  item.type = entry ? entry->resultType : kNoValueType;
  if (item.aggregated) description.hasAggregates = 1;
  return 1;
}

// A star has no expression to compile and becomes an argument of its own kind. For an expression
// the argument is given a plain pointer, and the item stays owned by the description.
int compileArgument(HSqlContext& session, HParseTree& arg, HStatementDescription& description, HQueryCall& call,
                    int insideAggregate, const HBindList* binds) {
  if (arg.type() == kArgStar) {
    call.arguments.push_back(std::make_unique<HStarArgument>());
    return 1;
  }
  if (arg.type() != kArgExpression || arg.childCount() < 1) return unsupportedOption(session);
  HQueryColumn* item = compileExpression(session, *arg.child(0), description, insideAggregate, binds);
  if (!item) return 0;
  call.arguments.push_back(std::make_unique<HFunctionArgument>(item));
  return 1;
}

// Conditions are compiled in the order written, and the first that fails ends the work.
// Comparisons with values, IN lists and null tests become filters on a source; a comparison of two
// columns is recorded as a join.
int compileWhere(HSqlContext& session, HParseTree& whereList, HStatementDescription& description,
                 const HBindList* binds) {
  if (whereList.childCount() < 2) {
    session.say("Conditions are invalid\n", "Условия неправильны\n");
    return 0;
  }
  for (HParseTree* condition : listItems(&whereList)) {
    int ok = 0;
    switch (condition->type()) {
      case kSqlConditionEquals: {
        HParseTree& left = *condition->child(0);
        HParseTree& right = *condition->child(2);
        if (left.type() == kOperandName && right.type() == kOperandName) {
          // The right-hand name is passed first and so becomes side 0 of the join: "A.X = B.Y"
          // gives B.Y as side 0 and A.X as side 1.
          ok = compileJoinCondition(session, *right.child(0), *left.child(0), description);
        } else if (left.type() == kOperandName) {
          ok = compileValueFilter(session, *left.child(0), right, description, binds);
        } else if (right.type() == kOperandName) {
          // A value on the left is handled by swapping the operands, so "5 = A" makes the same
          // filter as "A = 5".
          ok = compileValueFilter(session, *right.child(0), left, description, binds);
        } else {
          ok = unsupportedOption(session);
        }
        break;
      }
      case kSqlConditionIn:
        // Child 1 is the optional NOT and child 3 the list of values; in the null test below, the
        // optional NOT is child 2.
        ok = compileInList(session, *condition->child(0), *condition->child(3), isPresent(condition->child(1)),
                           description, binds);
        break;
      case kSqlConditionIsNull:
        ok = compileNullTest(session, *condition->child(0), isPresent(condition->child(2)), description);
        break;
      default: session.say("Invalid parsing result", "Неверный результат разбора"); break;
    }
    if (!ok) return 0;
  }
  return 1;
}

// Appends a filter without a condition to the column's source and gives it to the caller, who must
// either set the condition or remove the filter with dropLastFilter. The source keeps ownership.
HColumnFilter* addColumnFilter(HSqlContext& session, HParseTree& name, HStatementDescription& description) {
  HColumnRef column;
  HQueryTable* source = nullptr;
  if (!resolveColumn(session, name, description, column, source) || !source) return nullptr;
  // A generator's row has no stored words to test: a condition on it could
  // only be ignored.
  if (isGenerator(description, source)) {
    unsupportedOption(session);
    return nullptr;
  }
  std::unique_ptr<HColumnFilter> filter;
  // ROWID is tested by the row's number rather than by a stored word, so it gets its code and type
  // here. Any other word below 2 is refused.
  if (column.word == kRowNumberCode) {
    filter = std::make_unique<HColumnFilter>(kRowNumberCode, kTypeRowId, nullptr);
  } else if (column.word >= 2) {
    filter = std::make_unique<HColumnFilter>(column.word, column.type, nullptr);
  } else {
    unsupportedOption(session);
    return nullptr;
  }
  HColumnFilter* made = filter.get();
  source->filters.push_back(std::move(filter));
  return made;
}

namespace {

// A filter whose condition could not be made must not stay behind without
// one.
int dropLastFilter(HStatementDescription& description, HColumnFilter* filter) {
  // Looking at the last filter of each source is enough because the filter was just appended and
  // nothing has been added since. Call it before adding another one.
  for (HQueryTable* source : description.sources)
    if (!source->filters.empty() && source->filters.back().get() == filter) source->filters.pop_back();
  return 0;
}

}  // namespace

int compileValueFilter(HSqlContext& session, HParseTree& name, HParseTree& valueOperand,
                       HStatementDescription& description, const HBindList* binds) {
  HColumnFilter* filter = addColumnFilter(session, name, description);
  if (!filter) return 0;
  // Both calls give 0, so the sum is 0; the addition only lets one return statement do the removal
  // and the message, in either order.
  if (valueOperand.childCount() < 1) return dropLastFilter(description, filter) + unsupportedOption(session);
  // The column's type is the target, so a string compared with a DATE column is read as a date.
  // For ROWID no literal can be converted, and only a parameter of type kTypeRowId is accepted.
  std::unique_ptr<HSqlValue> value(bindValue(session, *valueOperand.child(0), filter->type, description, binds));
  if (!value) return dropLastFilter(description, filter);
  // Equality with NULL is an error rather than a condition that matches nothing. The empty literal
  // is caught here as well, because bindValue turns '' into NULL.
  if (value->isNull()) {
    session.fail(kErrorNullInCondition, "Value NULL can not be used in condition\n",
                 "Значение NULL не может быть использовано в условии\n");
    return dropLastFilter(description, filter);
  }
  filter->condition = std::make_unique<HEqualsCondition>(*value);
  return 1;
}

// The first two checks both run before the function gives up, so a wrong left side and an empty
// list are reported together. Nothing has been added to a source at that point.
int compileInList(HSqlContext& session, HParseTree& left, HParseTree& operandList, int negated,
                  HStatementDescription& description, const HBindList* binds) {
  int ok = 1;
  if (left.type() != kOperandName || left.childCount() < 1) {
    session.say("Unsupported WHERE option\n", "Неподдерживаемая опция WHERE\n");
    ok = 0;
  }
  const std::vector<HParseTree*> items = listItems(&operandList);
  if (items.empty()) {
    session.say("List of values is empty\n", "Пустой список значений\n");
    ok = 0;
  }
  if (!ok) return 0;
  HColumnFilter* filter = addColumnFilter(session, *left.child(0), description);
  if (!filter) return 0;
  auto condition = std::make_unique<HInListCondition>(negated);
  for (HParseTree* item : items) {
    if (item->type() != kOperandValue || item->childCount() < 1) {
      session.say("Unsupported list of values option\n", "Неподдерживаемая опция списка значений\n");
      return dropLastFilter(description, filter);
    }
    std::unique_ptr<HSqlValue> value(bindValue(session, *item->child(0), filter->type, description, binds));
    if (!value) return dropLastFilter(description, filter);
    // Unlike compileValueFilter, a NULL in the list is not refused but handed to the condition
    // with the other values.
    condition->add(*value);
  }
  filter->condition = std::move(condition);
  return 1;
}

int compileNullTest(HSqlContext& session, HParseTree& name, int negated, HStatementDescription& description) {
  HColumnFilter* filter = addColumnFilter(session, name, description);
  if (!filter) return 0;
  filter->condition = std::make_unique<HNullCondition>(negated);
  return 1;
}

// Resolves both columns before anything is recorded, so a failure on either name leaves no
// half-made join.
int compileJoinCondition(HSqlContext& session, HParseTree& first, HParseTree& second,
                         HStatementDescription& description) {
  HColumnRef columns[2];
  HQueryTable* sources[2] = {nullptr, nullptr};
  if (!resolveColumn(session, first, description, columns[0], sources[0]) ||
      !resolveColumn(session, second, description, columns[1], sources[1]))
    return 0;
  HJoinSide sides[2];
  for (int i = 0; i < 2; ++i) {
    sides[i].source = description.tablePosition(sources[i]);
    // ROWID and NEXT_VALUE are refused by their word.
    sides[i].column = columns[i].word;
    sides[i].type = columns[i].type;
    // Borrows the text of the local columns array, so the side is valid only during this function,
    // which covers the call below.
    sides[i].name = columns[i].name.c_str();
  }
  return description.recordJoinCondition(session, sides[0], sides[1]);
}

int compileGroupBy(HSqlContext& session, HParseTree& list, HStatementDescription& description) {
  if (list.childCount() <= 1) {
    session.say("Group conditions are invalid\n", "Условия группировки неправильны\n");
    return 0;
  }
  for (HParseTree* sortItem : listItems(&list)) {
    HQueryColumn* item = resolveSortColumns(session, *sortItem, description, 0);
    if (!item) return 0;
    // An aggregated item has its value only after the groups are formed, so it cannot help to form
    // them.
    if (item->aggregated) {
      session.say("Column %s can't be in the GROUP BY clause\n", "Столбец %s не может присутствовать в GROUP BY\n",
                  item->name.c_str());
      return 0;
    }
    // Grouping is a mark on the select item itself, so naming the same item twice, by number and
    // by name, changes nothing.
    item->grouped = 1;
  }
  return 1;
}

int compileOrderBy(HSqlContext& session, HParseTree& list, HStatementDescription& description) {
  if (list.childCount() <= 1) {
    session.say("Sorting order is invalid\n", "Условия сортировки неправильны\n");
    return 0;
  }
  for (HParseTree* sortItem : listItems(&list)) {
    HQueryColumn* item = resolveSortColumns(session, *sortItem, description, 1);
    if (!item) return 0;
    // The order of this list is the order of the sort keys, the first being the most significant.
    // An item outside the select list is listed here but not in selectItems.
    description.sortItems.push_back(item);
  }
  return 1;
}

// Gives a new value that the caller must delete, or null after a failure. targetType is the type
// of the column the value is meant for; 0 leaves the choice to the literal.
HSqlValue* bindValue(HSqlContext& session, HParseTree& value, std::int32_t targetType,
                     HStatementDescription& description, const HBindList* binds) {
  const HParseTree* token = value.childCount() > 0 ? value.child(0) : nullptr;
  const char* text = token ? tokenText(*token) : "";
  switch (value.type()) {
    case kValueParameter: {
      if (!binds) {
        session.say("Params are not defined\n", "Параметры не определены\n");
        return nullptr;
      }
      std::int32_t n = 0;
      if (!parseParameterNumber(session, n, text)) return nullptr;
      const HBindSlot* slot = binds->slot(n);
      if (!slot) {
        session.say("Parameter %d is not specified\n", "Параметр %d не определен\n", n);
        return nullptr;
      }
      // Parameters are not converted: an INTEGER parameter is refused for a REAL column, although
      // the literal 5 is accepted there.
      if (slot->type != targetType) {
        session.say("Type of parameter %d does not match the type of column\n",
                    "Тип параметра %d не соответствует типу столбца\n", n);
        return nullptr;
      }
      std::vector<std::int32_t>& types = description.parameterTypes;
      // The vector is indexed by the parameter number itself, with 0 for a type not yet known.
      // Parameter 3 on an empty vector makes it four entries long, of which only entry 3 is then
      // set.
      if (types.size() < static_cast<std::size_t>(n) + 1) types.resize(static_cast<std::size_t>(n) + 1, 0);
      std::int32_t& known = types[static_cast<std::size_t>(n)];
      // A parameter can be used several times in a statement, but only with one type, since the
      // description has a single entry for its number.
      if (known != 0 && known != targetType) {
        session.say("Type of parameter %d is redefined to other type\n", "Тип параметра %d переопределен на другой\n",
                    n);
        return nullptr;
      }
      known = targetType;
      // Holds the parameter's number and type, not its current contents; compileUpdate, for one,
      // resolves such values against the plan's parameters later.
      return new HSqlValue(HSqlValue::parameter(n, targetType));
    }
    // NULL takes the type of its target, so it fits a column of any type.
    case kValueNull: return new HSqlValue(targetType);
    case kValueString:
    case kValueInteger:
    case kValueReal: break;
    default: unsupportedOption(session); return nullptr;
  }
  const std::int32_t literalType =
      value.type() == kValueString ? kTypeVarchar : (value.type() == kValueInteger ? kTypeInteger : kTypeReal);
  // The column's type wins over the literal's, and each case below then decides which literals it
  // can convert.
  const std::int32_t type = targetType != 0 ? targetType : literalType;
  auto refuse = [&](const char* english, const char* russian) -> HSqlValue* {
    session.say(english, russian, text);
    return nullptr;
  };
  switch (type) {
    case kTypeVarchar: {
      if (literalType != kTypeVarchar)
        return refuse("Value %s can't be converted to string\n", "Значение '%s' невозможно перевести в строку\n");
      // The store keeps no empty text: the empty literal is NULL.
      const HString contents = sqlStringValue(text);
      if (contents.length() == 0) return new HSqlValue(kTypeVarchar);
      return new HSqlValue(HTypedValue{kTypeVarchar, contents.text()});
    }
    case kTypeInteger: {
      // Only an integer literal will do: 1.5 is refused rather than cut to 1, and so is '5' in
      // quotes. Digits that readSqlInteger rejects give the same message.
      std::int32_t number = 0;
      if (literalType != kTypeInteger || !readSqlInteger(text, number))
        return refuse("Value %s can't be converted to integer\n", "Значение '%s' невозможно перевести в целое число\n");
      return new HSqlValue(HTypedValue{kTypeInteger, &number});
    }
    case kTypeReal: {
      // Integer literals pass this test and are read as floating point, so 5 becomes 5.0; only
      // quoted text is refused.
      if (literalType == kTypeVarchar)
        return refuse("Value %s can't be converted to real value\n",
                      "Значение '%s' невозможно перевести в число с плавающей точкой\n");
      const double number = strToReal(text);
      return new HSqlValue(HTypedValue{kTypeReal, &number});
    }
    case kTypeDate: {
      // A number leaves the pointer null just as an unreadable date string does, so one check
      // refuses both.
      std::unique_ptr<HDateTime> date(literalType == kTypeVarchar ? parseDateLiteral(text) : nullptr);
      if (!date) return refuse("Value %s can't be converted to date\n", "Значение '%s' невозможно перевести в дату\n");
      return new HSqlValue(HTypedValue{kTypeDate, date.get()});
    }
    default: session.say("Unsupported type %d of data\n", "Неподдерживаемый тип данных %d\n", type); return nullptr;
  }
}

namespace {

// The compiled statement's rows: the plan over the description, with the
// statement's values resolved against its parameters.
HQueryPlan* targetRows(HSqlContext& session, HStatementDescription& description, HParseTree* whereClause,
                       const HBindList* binds) {
  // Without a WHERE clause no filter is added, and the plan covers every row of the target.
  HParseTree* conditions = presentClauseList(whereClause);
  if (conditions && !compileWhere(session, *conditions, description, binds)) return nullptr;
  return buildQueryPipeline(session, description, binds);
}

// The target table of a data change by its name token: its DB$TABLES row,
// or 0 with the reason (missing, or one of the engine's own).
std::uint32_t changeableTable(HSqlContext& session, HParseTree* token, std::string& name) {
  // Gives the upper-case name back through its argument for later messages. The lookup is not
  // quiet here, so a missing table is reported by resolveTable itself.
  if (!token) return 0;
  name = upperCaseName(*token);
  const std::uint32_t table = resolveTable(session, name.c_str(), 0);
  return table != 0 && checkChangeableTable(session, table, name.c_str()) ? table : 0;
}

}  // namespace

// Compiles the assignments, then the column types, then the plan that finds the rows, and resolves
// the assigned values last. The plan is held by a unique_ptr until the end, so any early return
// frees it; on success the caller owns it.
HUpdatePlan* compileUpdate(HSqlContext& session, HParseTree& tree, const HBindList* binds) {
  HRelationManager* db = session.relationManager();
  HParseTree* tableToken = tree.child(sqlTree::kUpdateTable);
  HParseTree* assignmentList = tree.child(sqlTree::kUpdateAssignments);
  if (!db || !tableToken || !assignmentList) return nullptr;
  std::vector<std::uint32_t> columnRows;
  std::string name = upperCaseName(*tableToken);
  if (!loadTableColumns(session, name.c_str(), columnRows)) return nullptr;
  const std::uint32_t table = changeableTable(session, tableToken, name);
  if (table == 0) return nullptr;

  HStatementDescription description;
  // Starts without a row plan. The assignments come first so that the types of their parameters
  // are already in the description when buildQueryPipeline receives it.
  auto plan = std::make_unique<HUpdatePlan>(nullptr, table);
  for (HParseTree* assignment : listItems(assignmentList)) {
    if (assignment->childCount() < 3 || assignment->child(2)->childCount() < 1) return nullptr;
    const std::string column = upperCaseName(*assignment->child(0));
    std::uint32_t row = 0;
    // Both names are in upper case, so a plain comparison finds the column; row 0 serves as "not
    // found", as in the catalog lookups.
    for (std::uint32_t candidate : columnRows) {
      if (columnText(*db, candidate, cc::kColumnName) == column) {
        row = candidate;
        break;
      }
    }
    if (row == 0) {
      session.say("Column %s is not found in table %s\n", "Столбец %s в таблице %s не найден\n", column.c_str(),
                  name.c_str());
      return nullptr;
    }
    std::int32_t type = 0;
    std::int32_t position = 0;
    std::int32_t hasNulls = 1;
    if (!recordInteger(db->storage, row, cc::kColumnType, type) ||
        !recordInteger(db->storage, row, cc::kColumnPos, position) ||
        !recordInteger(db->storage, row, cc::kColumnHasNulls, hasNulls))
      return nullptr;
    std::unique_ptr<HSqlValue> value(bindValue(session, *assignment->child(2)->child(0), type, description, binds));
    if (!value) return nullptr;
    plan->assignments.emplace_back(column.c_str(), value->type(), position, *value);
    if (hasNulls == 0) plan->assignments.back().nullable = 0;
  }
  // Holds the types of all the table's columns, not only the assigned ones, indexed by position
  // less one because catalog positions start at 1.
  plan->columnTypes.assign(columnRows.size(), kNoValueType);
  for (std::uint32_t row : columnRows) {
    std::int32_t type = 0;
    std::int32_t position = 0;
    if (!recordInteger(db->storage, row, cc::kColumnType, type) ||
        !recordInteger(db->storage, row, cc::kColumnPos, position))
      return nullptr;
    // Guards the write below: with three columns, positions 1 to 3 map to entries 0 to 2, while 0
    // or 4 would fall outside the vector.
    if (position < 1 || position > static_cast<std::int32_t>(columnRows.size())) {
      session.say("Corrupted datafile\n", "Поврежденный файл данных\n");
      return nullptr;
    }
    plan->columnTypes[static_cast<std::size_t>(position - 1)] = type;
  }
  // Must come before targetRows, because the names in WHERE are looked up in the source added
  // here.
  describeTarget(description, table, name.c_str());
  plan->plan.reset(targetRows(session, description, tree.child(sqlTree::kUpdateWhere), binds));
  if (!plan->plan) return nullptr;
  // Has to wait for the plan, which holds the parameters that the assigned values are resolved
  // against.
  for (HColumnAssignment& assignment : plan->assignments)
    if (!assignment.resolve(plan->plan->parameters)) return nullptr;
  return plan.release();
}

// Follows the same path as compileUpdate without assignments: check the target, describe it, then
// plan its rows. The caller owns the result.
HDeletePlan* compileDelete(HSqlContext& session, HParseTree& tree, const HBindList* binds) {
  std::string name;
  const std::uint32_t table = changeableTable(session, tree.child(sqlTree::kDeleteTable), name);
  if (table == 0) return nullptr;
  HStatementDescription description;
  describeTarget(description, table, name.c_str());
  auto plan = std::make_unique<HDeletePlan>(nullptr, table);
  plan->plan.reset(targetRows(session, description, tree.child(sqlTree::kDeleteWhere), binds));
  return plan->plan ? plan.release() : nullptr;
}

// Descriptions come out in the order of the names in the statement, not in table order; each
// carries its catalog position so that values can be put in place. No names give an empty list and
// success, and after a failure the list may be partly filled.
int matchInsertColumns(HSqlContext& session, const std::vector<std::uint32_t>& columnRows,
                       const std::vector<HParseTree*>& names, std::vector<HColumnDesc>& columns) {
  columns.clear();
  HRelationManager* db = session.relationManager();
  if (!db) return 0;
  std::vector<std::string> columnNames;
  for (std::uint32_t row : columnRows) columnNames.push_back(columnText(*db, row, cc::kColumnName));
  // Marks columns by their index in columnRows, so a repeated name is caught even when it was
  // written in a different case.
  std::vector<char> seen(columnRows.size(), 0);
  for (HParseTree* token : names) {
    const std::string name = upperCaseName(*token);
    std::size_t i = 0;
    while (i < columnNames.size() && columnNames[i] != name) ++i;
    if (i == columnNames.size()) {
      session.say("Column %s is not found\n", "Столбец %s не найден\n", name.c_str());
      return 0;
    }
    if (seen[i]) {
      session.say("Column %s is duplicated\n", "Столбец %s дублируется\n", name.c_str());
      return 0;
    }
    seen[i] = 1;
    HColumnDesc desc;
    desc.name = HString(name.c_str());
    if (!recordInteger(db->storage, columnRows[i], cc::kColumnType, desc.type) ||
        !recordInteger(db->storage, columnRows[i], cc::kColumnPos, desc.position) ||
        !recordInteger(db->storage, columnRows[i], cc::kColumnHasNulls, desc.nullable))
      return 0;
    columns.push_back(desc);
  }
  return 1;
}

// Compares the word with the name of each type a column can be declared with; type is written only
// on a match. ROWID has no entry in the list and is therefore refused as unknown.
int parseTypeName(HSqlContext& session, std::int32_t& type, HParseTree& typeName) {
  HParseTree* word = typeName.childCount() > 0 ? typeName.child(0) : nullptr;
  if (typeName.type() != 0 || !word) return unsupportedOption(session);
  const std::string name = upperCaseName(*word);
  const std::int32_t codes[] = {kTypeVarchar, kTypeInteger, kTypeReal, kTypeDate, kTypeRaw, kTypeBlob, kTypeText};
  for (std::int32_t code : codes) {
    // The leading :: is needed because the parameter typeName hides the function of the same name.
    if (name == ::typeName(code)) {
      type = code;
      return 1;
    }
  }
  session.say("Unknown data type: %s\n", "Неизвестный тип данных: %s\n", name.c_str());
  return 0;
}
