#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/geometry/HSize.h"
#include "window/views/diagram/HConnectorItem.h"
#include "window/views/diagram/HNodeItem.h"

class HGraphModel;

// A drawing of a graph: one node item per node, one connector per edge,
// fitted inside a margin of one cell width. Where the nodes go is the
// subclass's choice.
class HGraphItem : public HContainerItem {
 public:
  // The model's nodes make their items (given the flag); every edge whose
  // two ends have items becomes a connector from its first node's item to
  // its second's, routed along an orthogonal route that bends halfway.
  HGraphItem(const HGraphModel& model, int flag);

  // Every child moves by the same offset.
  void moveTo(int x, int y) override;
  // Connectors first, then the nodes over them.
  void draw(HCanvas& canvas, const HRect& clip) override;
  // The nodes lay out, placeNodes places them inside the margins, the
  // connectors route, and the whole is fitted.
  void layout(HPaintContext& context) override;
  // Routes every connector again and fits the bounds round the children,
  // which move to start one margin in.
  void arrange() override;
  // The first node whose bounds hold the point, else the first connector
  // hit, else null.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;

  // Puts the node items where they belong in the context's area.
  virtual void placeNodes(HPaintContext& context) = 0;

  int indexOfNode(const HLayoutItem* item) const;
  int indexOfConnector(const HLayoutItem* item) const;

  const HPtrArray<HNodeItem>& nodes() const { return nodes_; }
  const HPtrArray<HConnectorItem>& connectors() const { return connectors_; }
  const HSize& margin() const { return margin_; }

 private:
  void moveChildren(int dx, int dy);

  HSize margin_;
  HPtrArray<HNodeItem> nodes_{HPtrArrayBase::kOwning, 10, 10};
  HPtrArray<HConnectorItem> connectors_{HPtrArrayBase::kOwning, 10, 10};
};
