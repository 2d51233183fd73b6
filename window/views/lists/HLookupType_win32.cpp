/*
 * Builds a lookup field over the tree source and returns its value holder.
 */
#include "window/views/lists/HLookupType.h"

#include "window/views/lists/HLookupField.h"

HValueHolderBase* HLookupType::createEditor(HWindow* parent, int, int, int, int) const {
  return (new HLookupField(parent, source_, nullptr, fieldFlags_, &bounds))->valueHolder();
}
