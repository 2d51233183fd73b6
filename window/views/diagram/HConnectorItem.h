#pragma once

#include "foundation/geometry/HPoint.h"
#include "window/views/scene/HLayoutItem.h"

class HNodeItem;
class HRouteItem;

// A line that joins two node items along its route, from where the source
// faces the target to where the target faces the source.
class HConnectorItem : public HLayoutItem {
 public:
  // Owns the route, not the two nodes; routes at once.
  HConnectorItem(HNodeItem* source, HNodeItem* target, HRouteItem* route);
  ~HConnectorItem() override;
  HConnectorItem(const HConnectorItem&) = delete;
  HConnectorItem& operator=(const HConnectorItem&) = delete;

  // Takes the position and routes again.
  void moveTo(int x, int y) override;
  void draw(HCanvas& canvas, const HRect& clip) override;
  // Routes, lays the route out, then takes the context's position.
  void layout(HPaintContext& context) override;
  // Routes between the nodes' anchors; the bounds become the route's.
  void arrange() override;
  void setColor(const HColor* background, const HColor* foreground) override;
  // The connector itself when its route is hit.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  // Deletes the old route; routes along the new one.
  void setRoute(HRouteItem* route);
  void setEnds(const HPoint& start, const HPoint& end);
  // Lays out both nodes first.
  void layoutWithEnds(HPaintContext& context);

  HRouteItem* route() const { return route_; }
  HNodeItem* source() const { return source_; }
  HNodeItem* target() const { return target_; }

 private:
  HRouteItem* route_;
  HNodeItem* source_;
  HNodeItem* target_;
};
