/*
 * Checks the measuring, colours, ownership, tiling and hit testing of single scene items without a
 * window or a real canvas. A fake measurer gives texts a size that follows from their length
 * alone, so the expected bounds can be worked out by hand, and it logs the fonts it is handed.
 * Layout takes the measurer and the starting point from the paint context and leaves its result in
 * the item's bounds, which the tests then read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HImage.h"
#include "window/core/HTextMeasurer.h"
#include "window/views/images/HImageItem.h"
#include "window/views/images/HTiledImageItem.h"
#include "window/views/scene/HFramedTextItem.h"
#include "window/views/scene/HLabelItem.h"
#include "window/views/scene/HPaintContext.h"
#include "window/views/scene/HRowBox.h"

namespace {
// Texts are `perChar` pixels a character wide and `height` high, whatever
// the font; it remembers the fonts selected.
class FakeMeasurer : public HTextMeasurer {
 public:
  FakeMeasurer(int perChar, int height) : perChar_(perChar), height_(height) {}
  // Records the pointer without looking at the font, which is what makes the fake addresses below
  // usable.
  void selectFont(const HFont* font) override { selected.push_back(font); }
  HSize textExtent(const char* text) const override {
    return text ? HSize(perChar_ * static_cast<int>(std::strlen(text)), height_) : HSize();
  }
  std::vector<const HFont*> selected;

 private:
  int perChar_;
  int height_;
};

// Fonts are only passed through; distinct addresses tell them apart.
const HFont* fakeFont(int n) {
  static int fonts[4];
  return reinterpret_cast<const HFont*>(&fonts[n]);
}

std::string sizeText(const HLayoutItem& item) {
  return std::to_string(item.bounds.cx) + "x" + std::to_string(item.bounds.cy);
}
}  // namespace

TEST(HLabelItem, MeasuresInItsFontEveryLayout) {
  FakeMeasurer narrow(5, 10);
  FakeMeasurer wide(8, 14);
  HLabelItem label("abcd", fakeFont(1));
  HPaintContext first(&narrow);
  first.area = HRect(3, 4, 100, 100);
  label.layout(first);
  // Four characters of 5 pixels make 20; the position comes straight from the context's area.
  EXPECT_EQ(sizeText(label), "20x10");
  EXPECT_EQ(label.bounds.x, 3);
  EXPECT_EQ(label.bounds.y, 4);
  ASSERT_EQ(narrow.selected.size(), 1u);
  EXPECT_EQ(narrow.selected[0], fakeFont(1));

  // A later layout measures again, with the later canvas.
  HPaintContext second(&wide);
  // This context has no area set, so the label moves back to 0 as well as taking the new size, 4
  // times 8 by 14.
  label.layout(second);
  EXPECT_EQ(sizeText(label), "32x14");
  EXPECT_EQ(label.bounds.x, 0);

  // A null font is passed on as null, which the canvas takes as the
  // default GUI font.
  HLabelItem plain("x", nullptr);
  plain.layout(second);
  EXPECT_EQ(wide.selected.back(), nullptr);

  // Nothing to measure with: no size.
  HPaintContext none;
  label.layout(none);
  EXPECT_EQ(sizeText(label), "0x0");
}

TEST(HLabelItem, CopiesTextAndRestoresItsColour) {
  char text[] = "label";
  HLabelItem label(text, nullptr);
  // Changing the caller's buffer after construction shows that the label does not point into it.
  text[0] = 'X';
  EXPECT_STREQ(label.text(), "label");
  const HColor original = label.textColor();
  label.setColor(&colorBlue, &colorRed);
  EXPECT_TRUE(label.textColor().equals(colorRed));
  // A null text colour brings back the colour the label started with rather than keeping the red
  // set before. The framed item below is checked for the other argument: null there leaves its
  // fill as it is.
  label.setColor(&colorBlue, nullptr);
  EXPECT_TRUE(label.textColor().equals(original));

  const int numbers[] = {0, -42, 2147483647};
  const char* texts[] = {"0", "-42", "2147483647"};
  // The temporary label lives until the end of the whole expression, so its text is still valid
  // while it is compared. The largest and a negative number cover the sign and the full ten
  // digits.
  for (int i = 0; i < 3; ++i) EXPECT_STREQ(HNumberLabelItem(numbers[i], nullptr).text(), texts[i]);
}

TEST(HFramedTextItem, OwnsItsTextAndMeasuresInTheCurrentFont) {
  FakeMeasurer measurer(6, 11);
  HFramedTextItem item(strDup("folder"));
  HPaintContext context(&measurer);
  item.layout(context);
  EXPECT_EQ(sizeText(item), "36x11");
  // Unlike a label, this item selects no font and measures with whatever the canvas has, so
  // nothing is logged.
  EXPECT_TRUE(measurer.selected.empty());

  const HColor fill = item.fillColor();
  item.setColor(nullptr, &colorGreen);
  EXPECT_TRUE(item.fillColor().equals(fill));
  EXPECT_TRUE(item.textColor().equals(colorGreen));
  item.setColor(&colorNavy, &colorTeal);
  EXPECT_TRUE(item.fillColor().equals(colorNavy));
  EXPECT_TRUE(item.textColor().equals(colorTeal));
}

TEST(HImageItem, MeasuresTheImageWithItsMargin) {
  HPaintContext context;
  HImageItem empty(nullptr, 1);
  // Without an image the margin is dropped too; otherwise this would be 2x2.
  empty.layout(context);
  EXPECT_EQ(sizeText(empty), "0x0");

  // Owned: deleted with the item (the sanitizers report a leak otherwise).
  HImageItem owned(new HImage(10, 20), 1);
  owned.layout(context);
  EXPECT_EQ(sizeText(owned), "12x22");

  // Not owned: the caller's image outlives the item.
  HImage shared(3, 4);
  { HImageItem borrowed(&shared, 0); }
  EXPECT_EQ(shared.width(), 3);
}

TEST(HTiledImageItem, TilesTheVisiblePartOfItsArea) {
  struct Case {
    const char* name;
    int imageWidth, imageHeight;
    HBox area;
    HRect clip;
    std::vector<std::pair<int, int>> tiles;
  };
  const HRect everything(-1000000000, -1000000000, 2000000000, 2000000000);
  // Tiles stay on a grid that starts at the area's top left corner and are listed column by
  // column. An area 25 wide and 10 high needs three columns of 10 and two rows of 8, the last ones
  // reaching over the edge. The clip at 115, 59 ends at 125, 61, so it meets the columns at 110
  // and 120 and only the row at 58.
  const Case cases[] = {
      {"whole area",
       10,
       8,
       HBox(100, 50, 125, 60),
       everything,
       {{100, 50}, {100, 58}, {110, 50}, {110, 58}, {120, 50}, {120, 58}}},
      // The clip starts mid-tile: the tile it starts in is drawn whole.
      {"clipped", 10, 8, HBox(100, 50, 140, 66), HRect(115, 59, 10, 2), {{110, 58}, {120, 58}}},
      {"outside the clip", 10, 8, HBox(100, 50, 140, 66), HRect(0, 0, 99, 49), {}},
      {"clip beside a tile edge", 10, 8, HBox(100, 50, 140, 66), HRect(145, 50, 10, 10), {}},
      {"zero width", 0, 8, HBox(100, 50, 140, 66), everything, {}},
  };
  for (const Case& c : cases) {
    HTiledImageItem item(new HImage(c.imageWidth, c.imageHeight), 1);
    HPaintContext context;
    context.area = HRect(100, 50, 500, 500);
    item.layout(context);
    // The item takes no room in a layout, whatever its image measures; where it tiles is decided
    // by setArea alone.
    EXPECT_EQ(sizeText(item), "0x0");
    item.setArea(c.area);
    std::vector<std::pair<int, int>> tiles;
    for (const HPoint& p : item.tilePositions(c.clip)) tiles.emplace_back(p.x, p.y);
    EXPECT_EQ(tiles, c.tiles) << c.name;
  }

  // Moving the item moves its area.
  HTiledImageItem item(nullptr, 0);
  item.setArea(HBox(0, 0, 10, 10));
  // The whole area shifts by 5 and -3, so the bottom goes from 10 to 7 and the size is kept. With
  // no image there is still nothing to tile.
  item.moveTo(5, -3);
  EXPECT_EQ(item.tileArea().left, 5);
  EXPECT_EQ(item.tileArea().bottom, 7);
  EXPECT_TRUE(item.tilePositions(HRect(0, 0, 100, 100)).empty());
}

TEST(HLayoutItem, CentreHitTestAndMovingWithContent) {
  HRowBox wrapper;
  HLabelItem* content = new HLabelItem("x", nullptr);
  content->bounds = HRect(10, 20, 7, 5);
  wrapper.add(content);
  wrapper.bounds = HRect(10, 20, 7, 5);
  // The target is meant for the content, and the wrapper is shifted by the same 5 and -2 so that
  // the two stay aligned.
  wrapper.moveWithContent(content, 15, 18);
  EXPECT_EQ(content->bounds.x, 15);
  EXPECT_EQ(content->bounds.y, 18);
  EXPECT_EQ(wrapper.bounds.x, 15);

  HPoint centre;
  // The result is written to the argument and returned as well. Halves are rounded down: 15 + 7 /
  // 2 is 18 and 18 + 5 / 2 is 20.
  EXPECT_EQ(content->center(centre).x, 18);
  EXPECT_EQ(centre.y, 20);
  EXPECT_EQ(content->hitTest(HPoint(15, 18), 1), content);
  EXPECT_EQ(content->hitTest(HPoint(22, 18), 1), nullptr);  // right edge is outside
  // With 0 as the second argument the point is not tested, so even one far outside gives the item.
  EXPECT_EQ(content->hitTest(HPoint(-500, 0), 0), content);
}
