/*
 * Runs INSERT, UPDATE, DELETE and the transaction statements inside the caller's session. An
 * executor first gets the open file through openFile, then turns the parse tree into values or a
 * plan, and hands the result to the storage layer, which makes the change. UPDATE and DELETE share
 * changeRows, which opens the compiled query plan and feeds its rows to the storage loop one at a
 * time. INSERT has no plan: it builds one complete row in table order before storage is asked to
 * write. The session record is passed along to the storage calls.
 */
#include "dbengine/sql/statements/dmlExecutors.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/nameResolution.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/parse/sqlGrammar.h"
#include "dbengine/sql/plan/HDeletePlan.h"
#include "dbengine/sql/plan/HUpdatePlan.h"
#include "dbengine/sql/plan/planBuilder.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/rowOperations.h"
#include "dbengine/storage/transactions.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/heapStrings.h"

namespace {

// Yields null unless the file is open and the record holds a slot of zero or more. The executors
// call it first and return 0 on null, so the code after it may use both pointers without testing
// them again.
HRelationManager* openFile(HEngineSession& session, HSessionRecord* record) {
  HRelationManager* db = session.relationManager();
  return db && db->isOpen() && record && record->slot >= 0 ? db : nullptr;
}

// Runs the statement's row loop over what the plan delivers: the row number
// and row element of each row to change.
int changeRows(HEngineSession& session, HRelationManager& db, HSessionRecord& record, HQueryPlan& plan,
               const std::function<int(const HRowSupplier&)>& loop) {
  HStorage& storage = db.storage;
  // A plan that fails to open is not closed here; the close below pairs with a successful open.
  if (plan.root->open(storage, plan.parameters) == 0) return 0;
  HRowValues row;
  // The supplier has three outcomes: 0 for a failure, 1 with atEnd set when the rows are used up,
  // and 1 with number and element filled for a row to change. In the first two cases number and
  // element keep their old contents.
  const HRowSupplier supplier = [&](std::int32_t& number, std::uint32_t& element, int& atEnd) {
    row.clear();
    if (plan.root->fetch(storage, row, atEnd, &record) == 0) {
      // The plan's own status goes to the session before the failure returns, so the caller can
      // see why the fetch failed.
      if (plan.root->status != 0) session.setErrorCode(plan.root->status);
      return 0;
    }
    if (atEnd != 0) return 1;
    // The first two words of a delivered row are the row number and its element. A shorter row
    // counts as a failure, since reading row[1] would run past its end.
    if (row.size() < 2) return 0;
    number = static_cast<std::int32_t>(row[0]);
    element = row[1];
    return 1;
  };
  const int ok = loop(supplier);
  // The open state is tested again because the row loop has run since the plan was opened.
  if (db.isOpen()) plan.root->close(storage);
  return ok;
}

}  // namespace

// Names, value count, types and NULL rules are all settled before insertTableRow is called, so a
// statement refused by one of these checks has written no row.
int executeInsert(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds) {
  HRelationManager* db = openFile(session, record);
  HParseTree* tableToken = tree.child(sqlTree::kInsertTable);
  if (!db || !tableToken) return 0;
  const std::string name = upperCaseName(*tableToken);
  std::vector<std::uint32_t> columnRows;
  if (loadTableColumns(session, name.c_str(), columnRows) == 0) return 0;
  const std::uint32_t table = resolveTable(session, name.c_str(), 0);
  if (table == 0 || checkChangeableTable(session, table, name.c_str()) == 0) return 0;
  const std::vector<HParseTree*> names = listItems(tree.child(sqlTree::kInsertColumns));
  const std::vector<HParseTree*> items = listItems(tree.child(sqlTree::kInsertValues));
  if (names.size() != items.size()) {
    session.say("Number of columns is not the same as of values\n",
                "Количество столбцов не соответствует количеству значений\n");
    return 0;
  }
  const int listed = static_cast<int>(names.size());
  // For a table of three columns, a list of four ends here and a list of two ends at the next
  // test; only three goes on. From there on the list and the table have the same number of
  // columns.
  if (listed < 1 || listed > static_cast<int>(columnRows.size())) {
    session.say("Invalid number of columns %d\n", "Неправильное количество столбцов %d\n", listed);
    return 0;
  }
  if (listed < static_cast<int>(columnRows.size())) {
    session.say("default-columns are unsupported now\n", "В данной версии умолчание столбцов не поддерживаются\n");
    return 0;
  }
  std::vector<HColumnDesc> columns;
  if (matchInsertColumns(session, columnRows, names, columns) == 0) return 0;
  HStatementDescription description;
  std::vector<std::unique_ptr<HSqlValue>> values;
  // The i-th value belongs to the i-th listed column and is bound with that column's type,
  // whatever the column's place in the table.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    values.emplace_back(bindValue(session, *items[i], columns[i].type, description, binds));
    if (!values.back()) return 0;
  }
  HParameterList parameters;
  std::vector<HRawBytes> rawValues;
  // Must follow the binding loop, because it works from the description that the bindValue calls
  // were given.
  collectParameters(description, parameters, rawValues, binds);
  std::vector<HTypedValue> row(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const HColumnDesc& column = columns[i];
    HTypedValue value;
    if (values[i]->resolve(parameters) == 0 || values[i]->pair(value) == 0) return 0;
    // Positions count from 1 and come from the column description. One outside the row would make
    // the store below write past the vector.
    if (column.position < 1 || column.position > static_cast<std::int32_t>(row.size())) {
      session.say("Corrupted datafile\n", "Поврежденный файл данных\n");
      return 0;
    }
    if (column.nullable == 0 && value.data == nullptr) {
      session.fail(kErrorValueRefused, "Column %s can not have NULL values\n",
                   "Столбец %s не может иметь NULL-значений\n", column.name.text());
      return 0;
    }
    // Turns list order into table order. With columns A, B and a list (B, A) VALUES (1, 2), the
    // first pass has B at position 2 and fills row[1] with 1; the second fills row[0] with 2.
    row[static_cast<std::size_t>(column.position - 1)] = {column.type, value.data};
  }
  std::int32_t number = -1;
  if (insertTableRow(*db, table, row.data(), static_cast<int>(row.size()), *record, number) == 0) return 0;
  // Set here only after the insert succeeded, so that the row id names a row that was really
  // added.
  record->rowId = HRowId{table, number};
  session.say("1 row inserted\n", "1 строка вставлена\n");
  return 1;
}

// The assigned values are computed once, before the first row is fetched, so the rows changed by
// one statement receive the same values.
int executeUpdate(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds) {
  HRelationManager* db = openFile(session, record);
  if (!db) return 0;
  std::unique_ptr<HUpdatePlan> plan(compileUpdate(session, tree, binds));
  if (!plan) return 0;
  // Sized in full at the start because the assignments keep pointers to its elements; growing it
  // in the loop could move them and leave those pointers dangling.
  std::vector<HTypedValue> values(plan->assignments.size());
  std::vector<HRowAssignment> assignments;
  for (std::size_t i = 0; i < plan->assignments.size(); ++i) {
    HColumnAssignment& a = plan->assignments[i];
    if (a.value.pair(values[i]) == 0) return 0;
    assignments.push_back({a.columnName, a.position, a.nullable, &values[i]});
  }
  std::int32_t count = 0;
  const int ok = changeRows(session, *db, *record, *plan->plan, [&](const HRowSupplier& rows) {
    return updateRows(*db, *record, plan->table, rows, assignments, record->rowId, count);
  });
  if (ok == 0) return 0;
  // Selecting no row is still a success and reports a count of 0.
  session.say("%d rows updated\n", "%d строк обновлено\n", count);
  return 1;
}

// Follows the path of executeUpdate without the assignments: the plan picks the rows and
// deleteRows consumes them through the supplier.
int executeDelete(HEngineSession& session, HSessionRecord* record, HParseTree& tree, const HBindList* binds) {
  HRelationManager* db = openFile(session, record);
  if (!db) return 0;
  std::unique_ptr<HDeletePlan> plan(compileDelete(session, tree, binds));
  if (!plan) return 0;
  std::int32_t count = 0;
  const int ok = changeRows(session, *db, *record, *plan->plan, [&](const HRowSupplier& rows) {
    return deleteRows(*db, *record, plan->table, rows, count);
  });
  if (ok == 0) return 0;
  session.say("%d rows deleted\n", "%d строк удалено\n", count);
  return 1;
}

int executeEndTransaction(HEngineSession& session, HSessionRecord* record, int commit, std::int32_t targetCounter,
                          std::uint32_t savepoint) {
  HRelationManager* db = openFile(session, record);
  return db ? endTransaction(*db, *record, commit, targetCounter, savepoint) : 0;
}

int executeSavepointStatement(HEngineSession& session, HSessionRecord* record, const char* name) {
  HRelationManager* db = openFile(session, record);
  return db ? executeSavepoint(*db, *record, name) : 0;
}

int executeRollback(HEngineSession& session, HSessionRecord* record, HParseTree& tree) {
  HRelationManager* db = openFile(session, record);
  if (!db) return 0;
  const HParseTree* target = tree.child(sqlTree::kRollbackSavepoint);
  // The optional target's first form holds "TO name".
  const HParseTree* to = target && target->type() == 0 && target->childCount() > 0 ? target->child(0) : nullptr;
  // A plain ROLLBACK passes zero for both the counter and the savepoint, so no savepoint limits
  // it.
  if (!to || to->childCount() < 2) return endTransaction(*db, *record, 0, 0, 0);
  std::string name = to->child(1)->text().text() ? to->child(1)->text().text() : "";
  // Upper-cases a copy, which leaves the text in the parse tree as it was.
  strUpper(name.data());
  std::int32_t counter = 0;
  std::uint32_t element = 0;
  // Fills in the counter and element that mark how far the rollback goes. An unknown name ends the
  // statement here, before endTransaction is called, so a misspelt name does not roll back the
  // whole transaction.
  if (findSavepoint(*db, *record, name.c_str(), counter, element) == 0) {
    session.fail(kErrorValueRefused, "Savepoint %s not found\n", "Точка %s не найдена\n", name.c_str());
    return 0;
  }
  return endTransaction(*db, *record, 0, counter, element);
}
