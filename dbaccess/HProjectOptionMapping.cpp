#include "dbaccess/HProjectOptionMapping.h"

#include <cstdint>
#include <new>

#include "foundation/datamodel/HLongRawType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HProjectOptionRow.h"

namespace {

// The row is not a standard-layout type (its stream has virtual operations),
// so its member offsets are measured on a row rather than taken by offsetof.
std::int32_t offsetIn(const HProjectOptionRow& row, const void* member) {
  return static_cast<std::int32_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&row));
}

}  // namespace

HProjectOptionMapping::HProjectOptionMapping() : HSqlTableMapping("project_option", nullptr, 0) {
  HProjectOptionRow probe;
  addColumn("object_id", offsetIn(probe, &probe.objectId), kBindingId);
  addColumn("parent_id", offsetIn(probe, &probe.parentId), kBindingId);
  addColumn("option_name", offsetIn(probe, &probe.optionName), kBindingString);
  addColumn("option_data", new (std::nothrow) HMemberPath(offsetIn(probe, &probe.optionData)),
            new (std::nothrow) HRawType());
}

void* HProjectOptionMapping::newObject() { return new (std::nothrow) HProjectOptionRow(); }

void HProjectOptionMapping::deleteObject(void* object) {
  HProjectOptionRow::destroy(static_cast<HProjectOptionRow*>(object), 1);
}

void HProjectOptionMapping::deleteResults(HPtrArrayBase* results) {
  // Destroyed through its own (virtual) destructor, which deletes each row as
  // an HProjectOptionRow when the array owns them.
  delete results;
}
