/*
 * Creates a sort-order editor window and returns the value holder embedded in it.
 */
#include "window/views/sort/HSortOrderType.h"

#include "window/views/sort/HSortOrderEditor.h"

HValueHolderBase* HSortOrderType::createEditorDefault(HWindow* parent) const {
  return (new HSortOrderEditor(parent))->valueHolder();
}
