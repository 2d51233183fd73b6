/*
 * Turns a graph model into node items and connectors and keeps them fitted together. The
 * constructor builds the nodes before the edges, because a connector needs both of its end items.
 * Layout sizes the nodes, lets the subclass place them, then routes the connectors and fits the
 * bounds. Connectors follow from node positions, so nodes move first and connectors route again
 * afterwards.
 */
#include "window/views/diagram/HGraphItem.h"

#include <algorithm>
#include <vector>

#include "window/views/diagram/HGraphModel.h"
#include "window/views/diagram/HOrthogonalRouteItem.h"
#include "window/views/diagram/diagramCell.h"
#include "window/views/scene/HPaintContext.h"

namespace {
// Starting values for the search in arrange: the minimum starts huge and the maximum hugely
// negative, so the first child replaces both.
constexpr int kNoMinimum = 1000000000;
constexpr int kNoMaximum = -1000000000;
// The area placeNodes gets is smaller than the graph's by twice the
// margin and this much, both ways.
constexpr int kPlacementSlack = 4;
}  // namespace

HGraphItem::HGraphItem(const HGraphModel& model, int flag) {
  HSize cell = diagramCellSize();
  // The cell width serves both ways, so the margin is equal on all sides.
  margin_ = HSize(cell.cx, cell.cx);
  std::vector<HNodeItem*> items;
  for (int i = 0; i < model.nodeCount(); ++i) {
    HGraphNode* node = model.node(i);
    HNodeItem* item = node ? node->createItem(flag) : nullptr;
    // A null is kept too, so that positions in items match the model's node indexes; nodes_ skips
    // nulls and its indexes may differ.
    items.push_back(item);
    if (item) nodes_.add(item);
  }
  auto itemOf = [&](const HGraphNode* node) -> HNodeItem* {
    int index = node ? model.indexOfNode(node) : -1;
    // The range check also catches the -1 of an unknown or null node.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : nullptr;
  };
  for (int i = 0; i < model.edgeCount(); ++i) {
    HGraphEdge* edge = model.edge(i);
    if (!edge) continue;
    HNodeItem* source = itemOf(edge->from());
    HNodeItem* target = itemOf(edge->to());
    // An edge to a node the model does not know has nothing to join.
    if (source && target) connectors_.add(new HConnectorItem(source, target, new HOrthogonalRouteItem));
  }
}

void HGraphItem::moveTo(int x, int y) {
  if (x == bounds.x && y == bounds.y) return;
  int dx = x - bounds.x;
  int dy = y - bounds.y;
  setPosition(x, y);
  moveChildren(dx, dy);
}

void HGraphItem::moveChildren(int dx, int dy) {
  // Nodes first: a connector routes from where its nodes are.
  for (int i = 0; i < nodes_.count(); ++i) {
    HNodeItem* node = nodes_.at(i);
    node->moveTo(node->bounds.x + dx, node->bounds.y + dy);
  }
  for (int i = 0; i < connectors_.count(); ++i) {
    // The nodes have already moved, so routing again places the connector; the offset is not added
    // a second time.
    HConnectorItem* connector = connectors_.at(i);
    connector->moveTo(connector->bounds.x + dx, connector->bounds.y + dy);
  }
}

void HGraphItem::draw(HCanvas& canvas, const HRect& clip) {
  for (int i = 0; i < connectors_.count(); ++i) connectors_.at(i)->draw(canvas, clip);
  for (int i = 0; i < nodes_.count(); ++i) nodes_.at(i)->draw(canvas, clip);
}

void HGraphItem::layout(HPaintContext& context) {
  setPosition(context.area.x, context.area.y);
  for (int i = 0; i < nodes_.count(); ++i) {
    // Each child gets its own copy, so what it changes in the context does not reach the next one.
    HPaintContext copy(context);
    nodes_.at(i)->layout(copy);
  }
  HPaintContext inner(context);
  // With an area 200 wide and a margin of 7, placeNodes gets 200 - 14 - 4 = 182.
  inner.area.cx -= 2 * margin_.cx + kPlacementSlack;
  inner.area.cy -= 2 * margin_.cy + kPlacementSlack;
  placeNodes(inner);
  for (int i = 0; i < connectors_.count(); ++i) {
    HPaintContext copy(context);
    connectors_.at(i)->layout(copy);
  }
  // Needed after the connectors' layout, which leaves their bounds at the context's position
  // instead of the route's.
  arrange();
}

void HGraphItem::arrange() {
  // Routes first, since the connectors' bounds are measured below.
  for (int i = 0; i < connectors_.count(); ++i) connectors_.at(i)->arrange();
  long long minX = kNoMinimum;
  long long minY = kNoMinimum;
  long long maxX = kNoMaximum;
  long long maxY = kNoMaximum;
  // Either corner may be the smaller one: a route's bounds run from its
  // start to its end, in whatever direction that is.
  auto take = [&](const HRect& r) {
    long long right = static_cast<long long>(r.x) + r.cx;
    long long bottom = static_cast<long long>(r.y) + r.cy;
    // A route from x 80 to x 30 has x 80 and width -50, so its computed right, 30, is the minimum.
    minX = std::min({minX, static_cast<long long>(r.x), right});
    maxX = std::max({maxX, static_cast<long long>(r.x), right});
    minY = std::min({minY, static_cast<long long>(r.y), bottom});
    maxY = std::max({maxY, static_cast<long long>(r.y), bottom});
  };
  for (int i = 0; i < nodes_.count(); ++i) take(nodes_.at(i)->bounds);
  for (int i = 0; i < connectors_.count(); ++i) take(connectors_.at(i)->bounds);
  if (nodes_.count() == 0 && connectors_.count() == 0) {
    // Nothing to fit: the margins alone.
    resize(2 * margin_.cx, 2 * margin_.cy);
    return;
  }
  // Children spanning x 50 to 90 with a margin of 7 give a width of 40 + 14 = 54, and then move by
  // 7 - 50 = -43 to start at 7.
  resize(static_cast<int>(maxX - minX + 2 * margin_.cx), static_cast<int>(maxY - minY + 2 * margin_.cy));
  moveChildren(static_cast<int>(margin_.cx - minX), static_cast<int>(margin_.cy - minY));
}

HLayoutItem* HGraphItem::hitTest(const HPoint& point, int exact) {
  // Nodes are tested by their bounds whatever exact says, and come first because they are drawn
  // over the connectors.
  for (int i = 0; i < nodes_.count(); ++i) {
    if (nodes_.at(i)->bounds.contains(point)) return nodes_.at(i);
  }
  for (int i = 0; i < connectors_.count(); ++i) {
    if (HLayoutItem* hit = connectors_.at(i)->hitTest(point, exact)) return hit;
  }
  return nullptr;
}

int HGraphItem::indexOfNode(const HLayoutItem* item) const { return nodes_.indexOf(item); }

int HGraphItem::indexOfConnector(const HLayoutItem* item) const { return connectors_.indexOf(item); }
