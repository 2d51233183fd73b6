#pragma once

#include <cstdint>
#include <vector>

class HEngineSession;
class HGrammar;
class HParseTree;

// The statement kinds: the alternative numbers of the Statement rule, which
// the root of every parse tree reports.
enum HSqlStatementKind : std::int32_t {
  kSqlCreateTable = 0,
  kSqlCreateGenerator = 1,
  kSqlSelectStatement = 2,
  kSqlInsertStatement = 3,
  kSqlUpdateStatement = 4,
  kSqlDeleteStatement = 5,
  kSqlRollbackStatement = 6,
  kSqlCommitStatement = 7,
  kSqlAlterTable = 8,
  kSqlSavepointStatement = 9,
};

// Alternatives the consumers of a tree tell apart.
enum HSqlClauseAlternative : std::int32_t {
  kSqlClausePresent = 0,  // a WHERE, GROUP BY, ORDER BY, FOR UPDATE clause; an optional symbol
  kSqlClauseAbsent = 1,
};
enum HSqlConditionAlternative : std::int32_t {
  kSqlConditionEquals = 0,  // Operand = Operand
  kSqlConditionIn = 1,      // Operand [NOT] IN (Operand, ...)
  kSqlConditionIsNull = 2,  // Name IS [NOT] NULL
};
enum HSqlAlterAlternative : std::int32_t {
  kSqlAddConstraint = 0,
  kSqlAddIndex = 1,
};

// Where the parts of each statement stand among the children of its root.
namespace sqlTree {
constexpr int kCreateTableName = 2, kCreateTableColumns = 3;
constexpr int kGeneratorName = 2;
constexpr int kSelectList = 1, kSelectFrom = 3, kSelectWhere = 4, kSelectGroupBy = 5, kSelectOrderBy = 6,
              kSelectForUpdate = 7;
constexpr int kInsertTable = 2, kInsertColumns = 3, kInsertValues = 5;
constexpr int kUpdateTable = 1, kUpdateAssignments = 3, kUpdateWhere = 4;
constexpr int kDeleteTable = 2, kDeleteWhere = 3;
constexpr int kRollbackSavepoint = 1;
constexpr int kAlterTableName = 2, kAlterAction = 3;
constexpr int kSavepointName = 1;
}  // namespace sqlTree

// The items of one of the grammar's list nodes (a select or FROM list, a
// clause's list, a parenthesised list), none for an empty list or null.
std::vector<HParseTree*> listItems(HParseTree* list);

// A new grammar of the SQL dialect over the token kinds of the SQL lexer,
// with Statement as its start symbol (the caller owns it).
HGrammar* makeSqlGrammar();
// Builds the grammar and its parser and hands the parser to the session.
void buildSqlGrammar(HEngineSession& session);
