/*
 * Checks the geometry of diagram items without drawing: lines, arrow heads, bent routes, arcs,
 * node anchors, connectors and whole graphs. A connector asks its two nodes for anchors facing
 * each other and gives these points to its route, which works out the bends. A graph makes items
 * for the nodes and edges of a model, has a subclass place the nodes during layout, then shifts
 * everything inside its margins. Small stand-alone models and a graph with fixed places keep the
 * expected numbers easy to work out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/geometry/HArc.h"
#include "tests/window/views/diagram/diagramTestItems.h"
#include "tests/window/views/scene/sceneTestItems.h"
#include "window/views/diagram/HArcItem.h"
#include "window/views/diagram/HBoxNodeItem.h"
#include "window/views/diagram/HCircleNodeItem.h"
#include "window/views/diagram/HConnectorItem.h"
#include "window/views/diagram/HGraphItem.h"
#include "window/views/diagram/HGraphModel.h"
#include "window/views/diagram/HLabeledLine.h"
#include "window/views/diagram/HOrthogonalRouteItem.h"
#include "window/views/diagram/diagramCell.h"
#include "window/views/scene/HPaintContext.h"

namespace {
// Turns the points into plain pairs, which can be compared as one list and are printed when a test
// fails.
std::vector<std::pair<int, int>> pointsOf(const HPolygon& polygon) {
  std::vector<std::pair<int, int>> result;
  for (int i = 0; i < polygon.count(); ++i) result.emplace_back(polygon.at(i)->x, polygon.at(i)->y);
  return result;
}

// The plain polyline, its middle halfway along the first segment.
class StraightLine : public HPolylineItem {
 public:
  using HPolylineItem::HPolylineItem;
  HPoint& midPoint(HPoint& out) const override {
    out = HPoint((points_.at(0)->x + points_.at(1)->x) / 2, (points_.at(0)->y + points_.at(1)->y) / 2);
    return out;
  }
};

}  // namespace

TEST(HPolylineItem, KeepsItsTwoPointsAndMovesThemWithThePosition) {
  StraightLine line(HPoint(10, 10), HPoint(50, 30));
  EXPECT_EQ(pointsOf(line.points()), (std::vector<std::pair<int, int>>{{10, 10}, {50, 30}}));
  EXPECT_EQ(line.bounds.x, 10);
  EXPECT_EQ(line.bounds.y, 10);
  EXPECT_EQ(line.bounds.cx, 40);
  EXPECT_EQ(line.bounds.cy, 20);
  // moveTo() takes the new corner, not a distance. Going from (10, 10) to (20, 10) shifts both
  // points by 10 across.
  line.moveTo(20, 10);
  EXPECT_EQ(pointsOf(line.points()), (std::vector<std::pair<int, int>>{{20, 10}, {60, 30}}));
  HPoint end;
  EXPECT_EQ(line.endPoint(end).x, 60);
  // Components are not negative, so a sum of 0 means black, the colour of a line made without one.
  EXPECT_EQ(line.color().red + line.color().green + line.color().blue, 0);
}

TEST(HPolylineItem, ExactHitsLieWithinHalfThePenAndAtLeastThreePixels) {
  struct Case {
    int penWidth;
    HPoint point;
    bool hit;
  };
  // The reach is the larger of 3 and half the pen: 3 hits and 4 misses for pen 0, 5 hits and 6
  // misses for pen 10. The point (104, 0) is in line with the segment but 4 past its end.
  const Case cases[] = {
      {0, HPoint(50, 3), true},   {0, HPoint(50, 4), false},  {10, HPoint(50, 5), true},
      {10, HPoint(50, 6), false}, {0, HPoint(104, 0), false},
  };
  for (const Case& c : cases) {
    StraightLine line(HPoint(0, 0), HPoint(100, 0), nullptr, c.penWidth);
    EXPECT_EQ(line.hitTest(c.point, 1) != nullptr, c.hit) << c.penWidth << " " << c.point.y;
    // With 0 as the second argument the line answers even for the points that miss it above.
    EXPECT_EQ(line.hitTest(c.point, 0), &line);
  }
}

TEST(HPolylineItem, ArrowHeadPointsFromTheFirstPointToTheSecond) {
  // The head's tip lies size pixels beyond the line's end, its base corners
  // back along the line and out to either side.
  struct Case {
    HPoint from;
    HPoint to;
    int size;
    std::vector<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      // Width max(2 x 2, 5) = 5, length 4 x 5 = 20.
      {HPoint(0, 0), HPoint(100, 0), 2, {{102, 0}, {80, -5}, {80, 5}}},
      // Width 20, length 20 (sizes 9 to 12).
      {HPoint(50, 100), HPoint(50, 0), 10, {{50, -10}, {30, 20}, {70, 20}}},
  };
  for (const Case& c : cases) {
    StraightLine line(c.from, c.to, nullptr, c.size);
    // A new object that the caller has to delete. In the second case the line runs upwards, so the
    // tip is at 0 - 10 = -10 and the base at 0 + 20 = 20, with corners 20 to either side of x =
    // 50.
    HArrowHead* head = line.newArrowHead();
    EXPECT_EQ(pointsOf(*head), c.expected) << c.size;
    delete head;
  }
}

TEST(HOrthogonalRouteItem, BendsVerticallyThenAcrossThenDown) {
  using Points = std::vector<std::pair<int, int>>;
  struct Case {
    int offset;
    HPoint start;
    HPoint end;
    Points expected;
  };
  // Offset 0 bends halfway down. A positive offset counts from the start, so 10 gives y = 10; a
  // negative one counts from the end, so -10 gives 60 - 10 = 50. Offsets of 100 and -100 are held
  // at the end and the start, which leaves two equal points. With both ends at x = 40 there is
  // nothing to cross, and the two bends become one point.
  const Case cases[] = {
      {0, HPoint(0, 0), HPoint(100, 60), {{0, 0}, {0, 30}, {100, 30}, {100, 60}}},
      {100, HPoint(0, 0), HPoint(100, 60), {{0, 0}, {0, 60}, {100, 60}, {100, 60}}},
      {10, HPoint(0, 0), HPoint(100, 60), {{0, 0}, {0, 10}, {100, 10}, {100, 60}}},
      {-10, HPoint(0, 0), HPoint(100, 60), {{0, 0}, {0, 50}, {100, 50}, {100, 60}}},
      {-100, HPoint(0, 0), HPoint(100, 60), {{0, 0}, {0, 0}, {100, 0}, {100, 60}}},
      {0, HPoint(40, 0), HPoint(40, 80), {{40, 0}, {40, 40}, {40, 80}}},
      // Climbing: clamped to the start, then to the end.
      {0, HPoint(0, 60), HPoint(100, 0), {{0, 60}, {0, 0}, {100, 0}, {100, 0}}},
  };
  for (const Case& c : cases) {
    HOrthogonalRouteItem route(c.offset);
    route.setPoints(c.start, c.end);
    EXPECT_EQ(pointsOf(route.points()), c.expected) << c.offset;
    EXPECT_EQ(route.bounds.x, c.start.x);
    // The height keeps its sign: the climbing route from y = 60 to y = 0 has a height of -60.
    EXPECT_EQ(route.bounds.cy, c.end.y - c.start.y);
  }
  HOrthogonalRouteItem route;
  route.setPoints(HPoint(0, 0), HPoint(100, 60));
  HPoint middle;
  // The middle of the stretch across, which runs from (0, 30) to (100, 30).
  route.midPoint(middle);
  EXPECT_EQ(middle.x, 50);
  EXPECT_EQ(middle.y, 30);
  // Two pixels off the stretch across is within reach, ten is not.
  EXPECT_NE(route.hitTest(HPoint(50, 32), 1), nullptr);
  EXPECT_EQ(route.hitTest(HPoint(50, 40), 1), nullptr);
}

TEST(HArcItem, HitsOnItsOwnHalfOfTheCircleOnly) {
  HArcItem arc(50, 2);
  arc.setPoints(HPoint(0, 0), HPoint(100, 0));
  // A radius of half the chord: a half circle round (50, 0).
  EXPECT_EQ(arc.arc().centre.x, 50);
  EXPECT_EQ(arc.arc().centre.y, 0);
  EXPECT_EQ(arc.arc().radius, 50);
  HPoint middle;
  arc.midPoint(middle);
  EXPECT_EQ(middle.x, 50);
  // The absolute value leaves open on which side of the chord the arc lies; 50 - 2 gives the 48.
  EXPECT_EQ(std::abs(middle.y), 48);  // the radius less the pen width
  // Takes the side from the middle point, so the hit tests hold whichever way the arc bulges.
  HPoint onArc(50, middle.y > 0 ? 50 : -50);
  HPoint otherHalf(50, -onArc.y);
  EXPECT_EQ(arc.hitTest(onArc, 1), &arc);
  // This point is on the same full circle and at the same distance from the centre, so a check of
  // the radius alone would accept it.
  EXPECT_EQ(arc.hitTest(otherHalf, 1), nullptr);
  EXPECT_EQ(arc.hitTest(HPoint(50, 0), 1), nullptr);
  HRect box = arc.bounds;
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.cx, 100);
  // The box covers the drawn half alone: as wide as the chord, but one radius high.
  EXPECT_EQ(box.cy, 50);
  // A move by (10, 5) has to carry the arc's own data along: the centre goes from 50 to 60 and the
  // start from y = 0 to y = 5.
  arc.moveTo(box.x + 10, box.y + 5);
  EXPECT_EQ(arc.arc().centre.x, 60);
  EXPECT_EQ(arc.arc().start.y, 5);
}

TEST(HNodeItem, AnchorsFaceTheOtherItem) {
  HBoxNodeItem* box = boxNodeAt(100, 100, 40, 20);  // centre (120, 110)
  struct Case {
    HRect other;
    int x;
    int y;
  };
  // The side follows from the larger distance between the centres. For (400, 200) the other centre
  // is (420, 210), which is 300 across and 100 down, so the right side wins. Equal centres give no
  // direction, and the centre itself is returned.
  const Case cases[] = {
      {HRect(300, 100, 40, 20), 140, 110},   // right: the right side's middle
      {HRect(-100, 100, 40, 20), 100, 110},  // left
      {HRect(100, 300, 40, 20), 120, 120},   // below: the bottom's middle
      {HRect(100, -100, 40, 20), 120, 100},  // above
      // Right and below, further across: the right side.
      {HRect(400, 200, 40, 20), 140, 110},
      {HRect(100, 100, 40, 20), 120, 110},  // the same place: the centre
  };
  for (const Case& c : cases) {
    HPoint anchor;
    box->anchorToward(anchor, c.other);
    EXPECT_EQ(anchor.x, c.x) << c.other.x << "," << c.other.y;
    EXPECT_EQ(anchor.y, c.y) << c.other.x << "," << c.other.y;
  }
  delete box;

  HColor red(255, 0, 0);
  HCircleNodeItem circle(10, &red);
  HPaintContext context;
  // Layout gives the circle its size, twice the radius, and the anchors below are worked out from
  // those bounds.
  circle.layout(context);
  EXPECT_EQ(circle.bounds.cx, 20);
  HPoint anchor;
  // Its own bounds have the same centre, so again there is no direction to go in.
  circle.anchorToward(anchor, circle.bounds);
  EXPECT_EQ(anchor.x, 10);
  EXPECT_EQ(anchor.y, 10);
  // Towards (40, 50): 3-4-5 from the centre, at three quarters of a cell.
  double distance = diagramCellSize().cy * 3 / 4;
  // The other centre is 30 across and 40 down from (10, 10), a distance of 50. The anchor takes
  // 30/50 and 40/50 of the cell-based distance, so it does not depend on the radius of 10.
  circle.anchorToward(anchor, HRect(30, 40, 20, 20));
  EXPECT_EQ(anchor.x, 10 + static_cast<int>(30 * distance / 50));
  EXPECT_EQ(anchor.y, 10 + static_cast<int>(40 * distance / 50));
}

TEST(HConnectorItem, RoutesBetweenTheAnchorsAndAnswersForItsRoute) {
  HBoxNodeItem* source = boxNodeAt(0, 0, 40, 20);
  HBoxNodeItem* target = boxNodeAt(200, 100, 40, 20);
  HConnectorItem connector(source, target, new HOrthogonalRouteItem);
  HOrthogonalRouteItem* route = static_cast<HOrthogonalRouteItem*>(connector.route());
  // Further across than down: from the source's right side to the target's
  // left side.
  EXPECT_EQ(pointsOf(route->points()), (std::vector<std::pair<int, int>>{{40, 10}, {40, 60}, {200, 60}, {200, 110}}));
  EXPECT_EQ(connector.bounds.x, 40);
  EXPECT_EQ(connector.bounds.cx, 160);
  // One pixel below the stretch across at y = 60. The answer is the connector, not the route
  // inside it, so callers deal with one item.
  EXPECT_EQ(connector.hitTest(HPoint(120, 61), 1), &connector);
  EXPECT_EQ(connector.hitTest(HPoint(120, 80), 1), nullptr);

  target->moveTo(200, 300);
  // Takes up the node's new place. The centres are now 200 across and 300 down from each other, so
  // the anchors change to the source's bottom (20, 20) and the target's top (220, 300), with the
  // bend halfway at 160.
  connector.arrange();
  EXPECT_EQ(pointsOf(route->points()), (std::vector<std::pair<int, int>>{{20, 20}, {20, 160}, {220, 160}, {220, 300}}));
  // The new route gets the current anchors at once, without another arrange(), and as a plain line
  // it has just these two points.
  connector.setRoute(new StraightLine);
  EXPECT_EQ(pointsOf(static_cast<HPolylineItem*>(connector.route())->points()),
            (std::vector<std::pair<int, int>>{{20, 20}, {220, 300}}));
  HColor blue(0, 0, 255);
  // The second colour is the one that reaches the route.
  connector.setColor(nullptr, &blue);
  EXPECT_EQ(connector.route()->color().blue, 255);
  delete source;
  delete target;
}

namespace {
// A model node whose item is a box of the given width and a height of 20. It notes the flag of
// each request, which shows how often and with what the graph asked for an item.
class Node : public HGraphNode {
 public:
  explicit Node(int width) : width_(width) {}
  HNodeItem* createItem(int flag) override {
    flags.push_back(flag);
    return new HBoxNodeItem(HSize(width_, 20), 1, nullptr, nullptr);
  }
  std::vector<int> flags;

 private:
  int width_;
};

// Joins two nodes by plain pointers that it does not own, so an edge can also name a node outside
// the model.
class Edge : public HGraphEdge {
 public:
  Edge(HGraphNode* from, HGraphNode* to) : from_(from), to_(to) {}
  HGraphNode* from() const override { return from_; }
  HGraphNode* to() const override { return to_; }

 private:
  HGraphNode* from_;
  HGraphNode* to_;
};

// Presents two lists of borrowed nodes and edges. They must be filled before a graph is built on
// the model, since the graph makes its items in its constructor.
class Model : public HGraphModel {
 public:
  int nodeCount() const override { return static_cast<int>(nodes.size()); }
  HGraphNode* node(int index) const override { return nodes.at(static_cast<std::size_t>(index)); }
  int edgeCount() const override { return static_cast<int>(edges.size()); }
  HGraphEdge* edge(int index) const override { return edges.at(static_cast<std::size_t>(index)); }
  // Compares by address. The -1 for a node outside the model shows that an edge's end is not part
  // of the graph.
  int indexOfNode(const HGraphNode* node) const override {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i] == node) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<HGraphNode*> nodes;
  std::vector<HGraphEdge*> edges;
};

// Places the nodes at fixed points and remembers the area it was given.
class FixedGraph : public HGraphItem {
 public:
  // The base constructor runs before places_ is set, so the places can be used from layout on but
  // not while the items are made.
  FixedGraph(const HGraphModel& model, std::vector<HPoint> places) : HGraphItem(model, 7), places_(std::move(places)) {}
  void placeNodes(HPaintContext& context) override {
    area = context.area;
    // Needs a place for each node, as the index into places_ is not checked.
    for (int i = 0; i < nodes().count(); ++i) nodes().at(i)->moveTo(places_[i].x, places_[i].y);
  }
  HRect area;

 private:
  std::vector<HPoint> places_;
};
}  // namespace

TEST(HGraphItem, JoinsTheEdgesEndsAndFitsRoundItsChildren) {
  Node a(40);
  Node b(60);
  Node stranger(10);
  Edge ab(&b, &a);  // from the second node to the first
  // Its far end is not in the model, so this edge gets no connector and the count below is 1.
  Edge loose(&a, &stranger);
  Model model;
  model.nodes = {&a, &b};
  model.edges = {&ab, &loose};
  FixedGraph graph(model, {HPoint(-50, -50), HPoint(150, 50)});
  // One request with the flag 7, already made during construction and before any layout.
  EXPECT_EQ(a.flags, std::vector<int>({7}));
  ASSERT_EQ(graph.nodes().count(), 2);
  ASSERT_EQ(graph.connectors().count(), 1);
  HConnectorItem* connector = graph.connectors().at(0);
  // The edge runs from b to a, so its source is the item at index 1; the direction is kept
  // although it goes against the node order.
  EXPECT_EQ(connector->source(), graph.nodes().at(1));
  EXPECT_EQ(connector->target(), graph.nodes().at(0));
  EXPECT_EQ(graph.indexOfConnector(connector), 0);
  EXPECT_EQ(graph.indexOfNode(graph.nodes().at(1)), 1);
  EXPECT_EQ(graph.indexOfNode(connector), -1);

  HPaintContext context;
  context.area = HRect(0, 0, 500, 400);
  graph.layout(context);
  const int m = diagramCellSize().cx;
  EXPECT_EQ(graph.margin().cx, m);
  // The subclass is given what remains of the area after a margin on both sides and 4 more.
  EXPECT_EQ(graph.area.cx, 500 - 2 * m - 4);
  EXPECT_EQ(graph.area.cy, 400 - 2 * m - 4);
  // The nodes span (-50, -50) to (210, 70) and start one margin in.
  EXPECT_EQ(graph.bounds.cx, 260 + 2 * m);
  EXPECT_EQ(graph.bounds.cy, 120 + 2 * m);
  HNodeItem* first = graph.nodes().at(0);
  HNodeItem* second = graph.nodes().at(1);
  EXPECT_EQ(first->bounds.x, m);
  EXPECT_EQ(first->bounds.y, m);
  // Shifting by 50 + m brings the first node from -50 to m and the second from 150 to 200 + m, so
  // their distance is kept.
  EXPECT_EQ(second->bounds.x, 200 + m);
  EXPECT_EQ(second->bounds.y, 100 + m);
  // The connector follows: from the second's left side to the first's right.
  const HPolygon& route = static_cast<HPolylineItem*>(connector->route())->points();
  EXPECT_EQ(route.at(0)->x, second->bounds.x);
  EXPECT_EQ(route.at(route.count() - 1)->x, first->bounds.x + 40);

  EXPECT_EQ(graph.hitTest(HPoint(m + 5, m + 5), 1), first);
  EXPECT_EQ(graph.hitTest(HPoint(m + 5, m + 5), 0), first);
  EXPECT_EQ(graph.hitTest(*route.at(1), 1), connector);
  // Right of the first node, which ends at m + 40. A point on none of the children gives null, not
  // the graph itself.
  EXPECT_EQ(graph.hitTest(HPoint(m + 100, m + 5), 1), nullptr);

  // Moving the graph moves everything with it.
  int beforeX = second->bounds.x;
  int routeStart = route.at(0)->x;
  graph.moveTo(graph.bounds.x + 30, graph.bounds.y);
  EXPECT_EQ(second->bounds.x, beforeX + 30);
  EXPECT_EQ(route.at(0)->x, routeStart + 30);
}

// With no nodes there is no span to measure, and the size must still come out as two margins each
// way.
TEST(HGraphItem, AnEmptyGraphIsItsMarginsAlone) {
  Model model;
  FixedGraph graph(model, {});
  HPaintContext context;
  graph.layout(context);
  EXPECT_EQ(graph.bounds.cx, 2 * graph.margin().cx);
  EXPECT_EQ(graph.bounds.cy, 2 * graph.margin().cy);
}

TEST(HLabeledLine, PutsTheLabelAtTheRoutesMiddle) {
  HOrthogonalRouteItem* route = new HOrthogonalRouteItem;
  route->setPoints(HPoint(0, 0), HPoint(100, 60));
  HLabeledLine line(route, new FixedItem(30, 10));
  HPaintContext context;
  line.layout(context);
  // The label's top left corner is put at the middle point; the label is not centred on it.
  EXPECT_EQ(line.label()->bounds.x, 50);
  EXPECT_EQ(line.label()->bounds.y, 30);
  // The label reaches to (80, 40), inside the route's 100 by 60, so it does not widen the bounds.
  EXPECT_EQ(line.bounds.cx, 100);
  EXPECT_EQ(line.bounds.cy, 60);
}
