/*
 * Makes the window controls for an enumeration and hands out their value holders; the drop-down
 * field keeps pointing at this type's texts, which must outlive it.
 */
#include "window/views/lists/HEnumType.h"

#include "window/views/lists/HEnumDropDownField.h"
#include "window/views/lists/HPopupListEditor.h"

HValueHolderBase* HEnumType::createEditorDefault(HWindow* parent) const {
  return (new HEnumDropDownField(parent, &texts_, values_, fieldFlags_, &bounds))->valueHolder();
}

HValueHolderBase* HEnumType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return (new HPopupListEditor(parent, &texts_, values_, x, y, width, height, 1))->valueInterface();
}
