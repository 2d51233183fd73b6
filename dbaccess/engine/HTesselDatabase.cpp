/*
 * Carries out a connection's statements, queries and transaction ends on an engine object shared
 * with the other connections of the file. An engine call locks the desktop mutex, checks that the
 * connection is still attached, runs, and copies the outcome into the connection's own error
 * record before unlocking. Detaching ends the cursors' queries and then the session, and leaves an
 * object whose later calls fail without reaching the engine. Cursors are registered here but not
 * owned; whichever of cursor and connection goes first tells the other.
 */
#include "dbaccess/engine/HTesselDatabase.h"

#include <algorithm>
#include <memory>

#include "dbaccess/engine/HBindBuffers.h"
#include "dbaccess/engine/HCatalogReader.h"
#include "dbaccess/engine/HDesktopLock.h"
#include "dbaccess/engine/HOpenDatabase.h"
#include "dbaccess/engine/HTesselCursor.h"
#include "dbaccess/engine/HTesselDesktop.h"
#include "dbaccess/engine/bindParameters.h"
#include "dbaccess/engine/columnKinds.h"
#include "dbaccess/schema/RDBDescColumn.h"
#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/HEngineDatabase.h"
#include "dbengine/sql/HFetchBuffer.h"
#include "dbengine/sql/queryExecution.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/process/HProgram.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "foundation/time/HDate.h"
#include "foundation/time/HDateTime.h"

namespace {
constexpr int kUnsupportedCode = 1;

// Callers use this after releasing the mutex, since the record belongs to the connection and not
// to the shared engine.
void sayDetached(HEngineErrorRecord& error) {
  error.set(langText("Database is not open\n", "База данных не открыта\n"), 1);
}
}  // namespace

HTesselDatabase::HTesselDatabase() {
  // Linking to the program is what brings its closing notice to handleMessage().
  if (HProgram* program = currentProgram()) program->link(this);
}

HTesselDatabase* HTesselDatabase::newConnection(HOpenDatabase& file) {
  if (!file.engine()) return nullptr;
  HTesselDatabase* connection = new (std::nothrow) HTesselDatabase();
  if (!connection) return nullptr;
  connection->session_ = file.engine()->beginSession();
  if (!connection->session_) {
    // openDatabase_ is still null, so the destructor does not try to close a file that never
    // listed this connection.
    delete connection;
    return nullptr;
  }
  connection->openDatabase_ = &file;
  file.connections().add(connection);
  return connection;
}

HTesselDatabase::~HTesselDatabase() {
  // Closing comes first, because it ends the cursors' queries through their fetch buffers.
  // Afterwards the cursors drop their pointer here, so deleting one later does not reach a dead
  // connection.
  if (openDatabase_) HTesselDesktop::close(this);
  for (HTesselCursor* cursor : cursors_) cursor->detachConnection();
  cursors_.clear();
  // The listener base unlinks from the program; the base database deletes
  // the error sink.
}

int HTesselDatabase::handleMessage(HMessage* message) {
  if (message && message->type == kNotifyMessageType) {
    const HNotifyMessage* notice = static_cast<const HNotifyMessage*>(message);
    HProgram* program = currentProgram();
    // Only the program's own notice counts, not one from another sender. The connection object
    // survives, detached, until it is deleted.
    if (notice->code == kNotifyClosing && program && notice->sender == static_cast<HNotifier*>(program) &&
        openDatabase_)
      HTesselDesktop::close(this);
  }
  return 1;
}

void HTesselDatabase::detach(HEngineDatabase& engine) {
  // Queries end before the session they belong to. The cursors stay registered, so the destructor
  // can still clear their pointers.
  for (HTesselCursor* cursor : cursors_) closeQuery(engine, *cursor->fetchBuffer());
  if (session_) engine.endSession(session_);
  session_ = nullptr;
  openDatabase_ = nullptr;
}

void HTesselDatabase::removeCursor(HTesselCursor* cursor) {
  // A cursor that is not in the list changes nothing.
  cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
}

// On success the mutex stays held and the caller must unlock it; on null it is already released.
// The attachment is checked only after the wait, because another thread may have closed the
// connection meanwhile.
HEngineDatabase* HTesselDatabase::lockedEngine() {
  if (!HDesktopLock::lock(&error_)) return nullptr;
  if (!openDatabase_ || !openDatabase_->engine() || !session_) {
    HDesktopLock::unlock();
    sayDetached(error_);
    return nullptr;
  }
  return openDatabase_->engine();
}

int HTesselDatabase::executeLocked(const char* text, const HBindList* binds) {
  HEngineDatabase* engine = lockedEngine();
  if (!engine) return 0;
  const int result = engine->execute(session_, text, binds);
  // Copied before unlocking, since the next call by any connection of the file may replace the
  // engine's message. A success overwrites the record too, so it always describes the last call.
  error_.set(engine->errorText(), engine->errorCode());
  HDesktopLock::unlock();
  return result;
}

int HTesselDatabase::runQueryLocked(HFetchBuffer& buffer, const char* text, const HBindList* binds) {
  HEngineDatabase* engine = lockedEngine();
  if (!engine) return 0;
  const int result = runQuery(*engine, &buffer, text, binds);
  error_.set(engine->errorText(), engine->errorCode());
  HDesktopLock::unlock();
  return result;
}

int HTesselDatabase::fetchLocked(HFetchBuffer& buffer, int& endOfData) {
  // Cleared first so that a call failing before the engine is reached is not taken for the end of
  // the data.
  endOfData = 0;
  HEngineDatabase* engine = lockedEngine();
  if (!engine) return 0;
  const int result = fetchRow(*engine, buffer, endOfData);
  error_.set(engine->errorText(), engine->errorCode());
  HDesktopLock::unlock();
  return result;
}

// Waits until the mutex is held, because cursor destructors call it and cannot report a failure.
// It leaves the error record alone, which openCursor() relies on.
void HTesselDatabase::closeQueryLocked(HFetchBuffer& buffer) {
  HDesktopGuard guard;
  // The session the query belonged to has ended with a detach.
  if (openDatabase_ && openDatabase_->engine() && session_) closeQuery(*openDatabase_->engine(), buffer);
}

// The 0 of a detached connection makes bindParameters() refuse any raw value that is not empty.
std::int32_t HTesselDatabase::maxDataSize(std::int32_t engineType) {
  HDesktopGuard guard;
  return openDatabase_ && openDatabase_->engine() ? openDatabase_->engine()->maxDataSize(engineType) : 0;
}

int HTesselDatabase::execute(const char* text, HValueHolderList* parameters) {
  std::unique_ptr<HBindList> binds;
  // Must live until the statement has run, as the bind list is given buffers that this object
  // provides.
  HBindBuffers buffers;
  if (parameters) {
    binds = std::make_unique<HBindList>(parameters->count() + 1);
    // A statement whose values could not all be bound must not run with
    // some of them missing.
    if (!bindParameters(error_, *binds, buffers, parameters, maxDataSize(kTypeRaw))) {
      reportFailure(text);
      return 0;
    }
  }
  if (!executeLocked(text, binds.get())) {
    reportFailure(text);
    return 0;
  }
  // Set after any statement that succeeds, whatever its kind, and cleared only by a successful
  // commit or rollback.
  setTransactionOpen(1);
  return 1;
}

char* HTesselDatabase::errorText() {
  const char* text = error_.message.text();
  return strDup(text ? text : "");
}

// When the engine refuses, the transaction stays marked as open. The failure is not passed to
// reportFailure(); the caller learns it from the result and the error record.
int HTesselDatabase::runTransactionEnd(const char* text) {
  if (!executeLocked(text, nullptr)) return 0;
  setTransactionOpen(0);
  return 1;
}

int HTesselDatabase::commit() { return runTransactionEnd("commit"); }

int HTesselDatabase::rollback() { return runTransactionEnd("rollback"); }

HCursor* HTesselDatabase::openCursor(const char* text, int forUpdate, HSqlTableMapping* mapping,
                                     HValueHolderList* parameters) {
  if (!mapping) return nullptr;
  HTesselCursor* cursor = new (std::nothrow) HTesselCursor(this, mapping, forUpdate);
  if (!cursor) return nullptr;
  if (!cursor->open(text, parameters)) {
    // Deleting the cursor ends its query without changing the error record, so the reason open()
    // left there can still be reported afterwards.
    delete cursor;
    reportFailure(text);
    return nullptr;
  }
  return cursor;
}

int HTesselDatabase::option(int, int) {
  error_.set(langText("Unsupported option\n", "Неподдерживаемая опция\n"), kUnsupportedCode);
  reportFailure("");
  return 0;
}

void HTesselDatabase::readSchema(RDBDesc& description) { HCatalogReader(*this).read(description); }

// A null column or one without a name also gives empty text, so the caller must check before
// building a statement from it.
HString& HTesselDatabase::columnDefinition(HString& out, const RDBDescColumn* column) {
  const char* type = column ? engineTypeName(column->type) : nullptr;
  if (!type || !column->name || !*column->name) {
    out.clear();
    return out;
  }
  HStringBuilder text;
  text.printf("%s %s%s", column->name, type, column->isnull ? "" : " NOT NULL");
  out = text.toString();
  return out;
}

RDBDescTable* HTesselDatabase::describeQuery(const char*) { return nullptr; }

// The number after the colon is the time in milliseconds, 0 for a plain date: 5 March 2024 gives
// '20240305:0', quotes included.
HString& HTesselDatabase::dateLiteral(HString& out, const HDate& date) {
  HStringBuilder text;
  text.printf("'%04d%02d%02d:0'", date.year(), date.month(), date.day());
  out = text.toString();
  return out;
}

// The same form with the time filled in: 5 March 2024 with 3600000 milliseconds gives
// '20240305:3600000'.
HString& HTesselDatabase::dateTimeLiteral(HString& out, const HDateTime& dateTime) {
  const HDate& date = dateTime.date();
  HStringBuilder text;
  text.printf("'%04d%02d%02d:%d'", date.year(), date.month(), date.day(), dateTime.time().milliseconds());
  out = text.toString();
  return out;
}

// The number names a bind slot: the first parameter is bound in slot 1 and written ":1", while
// ":0" is the row identifier in a cursor's statements.
HString& HTesselDatabase::placeholder(HString& out, int number) {
  HStringBuilder text;
  text.printf(":%d", number);
  out = text.toString();
  return out;
}
