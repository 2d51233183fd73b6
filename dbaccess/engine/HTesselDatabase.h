#pragma once

#include <cstdint>
#include <vector>

#include "dbaccess/HDatabase.h"
#include "dbaccess/engine/HEngineErrorRecord.h"
#include "foundation/notify/HListener.h"

class HBindList;
class HEngineDatabase;
class HFetchBuffer;
class HOpenDatabase;
class HTesselCursor;
struct HSessionRecord;

// A connection of the engine driver: one engine session on the file's
// engine object. Every engine call is made under the desktop mutex and
// leaves its outcome in the connection's error record. A detached
// connection (closed, or its program closing) fails every call at once.
class HTesselDatabase : public HDatabase, public HListener {
 public:
  // A new attached connection of the file, or null when the engine gives
  // no session. The file keeps it in its list. Under the desktop mutex.
  static HTesselDatabase* newConnection(HOpenDatabase& file);
  // Closes an attached connection; its cursors are detached.
  ~HTesselDatabase() override;

  int execute(const char* text, HValueHolderList* parameters) override;
  char* errorText() override;
  int errorCode() override { return error_.code; }
  int commit() override;
  int rollback() override;
  HCursor* openCursor(const char* text, int forUpdate, HSqlTableMapping* mapping,
                      HValueHolderList* parameters) override;
  int option(int name, int value) override;
  void readSchema(RDBDesc& description) override;
  // "name TYPE" and " NOT NULL" for a column without NULLs, in the engine's
  // type words; empty for a kind the engine cannot store.
  HString& columnDefinition(HString& out, const RDBDescColumn* column) override;
  RDBDescTable* describeQuery(const char* text) override;
  HString& dateLiteral(HString& out, const HDate& date) override;
  HString& dateTimeLiteral(HString& out, const HDateTime& dateTime) override;
  HString& placeholder(HString& out, int number) override;

  // The program's closing notice detaches the connection.
  int handleMessage(HMessage* message) override;

  HOpenDatabase* openDatabase() const { return openDatabase_; }
  bool isAttached() const { return openDatabase_ != nullptr; }
  HSessionRecord* session() const { return session_; }
  HEngineErrorRecord& errorRecord() { return error_; }

  // ---- The engine calls, each under the desktop mutex; 0 on failure (a
  // detached connection fails without reaching the engine).
  int executeLocked(const char* text, const HBindList* binds);
  int runQueryLocked(HFetchBuffer& buffer, const char* text, const HBindList* binds);
  int fetchLocked(HFetchBuffer& buffer, int& endOfData);
  void closeQueryLocked(HFetchBuffer& buffer);
  // The largest value of an engine type, 0 when detached.
  std::int32_t maxDataSize(std::int32_t engineType);

  // Ends the session (open work rolls back) and leaves the file. The
  // cursors' queries end first. Under the desktop mutex.
  void detach(HEngineDatabase& engine);
  void addCursor(HTesselCursor* cursor) { cursors_.push_back(cursor); }
  void removeCursor(HTesselCursor* cursor);
  void setTransactionState(int open) { setTransactionOpen(open); }
  void reportFailure(const char* statement) { reportError(error_.message.text(), statement); }

 private:
  HTesselDatabase();
  // The engine of an attached connection after the mutex is held, or null
  // with the reason in the error record.
  HEngineDatabase* lockedEngine();
  int runTransactionEnd(const char* text);

  HOpenDatabase* openDatabase_ = nullptr;
  HSessionRecord* session_ = nullptr;
  HEngineErrorRecord error_;
  std::vector<HTesselCursor*> cursors_;
};
