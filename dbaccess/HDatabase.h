#pragma once

#include <cstdarg>
#include <new>
#include <type_traits>
#include <utility>

#include "dbaccess/HCursor.h"
#include "dbaccess/HSqlTableMapping.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/HStringBuilder.h"

class HTextSink;

// The abstract database driver. The driver supplies statement execution and
// the literals of its dialect; the statements built from table mappings are
// made here.
class HDatabase : public HDatabaseLiterals {
 public:
  HDatabase() = default;
  HDatabase(const HDatabase&) = delete;
  HDatabase& operator=(const HDatabase&) = delete;
  ~HDatabase() override;

  // A cursor over the statement's result rows, or null. The parameters are
  // the statement's bound values, not owned by the cursor.
  virtual HCursor* openCursor(const char* text, int forUpdate, HSqlTableMapping* mapping,
                              HPtrArray<HValueHolder>* parameters) = 0;
  // The SQL literals of a date and of a date and time of day; never fail.
  HString& dateLiteral(HString& out, const HDate& date) override = 0;
  HString& dateTimeLiteral(HString& out, const HDateTime& dateTime) override = 0;

  // SELECT of the mapping's columns, then " " and the formatted where text
  // when a where format is given (the caller writes the keyword), then
  // " FOR UPDATE OF" the first column when forUpdate is set.
  void buildSelect(HTextSink& sink, HSqlTableMapping* mapping, int forUpdate, const char* where, va_list args);

  // One object per result row, in a new owning array of the mapping's
  // objects (Array is that array type), or null when the fetch stopped
  // before the end of the data. With a cursor out and a mapping that is not
  // read-only the rows are selected for update and the cursor goes to the
  // caller.
  template <typename Array>
  Array* selectAll(HSqlTableMapping* mapping, HCursor** cursorOut, const char* where = nullptr, ...);

  // Every remaining row of the cursor into objects of the mapping.
  template <typename Array>
  Array* fetchAll(HCursor* cursor, HSqlTableMapping* mapping);
};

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
