/*
 * Looks a name up by scanning entries in order, so earlier duplicates hide later ones.
 */
#include "foundation/containers/HNamedList.h"

#include "foundation/containers/comparators.h"

int HNamedListBase::indexOf(const char* name) const {
  for (int i = 0; i < entries_.count(); ++i)
    if (compareStrings(entries_.at(i)->name.text(), name) == 0) return i;
  return -1;
}
