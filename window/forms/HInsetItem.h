#pragma once

#include "window/forms/HPlacingItem.h"

// An owned item with a margin around it, centred in whatever room it gets.
class HInsetItem : public HPlacingItem {
 public:
  HInsetItem(HFormLayoutItem* item, int insetX, int insetY) : item_(item), inset_(insetX, insetY) {}
  ~HInsetItem() override { delete item_; }

  void preferredSize(HSize& size) override;
  void layout() override;
  void place() override;

  HFormLayoutItem* item() const { return item_; }

 private:
  HFormLayoutItem* item_;
  HSize inset_;
};
