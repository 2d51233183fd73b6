#pragma once

#include "foundation/containers/HByteBuffer.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"

// Empties an array without deleting anything and keeps its storage, so the
// element addresses handed out before stay valid.
template <typename T>
void arrayClear(HValueArrayOf<T>& array) {
  array.clear();
}

inline void arrayClear(HByteBuffer& buffer) { buffer.clear(); }

// Drops the elements of a pointer array, owning or not, without deleting
// them; the caller keeps them alive elsewhere.
inline void arrayClear(HPtrArrayBase& array) {
  while (array.count() > 0) array.removeAt(array.count() - 1);
}
