#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/storage/HColumnDesc.h"

class HBindList;
class HColumnFilter;
class HSqlContext;
class HParseTree;
struct HQueryCall;
class HQueryColumn;
class HQueryFunction;
class HSqlValue;
class HStatementDescription;
struct HDeletePlan;
struct HUpdatePlan;

// The compiler turns parse trees into the compiled statement model. Each
// step fills the description it is given (which owns what the step makes)
// or returns a new object owned by the caller; a failure leaves its reason
// in the engine's messages and gives 0 or null, the first failure ending
// the step. Names in the tree are upper-cased in place. binds may be null
// (the statement has no parameters); only each slot's type is read here.
// List arguments are the list nodes of the grammar (items at 1, 3, 5, ...).

// The FROM list and the select list of a SELECT tree; 0 when the tree is
// no SELECT.
int resolveQuerySources(HSqlContext& session, HStatementDescription& description, HParseTree& tree,
                        const HBindList* binds);
// The other clauses of a SELECT tree, in order: WHERE, GROUP BY, FOR UPDATE
// (the names after it are not looked at), ORDER BY.
int compileSelectClauses(HSqlContext& session, HStatementDescription& description, HParseTree& tree,
                         const HBindList* binds);

// The FROM list: its tables and generators by name, each alias once.
int compileFrom(HSqlContext& session, HParseTree& fromList, HStatementDescription& description);
// The select items, in order, with their output names and positions.
int compileSelectList(HSqlContext& session, HParseTree& selectList, HStatementDescription& description,
                      const HBindList* binds);
// An Expr node: a column, function or literal item (the description or its
// source owns it), or null.
HQueryColumn* compileExpression(HSqlContext& session, HParseTree& expr, HStatementDescription& description,
                                int insideAggregate, const HBindList* binds);
int compileFunctionCall(HSqlContext& session, HParseTree& expr, HStatementDescription& description,
                        HQueryFunction& item, int insideAggregate, const HBindList* binds);
int compileArgument(HSqlContext& session, HParseTree& arg, HStatementDescription& description, HQueryCall& call,
                    int insideAggregate, const HBindList* binds);
// The conditions of a WHERE clause: filters on one column of a source,
// joins between columns of two sources.
int compileWhere(HSqlContext& session, HParseTree& whereList, HStatementDescription& description,
                 const HBindList* binds);
int compileValueFilter(HSqlContext& session, HParseTree& name, HParseTree& valueOperand,
                       HStatementDescription& description, const HBindList* binds);
int compileInList(HSqlContext& session, HParseTree& left, HParseTree& operandList, int negated,
                  HStatementDescription& description, const HBindList* binds);
int compileNullTest(HSqlContext& session, HParseTree& name, int negated, HStatementDescription& description);
int compileJoinCondition(HSqlContext& session, HParseTree& first, HParseTree& second,
                         HStatementDescription& description);
// A new filter without condition on the named column, appended to its
// source's filters, or null.
HColumnFilter* addColumnFilter(HSqlContext& session, HParseTree& name, HStatementDescription& description);
int compileGroupBy(HSqlContext& session, HParseTree& list, HStatementDescription& description);
int compileOrderBy(HSqlContext& session, HParseTree& list, HStatementDescription& description);

// The plans of UPDATE and DELETE over the target table's rows; the engine's
// own catalog tables are refused.
HUpdatePlan* compileUpdate(HSqlContext& session, HParseTree& tree, const HBindList* binds);
HDeletePlan* compileDelete(HSqlContext& session, HParseTree& tree, const HBindList* binds);
// One column description per listed name (identifier tokens), matched
// against the table's DB$COLUMNS rows.
int matchInsertColumns(HSqlContext& session, const std::vector<std::uint32_t>& columnRows,
                       const std::vector<HParseTree*>& names, std::vector<HColumnDesc>& columns);
// A Value node bound to the target type (0: none, the literal's own): a
// new value owned by the caller, or null. Parameters are checked against
// the bind list and recorded in the description's parameter types.
HSqlValue* bindValue(HSqlContext& session, HParseTree& value, std::int32_t targetType,
                     HStatementDescription& description, const HBindList* binds);

// The type code of a column definition's TypeName node (VARCHAR, INTEGER,
// REAL, DATE, RAW, BLOB, TEXT in any case): 1 with the code, or 0 after
// writing "Unsupported option\n" or "Unknown data type: %s\n" (the name in
// upper case) into the engine's messages.
int parseTypeName(HSqlContext& session, std::int32_t& type, HParseTree& typeName);
