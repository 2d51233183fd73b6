#pragma once

#include "window/views/scene/HLayoutItem.h"

// A box around one content item that takes the content's size: what the
// table's cells and the page are made of.
class HHtmlWrapperBox : public HContainerItem {
 public:
  // Owns the content, which must not be null.
  explicit HHtmlWrapperBox(HLayoutItem* content) : content_(content) {}
  ~HHtmlWrapperBox() override;

  void moveTo(int x, int y) override;
  void draw(HCanvas& canvas, const HRect& clip) override;
  void layout(HPaintContext& context) override;
  void setArea(const HBox& box) override;
  void setColor(const HColor* background, const HColor* foreground) override;
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  HLayoutItem* content() const { return content_; }

 private:
  HLayoutItem* content_;
};
