/*
 * Settles an item's alignment through the style chain before the column takes it.
 */
#include "web/html/layout/HHtmlBoxContext.h"

#include "web/html/layout/HHtmlCellBox.h"
#include "window/views/scene/HBoxGroup.h"

void HHtmlBoxContext::addItem(HLayoutItem* item) {
  item->flags = style.resolveAlignment(item->flags);
  box->column()->add(item);
}
