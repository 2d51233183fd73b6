#pragma once

#include <cstdarg>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "dbaccess/HCursor.h"
#include "dbaccess/HDatabaseErrorSink.h"
#include "dbaccess/HSqlTableMapping.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"

class HDataType;
class HDate;
class HDateTime;
class HTextSink;
class RDBDesc;
class RDBDescColumn;
class RDBDescTable;

// Statement parameters: the values of :1, :2, ... in order.
using HValueHolderList = HPtrArray<HValueHolder>;

// The abstract database. A driver supplies statement execution, cursors,
// transactions and the literals of its dialect; the statements built from
// table mappings and objects are made here.
class HDatabase : public HDatabaseLiterals {
 public:
  HDatabase();
  HDatabase(const HDatabase&) = delete;
  HDatabase& operator=(const HDatabase&) = delete;
  // Deletes the error sink.
  ~HDatabase() override;

  // ---- What a driver supplies.
  virtual int execute(const char* text, HValueHolderList* parameters) = 0;
  // A heap copy of the last error message (empty when there is none).
  virtual char* errorText() = 0;
  virtual int errorCode() = 0;
  virtual int commit() = 0;
  virtual int rollback() = 0;
  // A cursor over the statement's result rows, or null. The parameters are
  // the statement's bound values, not owned by the cursor.
  virtual HCursor* openCursor(const char* text, int forUpdate, HSqlTableMapping* mapping,
                              HValueHolderList* parameters) = 0;
  // A driver-specific setting; 0 when the driver has no such option.
  virtual int option(int name, int value) = 0;
  // Fills the description from the database's catalog.
  virtual void readSchema(RDBDesc& description) = 0;
  // The column's definition inside CREATE TABLE; empty when the driver
  // cannot write one for that column.
  virtual HString& columnDefinition(HString& out, const RDBDescColumn* column) = 0;
  // The result columns of a query, or null when the driver cannot tell.
  virtual RDBDescTable* describeQuery(const char* text) = 0;
  HString& dateLiteral(HString& out, const HDate& date) override = 0;
  HString& dateTimeLiteral(HString& out, const HDateTime& dateTime) override = 0;
  virtual HString& placeholder(HString& out, int number) = 0;

  // ---- Statements made from mappings. A where format is the library's
  // printf format of the text after the table (the caller writes WHERE);
  // null adds nothing.
  HCursor* selectWhere(HSqlTableMapping* mapping, int forUpdate, HValueHolderList* parameters, const char* where, ...);
  int executeFormatted(const char* format, ...);
  // One INSERT per object, in order; the first failure stops the run (the
  // rows before it stay).
  template <typename Array>
  int insertAll(HSqlTableMapping* mapping, Array* objects);
  // With a cursor the new row can then be updated or deleted through it.
  int insert(HSqlTableMapping* mapping, void* object, HCursor* cursor);
  int deleteWhere(HSqlTableMapping* mapping, const char* where, ...);
  int deleteCurrent(HSqlTableMapping* mapping, void* object, HCursor* cursor);
  // One row into the object. With a cursor out the row is selected for
  // update and the cursor goes to the caller.
  int selectOne(HSqlTableMapping* mapping, void* object, HCursor** cursorOut, const char* where, ...);
  // One object per result row, in a new owning array of the mapping's
  // objects (Array is that array type), or null when the fetch stopped
  // before the end of the data. With a cursor out and a mapping that is not
  // read-only the rows are selected for update and the cursor goes to the
  // caller.
  template <typename Array>
  Array* selectAll(HSqlTableMapping* mapping, HCursor** cursorOut, const char* where = nullptr, ...);
  // The caller's whole SELECT text.
  template <typename Array>
  Array* selectAllSql(HSqlTableMapping* mapping, const char* format, ...);
  template <typename Array>
  Array* selectAllSqlWithParams(HSqlTableMapping* mapping, HValueHolderList* parameters, const char* format, ...);
  int updateCurrent(HSqlTableMapping* mapping, void* object, HCursor* cursor);
  int updateWhere(HSqlTableMapping* mapping, void* object, const char* where, ...);
  int deleteAll(HSqlTableMapping* mapping);
  // The generator's next value.
  int nextValue(const char* generator, std::int32_t* value);

  // ---- One-value queries: the first column of the first row.
  int selectOneSql(HSqlTableMapping* mapping, void* object, const char* format, ...);
  // "SELECT count(*) " and the formatted rest (the caller writes FROM).
  int countRows(std::int32_t* count, const char* format, ...);
  int selectInt(std::int32_t* value, HValueHolderList* parameters, const char* format, ...);
  int selectReal(double* value, const char* format, ...);
  // The string is emptied when the query fails.
  int selectString(HString& value, const char* format, ...);
  int selectDate(HDate& value, const char* format, ...);
  // The version in version_info, 0 when there is none; nothing is reported.
  int queryVersion();
  // The next value of the generator object_id, 0 when it fails.
  std::int32_t nextObjectId();

  // Every remaining row of the cursor into objects of the mapping.
  template <typename Array>
  Array* fetchAll(HCursor* cursor, HSqlTableMapping* mapping);
  // SELECT of the mapping's columns, then " " and the formatted where text,
  // then " FOR UPDATE OF" the first column when forUpdate is set.
  void buildSelect(HTextSink& sink, HSqlTableMapping* mapping, int forUpdate, const char* where, va_list args);
  // The cursor's selected row of the object, or null after a report.
  HSelectedRow* findSelectedRow(HCursor* cursor, void* object);
  // A new data type for a column kind (kColumnText .. kColumnRaw), or null.
  static HDataType* dataTypeForColumnType(int kind);

  // The sink is taken over; the one held before is deleted.
  void setErrorSink(HDatabaseErrorSink* sink);
  // Hands the sink back to the caller, leaving none.
  HDatabaseErrorSink* takeErrorSink();
  HDatabaseErrorSink* errorSink() const { return errorSink_; }
  // 1 after a successful statement, 0 after a successful commit or rollback.
  int transactionOpen() const { return transactionOpen_; }

 protected:
  void printError(const char* format, ...);
  void reportError(const char* message, const char* statement);
  void setTransactionOpen(int open) { transactionOpen_ = open; }

 private:
  int insertObjects(HSqlTableMapping* mapping, const std::vector<void*>& objects);
  // The literal of the holder, or its placeholder after it joined the
  // parameters. An owned holder that wrote a literal is deleted.
  void writeValue(HTextSink& text, HValueHolder* holder, HValueHolderList& parameters, bool owned);
  int selectOneValue(int bindingCode, void* object, HValueHolderList* parameters, const char* format, va_list args);
  HCursor* openFormatted(HSqlTableMapping* mapping, HValueHolderList* parameters, const char* format, va_list args);

  HDatabaseErrorSink* errorSink_ = nullptr;
  int transactionOpen_ = 0;
};

template <typename Array>
int HDatabase::insertAll(HSqlTableMapping* mapping, Array* objects) {
  std::vector<void*> list;
  for (int i = 0; objects && i < objects->count(); ++i) list.push_back(objects->at(i));
  return insertObjects(mapping, list);
}

template <typename Array>
Array* HDatabase::selectAll(HSqlTableMapping* mapping, HCursor** cursorOut, const char* where, ...) {
  int forUpdate = cursorOut != nullptr && !mapping->isReadOnly();
  HStringBuilder text;
  va_list args;
  va_start(args, where);
  buildSelect(text, mapping, forUpdate, where, args);
  va_end(args);
  HCursor* cursor = openCursor(text.text(), forUpdate, mapping, nullptr);
  if (!cursor) return nullptr;
  Array* results = fetchAll<Array>(cursor, mapping);
  if (results && forUpdate)
    *cursorOut = cursor;
  else
    delete cursor;
  return results;
}

template <typename Array>
Array* HDatabase::selectAllSql(HSqlTableMapping* mapping, const char* format, ...) {
  va_list args;
  va_start(args, format);
  HCursor* cursor = openFormatted(mapping, nullptr, format, args);
  va_end(args);
  if (!cursor) return nullptr;
  Array* results = fetchAll<Array>(cursor, mapping);
  delete cursor;
  return results;
}

template <typename Array>
Array* HDatabase::selectAllSqlWithParams(HSqlTableMapping* mapping, HValueHolderList* parameters, const char* format,
                                         ...) {
  va_list args;
  va_start(args, format);
  HCursor* cursor = openFormatted(mapping, parameters, format, args);
  va_end(args);
  if (!cursor) return nullptr;
  Array* results = fetchAll<Array>(cursor, mapping);
  delete cursor;
  return results;
}

template <typename Array>
Array* HDatabase::fetchAll(HCursor* cursor, HSqlTableMapping* mapping) {
  using Object = std::remove_pointer_t<decltype(std::declval<Array&>().at(0))>;
  constexpr int kResultCapacity = 10;
  Array* results = new (std::nothrow) Array(HPtrArrayBase::kOwning, kResultCapacity, kResultCapacity);
  if (!results) return nullptr;
  for (;;) {
    void* object = mapping->newObject();
    if (!object) break;
    if (!cursor->fetch(object)) {
      mapping->deleteObject(object);
      break;
    }
    results->add(static_cast<Object*>(object));
  }
  if (cursor->isEof()) return results;
  mapping->deleteResults(results);
  return nullptr;
}
