#pragma once

#include "dbaccess/HSqlTableMapping.h"

// The mapping of the table project_option onto HProjectOptionRow: object_id,
// parent_id, option_name and option_data, in that order.
class HProjectOptionMapping : public HSqlTableMapping {
 public:
  HProjectOptionMapping();

  // A new empty row, or null when memory runs out.
  void* newObject() override;
  void deleteObject(void* object) override;
  // The array is an HProjectOptionRowArray made by a select through this
  // mapping; deleting it deletes the rows it owns.
  void deleteResults(HPtrArrayBase* results) override;
};
