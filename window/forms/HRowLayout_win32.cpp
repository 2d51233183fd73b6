/*
 * Hands the items to addChild() in argument order, with the standard cell's width as the spacing
 * between them.
 */
#include "window/forms/HRowLayout.h"

#include "window/core/screenMetrics.h"

HRowLayout::HRowLayout(std::uint32_t alignment, HFormLayoutItem* a, HFormLayoutItem* b, HFormLayoutItem* c,
                       HFormLayoutItem* d)
    : HHorizontalLayout(alignment, standardCellSize().cx) {
  for (HFormLayoutItem* item : {a, b, c, d}) addChild(item, kAppendIndex);
}
