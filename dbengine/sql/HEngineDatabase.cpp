/*
 * Opens a database file, runs statements on it for sessions and closes it again. The constructor
 * recovers the file, marks it as in operation and registers the root session; if a step fails, no
 * manager is kept and isOpen stays false. Operations on an open file clear the old messages, do
 * their work, and finish with dropIfAbandoned, because a transaction end may have closed the
 * manager underneath them. The destructor closes normally.
 */
#include "dbengine/sql/HEngineDatabase.h"

#include <memory>

#include "dbengine/sql/HEngineOptions.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/compile/queryCompiler.h"
#include "dbengine/sql/parse/HStatementTreeCache.h"
#include "dbengine/sql/statements/sqlCommand.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/HSessionRecord.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/transactions.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/grammar/HParseTree.h"
#include "foundation/text/heapStrings.h"

namespace {

constexpr std::uint32_t kStateClean = 0;
constexpr std::uint32_t kStateInOperation = 1;

}  // namespace

HEngineDatabase::HEngineDatabase(const char* path, const HEngineOptions& options) {
  setOptions(&options);
  clearMessages();
  relationManager_ = std::make_unique<HRelationManager>(path, options.pageFile, &messages());
  if (!relationManager_->isOpen()) {
    relationManager_.reset();
    // The manager wrote its own messages into this object's buffer, so they survive its deletion
    // and this line follows them.
    say("Unable to start relation manager\n", "Невозможно запустить управление данными\n");
    return;
  }
  if (recoverDatabase(*relationManager_) == 0) {
    relationManager_.reset();
    say("Unable to change into operational mode\n", "Невозможно переключиться в операционный режим\n");
    return;
  }
  root_ = std::make_unique<HSessionRecord>();
  if (relationManager_->setState(kStateInOperation) == 0 || relationManager_->addSession(*root_) == 0) {
    root_.reset();
    // Mode 2, like any mode but 0, skips the clean mark and the flush.
    close(2);
  }
}

HEngineDatabase::~HEngineDatabase() { close(0); }

bool HEngineDatabase::isOpen() const { return relationManager_ && relationManager_->isOpen(); }

HSessionRecord* HEngineDatabase::beginSession() {
  if (!isOpen()) return nullptr;
  clearMessages();
  auto session = std::make_unique<HSessionRecord>();
  if (relationManager_->addSession(*session) == 0) {
    setErrorCode(kErrorFailed);
    dropIfAbandoned();
    return nullptr;
  }
  return session.release();
}

void HEngineDatabase::endSession(HSessionRecord* session) {
  // Ownership is taken before the checks, so the record is freed even when the engine has already
  // closed.
  std::unique_ptr<HSessionRecord> owned(session);
  if (!isOpen() || !session) return;
  clearMessages();
  endTransaction(*relationManager_, *session, options()->commitOnClose == 1 ? 1 : 0, 0, 0);
  // Asked again because endTransaction can leave the manager closed, and then there is nothing to
  // unregister from.
  if (relationManager_->isOpen()) relationManager_->removeSession(*session);
  dropIfAbandoned();
}

int HEngineDatabase::execute(HSessionRecord* session, const char* text, const HBindList* binds) {
  if (!isOpen()) return 0;
  clearMessages();
  // A row identifier left by the previous statement must not pass for a result of this one.
  if (session) session->rowId = HRowId();
  const HStatementTreeCache::Lease tree = statementTrees().parse(*this, text);
  int ok = 0;
  if (tree) ok = executeCommand(*this, session, *tree, binds);
  // Must come before dropIfAbandoned, which may delete the manager whose error code is read here.
  if (ok == 0) settleErrorCode();
  dropIfAbandoned();
  return ok;
}

int HEngineDatabase::describe(const char* text, HDescribeEntry* entries, int& count, const HBindList* binds) {
  if (!isOpen()) return 0;
  clearMessages();
  const HStatementTreeCache::Lease tree = statementTrees().parse(*this, text);
  HStatementDescription description;
  int ok = tree && resolveQuerySources(*this, description, *tree, binds) != 0;
  const int items = static_cast<int>(description.selectItems.size());
  if (ok && (items > count || (items > 0 && !entries))) {
    say("Unsufficient describe buffer\n", "Недостаточно памяти для описания\n");
    ok = 0;
  }
  if (ok) {
    // Blanks all the entries given, not just those needed, so that every name is null or a heap
    // copy if the loop below stops early. Names already in the entries are overwritten, not freed.
    for (int i = 0; i < count; ++i) entries[i] = HDescribeEntry();
    for (const HQueryColumn* item : description.selectItems) {
      if (item->outputPosition < 0 || item->outputPosition >= items) {
        ok = 0;
        break;
      }
      HDescribeEntry& entry = entries[item->outputPosition];
      // Frees the earlier copy if two items share an output position; otherwise the name is still
      // null.
      delete[] entry.name;
      entry.type = item->type;
      entry.name = strDup(item->outputName.c_str());
    }
  }
  // Changed only on success; after a failure the caller still has the number of entries it passed
  // in.
  if (ok) count = items;
  if (!ok) settleErrorCode();
  dropIfAbandoned();
  return ok;
}

std::int32_t HEngineDatabase::maxDataSize(std::int32_t type) const {
  if (!isOpen()) return 0;
  const std::int32_t largest = relationManager_->storage.alloc->maxElementSize();
  switch (type) {
    case kTypeVarchar: return largest;
    case kTypeInteger: return 4;
    // A RAW value keeps its length in its first word.
    case kTypeRaw: return largest - 4;
    default: return 0;
  }
}

void HEngineDatabase::close(int mode) {
  if (!relationManager_) return;
  if (mode != 0 || !relationManager_->isOpen()) {
    relationManager_.reset();
    root_.reset();
    return;
  }
  // The order matters: the session is unregistered and the clean state set while the manager still
  // exists, and the flush comes after both. The manager is deleted last.
  if (root_) relationManager_->removeSession(*root_);
  root_.reset();
  relationManager_->setState(kStateClean);
  relationManager_->storage.flush();
  relationManager_.reset();
}
