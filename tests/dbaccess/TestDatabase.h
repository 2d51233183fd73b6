/*
 * A database driver for tests that runs no SQL: it records statements and hands out cursors over
 * rows prepared beforehand. A test fills the public fields first, then calls the HDatabase
 * methods, which arrive here as openCursor() or execute(), and finally reads what was recorded.
 * Each cursor works on its own copy of the rows but reports its destruction and its current-row
 * statements back into the database's fields. The database must therefore outlive its cursors.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dbaccess/HDatabase.h"
#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/HDate.h"
#include "foundation/time/HDateTime.h"

// A cursor that fills one object per prepared row and then reports the end of
// the data, or stops early as a failing fetch does.
class TestCursor : public HCursor {
 public:
  using Fill = std::function<void(void* object)>;

  // The deleted and statements pointers are borrowed and may be null. When given, they must stay
  // valid as long as the cursor, since the destructor still writes through the first.
  TestCursor(HDatabase* database, std::vector<Fill> rows, bool failAfterRows, int* deleted, int forUpdate = 0,
             std::vector<std::string>* statements = nullptr)
      : HCursor(database, nullptr),
        rows_(std::move(rows)),
        failAfterRows_(failAfterRows),
        deleted_(deleted),
        statements_(statements) {
    // The list exists only for locking cursors; fetch() uses its presence as the sign to remember
    // rows.
    if (forUpdate) selectedRows = new HPtrArray<HSelectedRow>(HPtrArrayBase::kOwning, 10, 10);
  }
  ~TestCursor() override {
    if (deleted_) ++*deleted_;
  }

  // Returns 0 both at the end and on failure, and isEof() tells them apart. With one row, the
  // first call returns 1 and the second returns 0; only then does isEof() become 1, unless
  // failAfterRows_ is set, when it stays 0.
  int fetch(void* object) override {
    if (next_ >= rows_.size()) {
      eof_ = !failAfterRows_;
      return 0;
    }
    rows_[next_++](object);
    if (selectedRows) selectedRows->add(new HSelectedRow{object, HRowId()});
    return 1;
  }
  int isEof() override { return eof_; }
  // Current-row statements are recorded as the database made them.
  int updateCurrent(const char* text, HSelectedRow*, HPtrArray<HValueHolder>*) override { return record(text); }
  int deleteCurrent(const char* text, HSelectedRow*) override { return record(text); }
  void addSelectedRow(void*, HSqlTableMapping*) override {}
  char* errorText() override { return nullptr; }

 private:
  std::vector<Fill> rows_;
  std::size_t next_ = 0;
  bool failAfterRows_;
  bool eof_ = false;
  int* deleted_;
  std::vector<std::string>* statements_;

  int record(const char* text) {
    if (statements_) statements_->push_back(text);
    return 1;
  }
};

// A driver with the engine's literals that records the statements it is
// given and runs none of them.
class TestDatabase : public HDatabase {
 public:
  HCursor* openCursor(const char* text, int forUpdate, HSqlTableMapping* mapping, HPtrArray<HValueHolder>*) override {
    statements.push_back(text);
    forUpdateFlags.push_back(forUpdate);
    auto* cursor = new TestCursor(this, rows, failAfterRows, &cursorsDeleted, forUpdate, &statements);
    // One holder per binding, in binding order, so a holder's index equals its column's. A null
    // mapping leaves the list empty.
    for (int i = 0; mapping && i < mapping->count(); ++i) cursor->holders.add(mapping->binding(i)->newValueHolder());
    return cursor;
  }
  int execute(const char* text, HValueHolderList* parameters) override {
    statements.push_back(text);
    // A missing parameter list counts as 0, which keeps this vector in step with the statements
    // run through execute().
    parameterCounts.push_back(parameters ? parameters->count() : 0);
    return executeResult;
  }
  char* errorText() override { return nullptr; }
  int errorCode() override { return 0; }
  int commit() override { return 1; }
  int rollback() override { return 1; }
  int option(int, int) override { return 0; }
  void readSchema(RDBDesc&) override {}
  HString& columnDefinition(HString& out, const RDBDescColumn*) override { return out; }
  RDBDescTable* describeQuery(const char*) override { return nullptr; }
  HString& placeholder(HString& out, int number) override {
    HStringBuilder builder;
    builder.printf(":%d", number);
    return out = builder.toString();
  }

  HString& dateLiteral(HString& out, const HDate& date) override {
    HStringBuilder builder;
    builder.printf("'%04d%02d%02d:0'", date.year(), date.month(), date.day());
    return out = builder.toString();
  }

  HString& dateTimeLiteral(HString& out, const HDateTime& dateTime) override {
    const HDate& date = dateTime.date();
    HStringBuilder builder;
    // The part after the colon is milliseconds since midnight: 01:02:03.004 gives 3723004.
    builder.printf("'%04d%02d%02d:%d'", date.year(), date.month(), date.day(), dateTime.time().milliseconds());
    return out = builder.toString();
  }

  // Forwards the variable arguments to buildSelect(), so tests can check the text without opening
  // a cursor. A null where gives a select without a condition. The result is copied out because
  // the builder dies on return.
  std::string select(HSqlTableMapping* mapping, int forUpdate, const char* where, ...) {
    HStringBuilder text;
    va_list args;
    va_start(args, where);
    buildSelect(text, mapping, forUpdate, where, args);
    va_end(args);
    return text.text();
  }

  // Copied when a cursor opens, so later changes reach only cursors opened afterwards.
  std::vector<TestCursor::Fill> rows;
  bool failAfterRows = false;
  std::vector<std::string> statements;
  std::vector<int> forUpdateFlags;
  std::vector<int> parameterCounts;
  int executeResult = 1;
  int cursorsDeleted = 0;
};
