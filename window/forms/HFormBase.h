#pragma once

#include "foundation/datamodel/HTableMapping.h"

class HFormLayoutItem;
class HWindow;

// A table mapping whose columns are shown as controls in a window, arranged
// by a layout built on demand.
class HFormBase : public HTableMapping {
 public:
  HFormBase() = default;
  // The layout, then the bindings.
  ~HFormBase() override;

  virtual void show(HWindow* parent) = 0;
  virtual void hideControls() = 0;

  HFormLayoutItem* layoutItemHeld() const { return layout_; }
  // Hands the layout over to a containing layout; the form no longer holds it.
  HFormLayoutItem* takeLayout();

 protected:
  HFormLayoutItem* layout_ = nullptr;
};
