#pragma once

#include "web/html/layout/HHtmlWrapperBox.h"

class HBoxGroup;

// A table cell or the page: a column of paragraphs, rules and tables,
// painted over a background image or, without one, a background colour.
class HHtmlCellBox : public HHtmlWrapperBox {
 public:
  // The content is a column whose children without alignment sit left.
  HHtmlCellBox();
  ~HHtmlCellBox() override;

  void moveTo(int x, int y) override;
  // The background image item when there is one, otherwise the colour
  // item, then the content.
  void draw(HCanvas& canvas, const HRect& clip) override;
  void layout(HPaintContext& context) override;
  void setArea(const HBox& box) override;

  // Where the builder adds the cell's items.
  HBoxGroup* column() const;
  // Each takes the item (null for none) and deletes the one it replaces.
  void setBackgroundItem(HLayoutItem* item);
  void setColorItem(HLayoutItem* item);
  HLayoutItem* backgroundItem() const { return backgroundItem_; }
  HLayoutItem* colorItem() const { return colorItem_; }

 protected:
  // The background items alone, for a page whose content is not told.
  void setBackgroundArea(const HBox& box);

 private:
  HLayoutItem* backgroundItem_ = nullptr;
  HLayoutItem* colorItem_ = nullptr;
};
