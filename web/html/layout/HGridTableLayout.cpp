/*
 * Fills a table layout with one item per data object and binding, then sets the column widths from
 * the data types of the bindings.
 */
#include "web/html/layout/HGridTableLayout.h"

#include <string>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HTableMapping.h"
#include "window/views/scene/HPaintContext.h"

HGridTableLayout::HGridTableLayout(const HPtrArray<void>& rows, const HTableMapping& mapping, HFont* font,
                                   const HPaintContext& context) {
  for (int i = 0; i < rows.count(); ++i) {
    for (int j = 0; j < mapping.count(); ++j) {
      HLayoutItem* item = mapping.binding(j)->createLayoutItem(rows.at(i), font);
      if (setCell(i, j, item)) continue;
      // Beyond the columns a table takes.
      delete item;
      break;
    }
  }
  for (int j = 0; j < mapping.count(); ++j) {
    const HDataType* type = mapping.binding(j)->dataType();
    const int columns = type ? type->columns() : 0;
    // A type of 10 columns with standard cells 8 pixels wide gives the text "80"; a binding
    // without a type gives "0".
    setColumnWidth(j, std::to_string(columns * context.cell.cx).c_str());
  }
}
