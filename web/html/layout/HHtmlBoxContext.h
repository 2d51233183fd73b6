#pragma once

#include "window/views/scene/HTextStyle.h"

class HHtmlCellBox;
class HHtmlLinkItem;
class HLayoutItem;

// One open page or table cell while a page is built: the style its text
// inherits, the box that receives its items and the link being written.
class HHtmlBoxContext {
 public:
  // Neither is owned; the style's parent is the caller's to set.
  explicit HHtmlBoxContext(HHtmlCellBox* box) : box(box) {}

  // Alignment bits the item leaves at 0 come from the style chain; the box
  // takes the item.
  void addItem(HLayoutItem* item);

  HTextStyle style;
  HHtmlCellBox* box;
  HHtmlLinkItem* link = nullptr;
};
