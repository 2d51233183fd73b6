#pragma once

#include "foundation/geometry/HPoint.h"
#include "window/views/scene/HLayoutItem.h"

class HRouteItem;

// A route with a label item at its middle.
class HLabeledLine : public HContainerItem {
 public:
  // Owns both.
  HLabeledLine(HRouteItem* route, HLayoutItem* label);
  ~HLabeledLine() override;
  HLabeledLine(const HLabeledLine&) = delete;
  HLabeledLine& operator=(const HLabeledLine&) = delete;

  void draw(HCanvas& canvas, const HRect& clip) override;
  // Both lay out with the context, then arrange.
  void layout(HPaintContext& context) override;
  // The label goes to the route's middle; the bounds cover both.
  void arrange() override;

  HRouteItem* route() const { return route_; }
  HLayoutItem* label() const { return label_; }

 private:
  HRouteItem* route_;
  HLayoutItem* label_;
};
