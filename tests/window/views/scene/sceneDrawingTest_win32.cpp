/*
 * Lays out scene items, draws them on a bitmap in memory and reads single pixels back to see what
 * landed where. Each test keeps the same order: build the items, lay them out with a context tied
 * to the surface's canvas, then draw with a clip rectangle. Layout has to come first because the
 * checks take their coordinates from the bounds it sets. Two tests also save their picture as a
 * PNG.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/HBox.h"
#include "foundation/io/HStringReader.h"
#include "foundation/text/heapStrings.h"
#include "tests/window/views/memoryCanvas_win32.h"
#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HImage.h"
#include "window/views/images/HImageItem.h"
#include "window/views/images/HTiledImageItem.h"
#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HFramedTextItem.h"
#include "window/views/scene/HLabelItem.h"
#include "window/views/scene/HPaintContext.h"
#include "window/views/scene/HRowBox.h"
#include "window/views/scene/HTextTable.h"

namespace {
// Position and size, not two corners: the right and bottom edges come to 1000000000, which still
// fits a 32-bit integer.
const HRect kEverything(-1000000000, -1000000000, 2000000000, 2000000000);
}  // namespace

TEST(SceneDrawing, ItemsDrawWhereTheyWereLaidOut) {
  MemoryCanvas surface;
  HColumnBox column(HLayoutItem::kAlignLeft);
  auto* label = new HLabelItem("Kestride", nullptr);
  auto* framed = new HFramedTextItem(strDup("Folder"));
  framed->setColor(&colorOrange, &colorNavy);
  // The 0 leaves the image with its present holder, as it does for the tile on the stack below;
  // the clip test passes 1 to hand its images over.
  auto* image = new HImageItem(&imageCheck, 0);
  HImage tile(2, 1);
  tile.setPixel(0, 0, colorRed);
  tile.setPixel(1, 0, colorBlue);
  auto* tiled = new HTiledImageItem(&tile, 0);
  column.add(label);
  column.add(framed);
  column.add(image);
  column.add(tiled);
  HPaintContext context(&surface.canvas);
  context.area = HRect(4, 6, kWidth, kHeight);
  column.layout(context);
  // Layout gives a tiled item no extent of its own, so its area is set afterwards. It covers x 100
  // to 105 and y 10 to 13, the right and bottom edges being left out.
  tiled->setArea(HBox(100, 10, 106, 14));

  // Real text has a size in the default GUI font.
  EXPECT_GT(label->bounds.cx, 20);
  EXPECT_GT(label->bounds.cy, 8);
  EXPECT_EQ(image->bounds.cx, 11);
  column.draw(surface.canvas, kEverything);
  surface.savePng("scene_items.png");

  EXPECT_TRUE(surface.anyNot(colorWhite, label->bounds));
  const HRect& f = framed->bounds;
  // The last pixel inside the bottom right corner lies clear of the text and shows the fill.
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(f.x + f.cx - 1, f.y + f.cy - 1), colorOrange));
  EXPECT_TRUE(surface.anyNot(colorOrange, f));
  // The image inside its one-pixel margin, its top row first on screen.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(image->bounds.x + 1 + x, image->bounds.y + 1 + y),
                                        imageCheck.pixel(x, 8 - y)))
          << x << "," << y;
  // The corner belongs to the margin, which is left unpainted.
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(image->bounds.x, image->bounds.y), colorWhite));
  // The tile is two pixels wide and starts at the even x 100, so even columns are red and odd ones
  // blue.
  for (int y = 10; y < 14; ++y)
    for (int x = 100; x < 106; ++x)
      EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(x, y), x % 2 ? colorBlue : colorRed)) << x << "," << y;
}

TEST(SceneDrawing, GroupsDrawOnlyChildrenInTheClip) {
  MemoryCanvas surface;
  HRowBox row;
  // Opaque: a solid image's colour is also its transparent colour.
  auto* redImage = new HImage(colorRed, 20, 20);
  auto* blueImage = new HImage(colorBlue, 20, 20);
  redImage->setTransparentColor(HColor());
  blueImage->setTransparentColor(HColor());
  auto* left = new HImageItem(redImage, 1);
  auto* right = new HImageItem(blueImage, 1);
  row.add(left);
  row.add(right);
  HPaintContext context(&surface.canvas);
  row.layout(context);
  // An image of 20 pixels with a margin of one on each side takes 22, so the left item fills x 0
  // to 21 and the right one begins just past the clip.
  row.draw(surface.canvas, HRect(0, 0, 22, 22));  // meets the left item only
  EXPECT_TRUE(MemoryCanvas::sameRgb(surface.at(5, 5), colorRed));
  EXPECT_FALSE(surface.anyNot(colorWhite, right->bounds));
}

TEST(SceneDrawing, TextTablePicture) {
  MemoryCanvas surface;
  HStringReader text("Morvanta keeps\nyour URLs\n\n  in order");
  HTextTable table(&text, HTextTable::kFlowsOfRuns, nullptr);
  std::unique_ptr<HColumnBox> root(table.build());
  HPaintContext context(&surface.canvas);
  // Only the width is limited, so lines that do not fit wrap and the height grows as needed.
  context.area = HRect(2, 2, 70, HPaintContext::kUnbounded);
  root->layout(context);
  root->draw(surface.canvas, kEverything);
  surface.savePng("text_table.png");
  // Flowed into 70 pixels, the first line breaks into two.
  EXPECT_GT(root->children().at(0)->bounds.cy, root->children().at(1)->bounds.cy);
  EXPECT_TRUE(surface.anyNot(colorWhite, root->bounds));
}
