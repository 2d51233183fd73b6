/*
 * Creates the sort order editor under the parent and returns its value holder.
 */
#include "window/views/HSortOrderType.h"

#include "window/views/HSortOrderEditor.h"

HValueHolderBase* HSortOrderType::createEditorDefault(HWindow* parent) const {
  return (new HSortOrderEditor(parent))->valueHolder();
}
