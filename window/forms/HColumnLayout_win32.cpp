/*
 * Fixes the spacing from the cell height in whole pixels, so a height of 21 gives 12, and appends
 * the items in argument order.
 */
#include "window/forms/HColumnLayout.h"

#include "window/core/screenMetrics.h"

HColumnLayout::HColumnLayout(std::uint32_t alignment, HFormLayoutItem* a, HFormLayoutItem* b, HFormLayoutItem* c,
                             HFormLayoutItem* d)
    : HVerticalLayout(alignment, standardCellSize().cy * 3 / 5) {
  for (HFormLayoutItem* item : {a, b, c, d}) addChild(item, kAppendIndex);
}
