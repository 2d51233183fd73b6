#pragma once

#include "foundation/datamodel/HTableMapping.h"

class HPtrArrayBase;

// The mapping of one SQL table: its columns are the bindings, in the order of
// the statements' column lists. The layer makes and disposes of mapped
// objects through the mapping while it fetches.
class HSqlTableMapping : public HTableMapping {
 public:
  // The table name is "owner.table" when an owner is given.
  HSqlTableMapping(const char* table, const char* owner, int readOnly);
  ~HSqlTableMapping() override;

  // A new object into which one result row is fetched, or null.
  virtual void* newObject();
  // Disposes of an object from newObject that the layer does not hand on.
  virtual void deleteObject(void* object);
  // Disposes of a result array (and the objects it owns) that a select
  // abandoned. The array is the one the select made for this mapping's
  // objects; it is destroyed through its own type.
  virtual void deleteResults(HPtrArrayBase* results);

  const char* tableName() const { return tableName_; }
  int isReadOnly() const { return readOnly_; }

 private:
  char* tableName_;
  int readOnly_;
};
