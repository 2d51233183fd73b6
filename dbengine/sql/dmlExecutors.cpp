/*
 * Ends transactions, sets savepoints and rolls back on behalf of one session record. Each entry
 * point first gets the open database through the same check and gives 0 when there is none. A full
 * rollback and one to a savepoint both finish in endTransaction with commit 0; they differ only in
 * the counter and element passed as the target.
 */
#include "dbengine/sql/dmlExecutors.h"

#include <string>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/sql/sqlGrammar.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/transactions.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"

namespace {

constexpr std::int32_t kSavepointNotFound = 4;

// The callers dereference record only after this gives a database, so a null record, or one with a
// negative slot, ends here.
HRelationManager* openFile(HEngineSession& session, HSessionRecord* record) {
  HRelationManager* db = session.relationManager();
  return db && db->isOpen() && record && record->slot >= 0 ? db : nullptr;
}

}  // namespace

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
  // Without a usable TO name the target is counter 0 and element 0, which means no savepoint.
  if (!to || to->childCount() < 2) return endTransaction(*db, *record, 0, 0, 0);
  std::string name = to->child(1)->text().text() ? to->child(1)->text().text() : "";
  // Works on the copy in name, so the tree's text stays as written: "TO sp1" looks up SP1.
  strUpper(name.data());
  std::int32_t counter = 0;
  std::uint32_t element = 0;
  // An unknown name returns before endTransaction is reached, so this statement leaves the
  // transaction as it was.
  if (findSavepoint(*db, *record, name.c_str(), counter, element) == 0) {
    session.messages().printf(langText("Savepoint %s not found\n", "Точка %s не найдена\n"), name.c_str());
    session.setErrorCode(kSavepointNotFound);
    return 0;
  }
  return endTransaction(*db, *record, 0, counter, element);
}
