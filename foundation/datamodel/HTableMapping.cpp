/*
 * Gathers the column bindings of a table in an owning array, so a binding handed to addBinding
 * must not be deleted by the caller.
 */
#include "foundation/datamodel/HTableMapping.h"

#include <new>

HTableMapping::HTableMapping() : bindings_(HPtrArrayBase::kOwning, 10, 10) {}

HTableMapping::~HTableMapping() = default;

void* HTableMapping::addBinding(HColumnBinding* binding) { return bindings_.add(binding); }

// A null result from the allocation ends the call with nothing added to the mapping.
void* HTableMapping::addColumn(const char* name, HMemberLocator* locator, HDataType* dataType) {
  HColumnBinding* binding = new (std::nothrow) HColumnBinding(name, locator, dataType);
  return binding ? addBinding(binding) : nullptr;
}

void* HTableMapping::addColumn(const char* name, std::int32_t offset, int code) {
  HColumnBinding* binding = new (std::nothrow) HColumnBinding(name, offset, code);
  return binding ? addBinding(binding) : nullptr;
}
