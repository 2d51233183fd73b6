/*
 * Creates a drop-down field from the type's own texts, values and flags and returns its value
 * holder.
 */
#include "window/views/HEnumType.h"

#include "window/views/HEnumDropDownField.h"

HValueHolderBase* HEnumType::createEditorDefault(HWindow* parent) const {
  return (new HEnumDropDownField(parent, &texts_, values_, fieldFlags_, &bounds))->valueHolder();
}
