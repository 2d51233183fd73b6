#pragma once

#include <cstdint>

#include "foundation/containers/HNamedList.h"
#include "foundation/text/HString.h"

// Named heap C strings (the installer's macros). Bit 0 of the flags makes
// the list own its values: it frees a value when the entry's value is
// replaced and when the list is destroyed. Names compare exactly and case
// sensitively; the look-ups are those of HNamedList.
class HNamedStringList : public HNamedList<char> {
 public:
  HNamedStringList(std::uint32_t flags, int capacity, int growBy) : HNamedList<char>(flags, capacity, growBy) {}

  // Gives the name the value: a new name is appended, a present one gets the
  // new value unless keep is set. 1 when the value was stored; 0 for a null
  // value or a kept entry, and then the value stays the caller's. Storing
  // the value an entry already holds keeps it alive.
  int set(const HString& name, char* value, int keep) { return HNamedList<char>::set(name, value, keep != 0); }
};
