#pragma once

#include "dbengine/storage/HRowId.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HValueHolder.h"

class HDatabase;
class HSqlTableMapping;

// An object delivered (or inserted) through an update cursor and the row it
// came from, so that it can be updated or deleted in place.
struct HSelectedRow {
  void* object = nullptr;
  HRowId rowId;
};

// A result set of a statement, delivered row by row into mapped objects.
class HCursor {
 public:
  // Neither is owned; the database is null once the cursor is detached
  // from a connection that went away.
  HCursor(HDatabase* database, HSqlTableMapping* mapping);
  HCursor(const HCursor&) = delete;
  HCursor& operator=(const HCursor&) = delete;
  virtual ~HCursor();

  // Run the statement on the selected row (the driver appends the row
  // condition); the parameters bind :1, :2, ...
  virtual int updateCurrent(const char* text, HSelectedRow* row, HPtrArray<HValueHolder>* parameters) = 0;
  virtual int deleteCurrent(const char* text, HSelectedRow* row) = 0;
  // 1 when a row was fetched into the object, 0 at the end or on failure.
  virtual int fetch(void* object) = 0;
  // 1 once the cursor has passed the last row.
  virtual int isEof() = 0;
  // Remembers an object inserted through this cursor as a selected row.
  virtual void addSelectedRow(void* object, HSqlTableMapping* mapping) = 0;
  // A heap copy of the last error message, or null.
  virtual char* errorText() = 0;

  HDatabase* database;
  HSqlTableMapping* mapping;
  // One per mapped column, in mapping order.
  HPtrArray<HValueHolder> holders;
  // Present only for a cursor opened for update.
  HPtrArray<HSelectedRow>* selectedRows = nullptr;
};
