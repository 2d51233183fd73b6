#include "dbengine/sql/statements/sqlCommand.h"

#include <memory>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/parse/HSqlLexer.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/statements/ddlExecutors.h"
#include "dbengine/sql/statements/dmlExecutors.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/io/HStringReader.h"

namespace {

// A list node has items when its first item position holds one. Every list
// checked here has rule nodes as items, which no token or filler is.
bool hasItems(const HParseTree* list) { return list && list->childCount() >= 2 && list->child(1)->type() >= 0; }

// A present clause (alternative 0) holds its list as its only child.
bool presentClauseIsEmpty(const HParseTree* clause) {
  return clause && clause->type() == kSqlClausePresent && !hasItems(clause->child(0));
}

bool whereHasEmptyList(const HParseTree* where) {
  if (!where || where->type() != kSqlClausePresent) return false;
  const HParseTree* conditions = where->child(0);
  if (!hasItems(conditions)) return true;
  for (int i = 1; i < conditions->childCount(); i += 2) {
    const HParseTree* condition = conditions->child(i);
    if (condition->type() == kSqlConditionIn && !hasItems(condition->child(3))) return true;
  }
  return false;
}

// The grammar's lists accept no items; these clauses must have one, or
// "DELETE FROM t WHERE" would delete every row and "x IN ()" match nothing
// silently.
bool hasEmptyClause(const HParseTree& statement) {
  using namespace sqlTree;
  switch (statement.type()) {
    case kSqlSelectStatement:
      return whereHasEmptyList(statement.child(kSelectWhere)) ||
             presentClauseIsEmpty(statement.child(kSelectGroupBy)) ||
             presentClauseIsEmpty(statement.child(kSelectOrderBy)) ||
             presentClauseIsEmpty(statement.child(kSelectForUpdate));
    case kSqlUpdateStatement:
      return !hasItems(statement.child(kUpdateAssignments)) || whereHasEmptyList(statement.child(kUpdateWhere));
    case kSqlDeleteStatement: return whereHasEmptyList(statement.child(kDeleteWhere));
    default: return false;
  }
}

int invalidParsingResult(HEngineSession& session) {
  session.say("Invalid parsing result", "Неверный результат разбора");
  return 0;
}

}  // namespace

HParseTree* parseCommand(HEngineSession& session, const char* text) {
  HSqlLexer* lexer = session.lexer();
  HEarleyParser* parser = session.parser();
  // The parser keeps the first derivation it finds, so a tree is one parse.
  std::unique_ptr<HParseTree> tree;
  if (lexer && parser) {
    HStringReader reader(text ? text : "");
    lexer->setInput(&reader);
    tree.reset(parser->parseTree(*lexer));
    lexer->setInput(nullptr);
  }
  if (!tree || hasEmptyClause(*tree)) {
    session.say("Unable to parse command", "Невозможно разобрать команду");
    return nullptr;
  }
  return tree.release();
}

int executeCommand(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds) {
  switch (tree.type()) {
    case kSqlCreateTable: return createTable(session, tree);
    case kSqlCreateGenerator: return createGenerator(session, tree);
    case kSqlInsertStatement: return executeInsert(session, record, tree, binds);
    case kSqlUpdateStatement: return executeUpdate(session, record, tree, binds);
    case kSqlDeleteStatement: return executeDelete(session, record, tree, binds);
    case kSqlRollbackStatement: return executeRollback(session, record, tree);
    case kSqlCommitStatement: return executeEndTransaction(session, record, 1, 0, 0);
    case kSqlAlterTable: {
      const HParseTree* action = tree.child(sqlTree::kAlterAction);
      const std::int32_t alternative = action ? action->type() : -1;
      if (alternative == kSqlAddConstraint) return addConstraint(session, tree);
      if (alternative == kSqlAddIndex) return createIndex(session, tree);
      return invalidParsingResult(session);
    }
    case kSqlSavepointStatement: {
      const HParseTree* name = tree.child(sqlTree::kSavepointName);
      if (!name) return invalidParsingResult(session);
      return executeSavepointStatement(session, record, name->text().text());
    }
    default:
      // A SELECT runs through the query interface, never through here.
      return invalidParsingResult(session);
  }
}
