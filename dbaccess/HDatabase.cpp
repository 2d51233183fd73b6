/*
 * Builds SQL text from table mappings and objects and runs it through the driver's execute and
 * openCursor. A value goes into the text as a literal when its holder can write one; otherwise a
 * numbered placeholder stands for it and the holder joins the parameter list. The one-row queries
 * open a cursor, fetch once and delete the cursor, unless selectOne hands it to the caller.
 * Updating or deleting in place first looks the object up among the cursor's selected rows.
 * Problems found here go to the error sink, which the database owns and which may be absent.
 */
#include "dbaccess/HDatabase.h"

#include <memory>

#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HLongRawType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTimestampType.h"
#include "foundation/text/HTextSink.h"
#include "foundation/time/HDate.h"

namespace {

// Shared by the long text and long raw types made in dataTypeForColumnType.
constexpr int kLongBlockSize = 1024;
constexpr int kStringColumns = 20;

// Statement parameters made for one statement, deleted with it.
HValueHolderList* newParameterList(bool owning) {
  // Gives null when memory runs out, which the callers turn into a result of 0.
  return new (std::nothrow) HValueHolderList(owning ? HPtrArrayBase::kOwning : 0, 10, 10);
}

}  // namespace

HDatabase::HDatabase() = default;

HDatabase::~HDatabase() { delete errorSink_; }

void HDatabase::setErrorSink(HDatabaseErrorSink* sink) {
  // Setting the sink already held must not delete it.
  if (sink == errorSink_) return;
  delete errorSink_;
  errorSink_ = sink;
}

HDatabaseErrorSink* HDatabase::takeErrorSink() {
  HDatabaseErrorSink* sink = errorSink_;
  // Ownership leaves with the pointer; if it stayed here, the destructor would delete the caller's
  // sink.
  errorSink_ = nullptr;
  return sink;
}

void HDatabase::printError(const char* format, ...) {
  if (!errorSink_) return;
  va_list args;
  va_start(args, format);
  errorSink_->vprintf(format, args);
  va_end(args);
}

void HDatabase::reportError(const char* message, const char* statement) {
  if (errorSink_) errorSink_->report(message, statement);
}

void HDatabase::buildSelect(HTextSink& sink, HSqlTableMapping* mapping, int forUpdate, const char* where,
                            va_list args) {
  sink.printf("%s", "SELECT");
  // The first column gets a blank and later ones a comma. Columns id and name of table emp,
  // selected for update with the where text "WHERE id = 7", give "SELECT id,name FROM emp WHERE id
  // = 7 FOR UPDATE OF id".
  for (int i = 0; i < mapping->count(); ++i) sink.printf("%c%s", i == 0 ? ' ' : ',', mapping->binding(i)->name());
  sink.printf(" FROM %s", mapping->tableName());
  if (where) {
    sink.printf("%s", " ");
    sink.vprintf(where, args);
  }
  if (forUpdate && mapping->count() > 0) sink.printf(" FOR UPDATE OF %s", mapping->binding(0)->name());
}

void HDatabase::writeValue(HTextSink& text, HValueHolder* holder, HValueHolderList& parameters, bool owned) {
  // A holder that wrote its literal is no longer needed, so an owned one is deleted here. One that
  // is bound instead has to live until the statement has run, and an owning list then deletes it.
  if (holder->writeSqlLiteral(text, this)) {
    if (owned) delete holder;
    return;
  }
  // Added before the placeholder is made, so that the count is its number, starting at 1. If only
  // the second of three columns has no literal, that column gets number 1, not 2.
  parameters.add(holder);
  HString mark;
  placeholder(mark, parameters.count());
  text.printf("%s", mark.text());
}

HCursor* HDatabase::selectWhere(HSqlTableMapping* mapping, int forUpdate, HValueHolderList* parameters,
                                const char* where, ...) {
  HStringBuilder text;
  va_list args;
  va_start(args, where);
  // The variable arguments are used up in the text; the parameters go to the driver separately,
  // for placeholders the caller wrote into the where text.
  buildSelect(text, mapping, forUpdate, where, args);
  va_end(args);
  return openCursor(text.text(), forUpdate, mapping, parameters);
}

int HDatabase::executeFormatted(const char* format, ...) {
  HStringBuilder text;
  va_list args;
  va_start(args, format);
  text.vprintf(format, args);
  va_end(args);
  return execute(text.text(), nullptr);
}

namespace {
// Leaves the value list open: the caller appends one value per column, in mapping order, and the
// closing parenthesis.
void writeInsertHead(HTextSink& text, HSqlTableMapping* mapping) {
  text.printf("INSERT INTO %s (", mapping->tableName());
  for (int i = 0; i < mapping->count(); ++i) text.printf("%c%s", i == 0 ? ' ' : ',', mapping->binding(i)->name());
  text.printf("%s", ") VALUES (");
}
}  // namespace

int HDatabase::insert(HSqlTableMapping* mapping, void* object, HCursor* cursor) {
  if (mapping->count() == 0) {
    printError("%s", "No columns to insert");
    return 0;
  }
  // Owns the bound holders and frees them on every return, including the early one for a column
  // without a holder.
  std::unique_ptr<HValueHolderList> parameters(newParameterList(true));
  if (!parameters) return 0;
  HStringBuilder text;
  writeInsertHead(text, mapping);
  for (int i = 0; i < mapping->count(); ++i) {
    HColumnBinding* binding = mapping->binding(i);
    HValueHolder* holder = binding->newValueHolder();
    if (!holder) {
      printError("Column %s is not mapped to database column", binding->name());
      return 0;
    }
    if (i > 0) text.printf("%s", ",");
    // The holder must have the object's value before writeValue turns it into text or binds it.
    binding->transferValue(object, holder, 0);
    writeValue(text, holder, *parameters, true);
  }
  text.printf("%s", ")");
  int result = execute(text.text(), parameters.get());
  // Only a row that was really inserted is remembered. findSelectedRow later compares addresses,
  // so the caller must pass the same object, not a copy, to update or delete the row.
  if (result && cursor) cursor->addSelectedRow(object, mapping);
  return result;
}

int HDatabase::insertObjects(HSqlTableMapping* mapping, const std::vector<void*>& objects) {
  // Nothing to insert counts as success, even when the mapping has no columns.
  if (objects.empty()) return 1;
  if (mapping->count() == 0) {
    printError("%s", "No columns to insert");
    return 0;
  }
  // One set of holders serves all objects. It is complete before the first statement runs, so an
  // unmapped column fails before any row is inserted.
  HValueHolderList holders(HPtrArrayBase::kOwning, 10, 10);
  for (int i = 0; i < mapping->count(); ++i) {
    HValueHolder* holder = mapping->binding(i)->newValueHolder();
    if (!holder) {
      printError("Column %s is not mapped to database column", mapping->binding(i)->name());
      return 0;
    }
    holders.add(holder);
  }
  HStringBuilder head;
  writeInsertHead(head, mapping);
  for (void* object : objects) {
    // Values without a literal (long and raw) are bound, as for one insert.
    HValueHolderList parameters(0, 10, 10);
    HStringBuilder text;
    text.printf("%s", head.text());
    for (int i = 0; i < mapping->count(); ++i) {
      if (i > 0) text.printf("%s", ",");
      // Overwrites the value left by the previous object, which is fine because that object's
      // statement has already run.
      mapping->binding(i)->transferValue(object, holders.at(i), 0);
      // Passing false keeps writeValue from deleting a holder that the next object needs. The
      // parameter list is new for each object, so placeholder numbers start again at 1.
      writeValue(text, holders.at(i), parameters, false);
    }
    text.printf("%s", ")");
    if (!execute(text.text(), parameters.count() ? &parameters : nullptr)) return 0;
  }
  return 1;
}

int HDatabase::deleteWhere(HSqlTableMapping* mapping, const char* where, ...) {
  HStringBuilder text;
  text.printf("DELETE FROM %s", mapping->tableName());
  // Without a where text the statement deletes every row of the table.
  if (where) {
    text.printf("%s", " ");
    va_list args;
    va_start(args, where);
    text.vprintf(where, args);
    va_end(args);
  }
  return execute(text.text(), nullptr);
}

HSelectedRow* HDatabase::findSelectedRow(HCursor* cursor, void* object) {
  // Selected rows exist only for a cursor opened for update, so others are refused here.
  if (!cursor || !cursor->selectedRows) {
    printError("%s", "Cursor was not opened for update");
    return nullptr;
  }
  for (int i = 0; i < cursor->selectedRows->count(); ++i) {
    HSelectedRow* row = cursor->selectedRows->at(i);
    // Compares addresses, not contents: an equal copy of the object is not found.
    if (row && row->object == object) return row;
  }
  printError("%s", "Row has not been found among previously selected rows");
  return nullptr;
}

int HDatabase::deleteCurrent(HSqlTableMapping* mapping, void* object, HCursor* cursor) {
  HSelectedRow* row = findSelectedRow(cursor, object);
  if (!row) return 0;
  HStringBuilder text;
  text.printf("DELETE FROM %s", mapping->tableName());
  // The text names no row; the driver appends the condition for the selected one.
  return cursor->deleteCurrent(text.text(), row);
}

int HDatabase::updateCurrent(HSqlTableMapping* mapping, void* object, HCursor* cursor) {
  HSelectedRow* row = findSelectedRow(cursor, object);
  if (!row) return 0;
  // The cursor's own holders carry the values; they stay the cursor's.
  HValueHolderList parameters(0, 10, 10);
  HStringBuilder text;
  text.printf("UPDATE %s SET", mapping->tableName());
  for (int i = 0; i < mapping->count(); ++i) {
    // Holders are taken by column index, so the mapping must list its columns in the order of the
    // cursor's own mapping.
    HValueHolder* holder = cursor->holders.at(i);
    if (!holder) {
      printError("Column %s is not mapped to database column", mapping->binding(i)->name());
      return 0;
    }
    text.printf("%c%s = ", i == 0 ? ' ' : ',', mapping->binding(i)->name());
    mapping->binding(i)->transferValue(object, holder, 0);
    writeValue(text, holder, parameters, false);
  }
  return cursor->updateCurrent(text.text(), row, &parameters);
}

// Sets all mapped columns, in every row when there is no where text. The parameter list holds only
// values bound in the SET part, so the where text has to carry its own values through its format
// arguments.
int HDatabase::updateWhere(HSqlTableMapping* mapping, void* object, const char* where, ...) {
  std::unique_ptr<HValueHolderList> parameters(newParameterList(true));
  if (!parameters) return 0;
  HStringBuilder text;
  text.printf("UPDATE %s SET ", mapping->tableName());
  for (int i = 0; i < mapping->count(); ++i) {
    HColumnBinding* binding = mapping->binding(i);
    HValueHolder* holder = binding->newValueHolder();
    if (!holder) {
      printError("Column %s is not mapped to database column", binding->name());
      return 0;
    }
    text.printf("%c%s = ", i == 0 ? ' ' : ',', binding->name());
    binding->transferValue(object, holder, 0);
    writeValue(text, holder, *parameters, true);
  }
  if (where) {
    text.printf("%s", " ");
    va_list args;
    va_start(args, where);
    text.vprintf(where, args);
    va_end(args);
  }
  return execute(text.text(), parameters.get());
}

int HDatabase::deleteAll(HSqlTableMapping* mapping) { return executeFormatted("DELETE FROM %s", mapping->tableName()); }

int HDatabase::selectOne(HSqlTableMapping* mapping, void* object, HCursor** cursorOut, const char* where, ...) {
  const int forUpdate = cursorOut != nullptr;
  HStringBuilder text;
  va_list args;
  va_start(args, where);
  buildSelect(text, mapping, forUpdate, where, args);
  va_end(args);
  HCursor* cursor = openCursor(text.text(), forUpdate, mapping, nullptr);
  // When no cursor opens, the caller's cursor pointer is left unchanged.
  if (!cursor) return 0;
  const int result = cursor->fetch(object);
  // The cursor is handed over even when no row was fetched, so the caller has to delete it
  // whatever the result.
  if (cursorOut)
    *cursorOut = cursor;
  else
    delete cursor;
  return result;
}

int HDatabase::nextValue(const char* generator, std::int32_t* value) {
  // The generator's name is used as the table name: "object_id" gives "SELECT next_value FROM
  // object_id". The caller's integer itself serves as the object that the row is fetched into.
  HSqlTableMapping mapping(generator, nullptr, 0);
  mapping.addColumn("next_value", 0, 1);
  return selectOne(&mapping, value, nullptr, nullptr);
}

HCursor* HDatabase::openFormatted(HSqlTableMapping* mapping, HValueHolderList* parameters, const char* format,
                                  va_list args) {
  HStringBuilder text;
  text.vprintf(format, args);
  // These statements are never opened for update, so their rows cannot be changed through the
  // cursor.
  return openCursor(text.text(), 0, mapping, parameters);
}

int HDatabase::selectOneSql(HSqlTableMapping* mapping, void* object, const char* format, ...) {
  va_list args;
  va_start(args, format);
  HCursor* cursor = openFormatted(mapping, nullptr, format, args);
  va_end(args);
  if (!cursor) return 0;
  const int result = cursor->fetch(object);
  delete cursor;
  return result;
}

int HDatabase::selectOneValue(int bindingCode, void* object, HValueHolderList* parameters, const char* format,
                              va_list args) {
  // A mapping of one column, with the caller's variable as the object. It lives on the stack and
  // the cursor points to it, so the cursor has to be deleted before returning.
  HSqlTableMapping mapping("", nullptr, 0);
  mapping.addColumn("", 0, bindingCode);
  HCursor* cursor = openFormatted(&mapping, parameters, format, args);
  if (!cursor) return 0;
  const int result = cursor->fetch(object);
  delete cursor;
  return result;
}

int HDatabase::countRows(std::int32_t* count, const char* format, ...) {
  HStringBuilder text;
  text.printf("%s", "SELECT count(*) ");
  va_list args;
  va_start(args, format);
  text.vprintf(format, args);
  va_end(args);
  // The text is already formatted, so it passes through "%s"; used as a format, a percent sign in
  // it would be read again. "FROM emp" becomes "SELECT count(*) FROM emp".
  return selectInt(count, nullptr, "%s", text.text());
}

int HDatabase::selectInt(std::int32_t* value, HValueHolderList* parameters, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = selectOneValue(1, value, parameters, format, args);
  va_end(args);
  return result;
}

int HDatabase::selectReal(double* value, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = selectOneValue(kBindingReal, value, nullptr, format, args);
  va_end(args);
  return result;
}

int HDatabase::selectString(HString& value, const char* format, ...) {
  // The fetch puts a heap string here, which this method frees after copying it.
  char* text = nullptr;
  va_list args;
  va_start(args, format);
  const int result = selectOneValue(kBindingString, &text, nullptr, format, args);
  va_end(args);
  if (result)
    value = HString(text ? text : "");
  else
    value.clear();
  delete[] text;
  return result;
}

int HDatabase::selectDate(HDate& value, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = selectOneValue(kBindingDate, &value, nullptr, format, args);
  va_end(args);
  return result;
}

int HDatabase::queryVersion() {
  // With the sink taken away, a database without version_info causes no report. It must be put
  // back before returning, or later errors would be lost and the sink leaked.
  HDatabaseErrorSink* sink = takeErrorSink();
  std::int32_t version = 0;
  const int ok = selectInt(&version, nullptr, "%s", "SELECT version FROM version_info");
  errorSink_ = sink;
  return ok ? version : 0;
}

std::int32_t HDatabase::nextObjectId() {
  std::int32_t id = 0;
  // Since 0 stands for failure, callers must not use it as an id.
  return nextValue("object_id", &id) ? id : 0;
}

HDataType* HDatabase::dataTypeForColumnType(int kind) {
  switch (kind) {
    // The caller owns the new type. Null means an unknown kind or no memory.
    case kColumnText: return new (std::nothrow) HStringType(0, kStringColumns, 1);
    case kColumnInteger: return new (std::nothrow) HIntegerType(0);
    case kColumnReal: return new (std::nothrow) HRealType();
    case kColumnLongText: return new (std::nothrow) HLongStringType(kLongBlockSize);
    case kColumnDate: return new (std::nothrow) HDateType();
    case kColumnObjectId: return new (std::nothrow) HIdType();
    case kColumnLongRaw: return new (std::nothrow) HLongRawType(kLongBlockSize);
    case kColumnTimestamp: return new (std::nothrow) HTimestampType();
    case kColumnRaw: return new (std::nothrow) HRawType();
    default: return nullptr;
  }
}
