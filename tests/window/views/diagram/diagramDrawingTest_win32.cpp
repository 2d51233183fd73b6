/*
 * Draws boxes, a connector, an arrow, a circle and an arc onto one canvas held in memory and
 * checks single pixels by colour. The items lie apart from each other so that a sample belongs to
 * one of them. Items that get their place from layout or from set points receive it before they
 * are drawn. The picture is also saved as a PNG to be looked at.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/window/views/diagram/diagramTestItems.h"
#include "tests/window/views/memoryCanvas_win32.h"
#include "window/views/diagram/HArcItem.h"
#include "window/views/diagram/HBoxNodeItem.h"
#include "window/views/diagram/HCircleNodeItem.h"
#include "window/views/diagram/HConnectorItem.h"
#include "window/views/diagram/HOrthogonalRouteItem.h"
#include "window/views/scene/HPaintContext.h"

namespace {
// Position and size, not two corners: the right and bottom edges come to 1,000,000,000, which
// still fits a 32-bit integer.
const HRect kEverything(-1000000000, -1000000000, 2000000000, 2000000000);

// A polyline drawn as a line with its head.
class ArrowLine : public HPolylineItem {
 public:
  using HPolylineItem::HPolylineItem;
  HPoint& midPoint(HPoint& out) const override {
    out = *points_.at(0);
    return out;
  }
  void draw(HCanvas& canvas, const HRect&) override { drawWithArrow(canvas); }
};

}  // namespace

TEST(DiagramDrawing, NodesRoutesAndArrowHeadsPaintWhereTheyLie) {
  MemoryCanvas surface;
  const HColor red(255, 0, 0);
  const HColor blue(0, 0, 255);
  const HColor green(0, 160, 0);

  HBoxNodeItem* source = boxNodeAt(5, 5, 30, 20, &red);
  HBoxNodeItem* target = boxNodeAt(110, 80, 30, 20, &red);
  HConnectorItem connector(source, target, new HOrthogonalRouteItem(0, &blue, 2));
  source->draw(surface.canvas, kEverything);
  target->draw(surface.canvas, kEverything);
  connector.draw(surface.canvas, kEverything);
  // The fill inside, the black frame on the edge.
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(20, 15), red));
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(5, 15), colorBlack));
  // The route leaves the source's right side (35, 15), bends at half height
  // and comes to the target's left side (110, 90).
  const HPolygon& route = static_cast<HPolylineItem*>(connector.route())->points();
  // Fatal on failure, because the points at 1 and 2 are read next.
  ASSERT_EQ(route.count(), 4);
  // The bend lies at (35, 52), halfway from 15 down to 90. The samples are then (35, 33) on the
  // way down, (72, 52) on the way across, and (40, 58), which is off the line and must be white.
  HPoint bend = *route.at(1);
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(bend.x, (15 + bend.y) / 2), blue));
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at((bend.x + route.at(2)->x) / 2, bend.y), blue));
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(bend.x + 5, bend.y + 6), colorWhite));

  // Size 2: a head 20 long and 5 wide each side, its tip 2 past the end.
  ArrowLine arrow(HPoint(10, 110), HPoint(100, 110), &green, 2);
  arrow.draw(surface.canvas, kEverything);
  // The head narrows from 5 each side at x = 80 to its tip at x = 102. At x = 88 about 3 are left,
  // so y = 113 is just inside; x = 70 lies behind the head, where the line alone is too thin to
  // reach 113.
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(88, 113), green));
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(70, 113), colorWhite));
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(50, 110), green));

  HCircleNodeItem circle(8, &blue);
  HPaintContext context;
  // The circle takes its place from the area: the corner (130, 10) plus the radius 8 puts the
  // centre at (138, 18).
  context.area = HRect(130, 10, 100, 100);
  circle.layout(context);
  circle.draw(surface.canvas, kEverything);
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(138, 18), blue));

  HArcItem arc(20, 1);
  arc.setPoints(HPoint(120, 60), HPoint(150, 60));
  arc.drawWithArrow(surface.canvas);
  // Asks merely for some ink within the bounds, not for the arc's exact course.
  EXPECT_TRUE(surface.anyNot(colorWhite, arc.bounds));
  surface.savePng("diagram_items.png");
  // The connector refers to the nodes without owning them, so the test deletes them.
  delete source;
  delete target;
}
