/*
 * Checks an HTML view inside real Win32 windows by comparing the layout tree, the scroll state and
 * the pixels the view paints. The page tests run on a fixture that writes the sample pages, opens
 * one through a document manager and hands its layout to a view that owns it; helpers then search
 * the tree for an item and read its place in the captured picture. Layout boxes are in page
 * coordinates, so the scroll offset is taken off before they meet a pixel. Tests of bars,
 * ownership and the editor build their own frame and content. Deferred calls have to be run by
 * hand before late content or notices can be seen.
 */
#include "web/html/view/HHtmlWindow.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/notify/HDeferredCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/web/layout/htmlLayoutKit.h"
#include "tests/web/layout/htmlTestPages_win32.h"
#include "tests/window/controls/controlHarness.h"
#include "tests/window/core/framesTestKit_win32.h"
#include "tests/window/views/gridPicture_win32.h"
#include "web/document/HDocumentManager.h"
#include "web/html/layout/HHtmlLinkItem.h"
#include "web/html/view/HHtmlDocumentType.h"
#include "web/html/view/HHtmlDocumentWindow.h"
#include "web/html/view/HHtmlView.h"
#include "web/net/HUrl.h"
#include "window/core/HFont.h"
#include "window/core/HImage.h"
#include "window/core/HMdiDocumentWindow.h"
#include "window/core/HMdiFrame.h"
#include "window/core/HScrollBar.h"
#include "window/core/screenMetrics.h"
#include "window/views/grid/HGridCell.h"

namespace {
// The view's outer size; the browser's pictures are taken at the same.
constexpr int kViewWidth = htmlTestPages::kWidth;
constexpr int kViewHeight = htmlTestPages::kHeight;

// An item that counts its deletions, to see who owns a content.
class CountedItem : public HLayoutItem {
 public:
  // The counter belongs to the caller and has to outlive the item, since the destructor writes to
  // it.
  explicit CountedItem(int* deletions) : deletions_(deletions) { resize(50, 50); }
  ~CountedItem() override { ++*deletions_; }
  // The size does not follow the area offered, so a test can expect a width of 50 whatever the
  // window's size.
  void layout(HPaintContext& context) override {
    setPosition(context.area.x, context.area.y);
    resize(50, 50);
  }

 private:
  int* deletions_;
};

// One page of the test pages, shown in a view on a test frame.
class ViewFixture : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the files exist before open asks for them, also when
  // a single test is run alone.
  void SetUp() override { htmlTestPages::writeAll(); }

  // The caller owns the document. The tests declare it before they make the view, so it is
  // released after the view has been deleted at their end.
  std::unique_ptr<HDocument> open(const char* name) {
    return std::unique_ptr<HDocument>(manager.open(HUrl("file", htmlTestPages::pagePath(name).c_str())));
  }
  // A view that owns and re-flows its page.
  HHtmlWindow* show(HDocument& document) {
    // The flags come before setContent, because they decide whether the view owns and re-flows
    // what it is given. No content goes to the constructor, as that one would arrive only with a
    // deferred call.
    HHtmlWindow* window = new HHtmlWindow(&frame, nullptr, 0, 0, kViewWidth, kViewHeight);
    window->viewFlags = HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize;
    window->setContent(document.createLayout());
    // Work put off while the page was set is done here, so the caller can measure and paint at
    // once.
    HDeferredCalls::instance().runAll();
    return window;
  }
  // The cast is unchecked: it holds for a content made by an HTML document's createLayout, not for
  // the hand-made items of the later tests.
  HHtmlPageBox* pageIn(HHtmlWindow& window) { return static_cast<HHtmlPageBox*>(window.content()); }

  TestFrame frame{0, 0, kViewWidth + 20, kViewHeight + 20};
  HDocumentManager manager;
};

// What the view shows, as the user sees it, saved beside the test program.
std::vector<std::uint8_t> picture(HHtmlWindow& window, const char* name) {
  // The picture has the size of the client area, which lets pixelAt take client().cx as the row
  // length. After a resize an older picture no longer fits that sum.
  GridPicture shot(window.client().cx, window.client().cy);
  shot.paint(window, 0, 0);
  shot.save(std::string("html-") + name + ".png");
  return shot.pixels();
}

// The pixel at a point of the visible client area.
std::string pixelAt(const std::vector<std::uint8_t>& rgb, const HHtmlWindow& window, int x, int y) {
  // Three bytes a pixel, rows from the top without padding: in a client area 200 wide the point
  // (5, 2) starts at byte (2 * 200 + 5) * 3 = 1215. The index is not used until the range check
  // has passed. A point outside gives a word that equals no colour.
  const std::size_t i = (static_cast<std::size_t>(y) * window.client().cx + x) * 3;
  if (x < 0 || y < 0 || x >= window.client().cx || y >= window.client().cy) return "outside";
  return std::to_string(rgb[i]) + " " + std::to_string(rgb[i + 1]) + " " + std::to_string(rgb[i + 2]);
}

// Pixels that are not the white of the page within the box.
int inkIn(const std::vector<std::uint8_t>& rgb, const HHtmlWindow& window, const HRect& box) {
  // Parts of the box beyond the right or bottom edge of the client area are cut off by the loop
  // conditions.
  int ink = 0;
  for (int y = box.y; y < box.y + box.cy && y < window.client().cy; ++y)
    for (int x = box.x; x < box.x + box.cx && x < window.client().cx; ++x)
      if (pixelAt(rgb, window, x, y) != "255 255 255") ++ink;
  return ink;
}

// Depth-first search in child order for the first label whose whole text matches, case included.
// Running text is split into words, so in "tiled cell" the search is for "tiled". A null item
// gives null, which covers table cells that hold nothing.
const HLabelItem* findLabel(const HLayoutItem* item, const char* text) {
  if (const auto* label = dynamic_cast<const HLabelItem*>(item))
    return std::string(label->text()) == text ? label : nullptr;
  if (const auto* cell = dynamic_cast<const HHtmlCellBox*>(item)) return findLabel(cell->content(), text);
  if (const auto* group = dynamic_cast<const HBoxGroup*>(item))
    for (int i = 0; i < group->children().count(); ++i)
      if (const HLabelItem* found = findLabel(group->children().at(i), text)) return found;
  // cell(r, c) gives null past the last cell of a row and so ends the inner loop; rows may differ
  // in length.
  if (const auto* table = dynamic_cast<const HHtmlTableLayout*>(item))
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; table->cell(r, c); ++c)
        if (const HLabelItem* found = findLabel(table->cell(r, c)->item, text)) return found;
  return nullptr;
}

// An item is tested before its contents, so with nested tables the outer one is returned. The
// containers opened are the same as in findLabel; a new kind has to be added to both.
template <typename T>
const T* findItem(const HLayoutItem* item) {
  if (const auto* found = dynamic_cast<const T*>(item)) return found;
  if (const auto* cell = dynamic_cast<const HHtmlCellBox*>(item)) return findItem<T>(cell->content());
  if (const auto* group = dynamic_cast<const HBoxGroup*>(item))
    for (int i = 0; i < group->children().count(); ++i)
      if (const T* found = findItem<T>(group->children().at(i))) return found;
  if (const auto* table = dynamic_cast<const HHtmlTableLayout*>(item))
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; table->cell(r, c); ++c)
        if (const T* found = findItem<T>(table->cell(r, c)->item)) return found;
  return nullptr;
}

// Turns page coordinates into client coordinates: with a scroll offset of (0, 100) a box at y =
// 130 lands at 30. The size stays, and the result may lie partly or wholly outside the client
// area.
HRect onScreen(const HHtmlWindow& window, const HRect& box) {
  const HPoint offset = window.scrollOffset();
  return HRect(box.x - offset.x, box.y - offset.y, box.cx, box.cy);
}
}  // namespace

// Fonts are checked in the layout tree first and ink in the picture second, which tells a wrong
// layout from a wrong drawing.
TEST_F(ViewFixture, TextAndFontsAreDrawnInTheirStyles) {
  std::unique_ptr<HDocument> document = open("text");
  ASSERT_NE(document, nullptr);
  HHtmlWindow* window = show(*document);
  const HHtmlPageBox* page = pageIn(*window);
  const HLabelItem* plain = findLabel(page, "Plain");
  const HLabelItem* bold = findLabel(page, "bold");
  const HLabelItem* larger = findLabel(page, "larger");
  const HLabelItem* smaller = findLabel(page, "smaller");
  const HLabelItem* after = findLabel(page, "after");
  ASSERT_TRUE(plain && bold && larger && smaller && after);
  EXPECT_EQ(std::string(plain->font()->spec().faceName()), "Times New Roman");
  EXPECT_EQ(plain->font()->spec().size(), 12);
  EXPECT_FALSE(plain->font()->spec().bold());
  EXPECT_TRUE(bold->font()->spec().bold());
  // Text after the end of bold is not bold.
  EXPECT_FALSE(after->font()->spec().bold());
  EXPECT_EQ(larger->font()->spec().size(), 16);
  EXPECT_EQ(smaller->font()->spec().size(), 10);
  EXPECT_GT(larger->bounds.cy, plain->bounds.cy);

  const std::vector<std::uint8_t> rgb = picture(*window, "text");
  EXPECT_GT(inkIn(rgb, *window, onScreen(*window, plain->bounds)), 10);
  const HLabelItem* red = findLabel(page, "red");
  ASSERT_NE(red, nullptr);
  // Only pure red counts. Smoothed glyph edges come out in mixed shades and are passed over, which
  // the low limit of 5 leaves room for.
  int redInk = 0;
  const HRect box = onScreen(*window, red->bounds);
  for (int y = box.y; y < box.y + box.cy; ++y)
    for (int x = box.x; x < box.x + box.cx; ++x) redInk += pixelAt(rgb, *window, x, y) == "255 0 0";
  EXPECT_GT(redInk, 5);
  delete window;
}

TEST_F(ViewFixture, ListsAndLinksShowBulletsAndUnderlines) {
  std::unique_ptr<HDocument> document = open("lists");
  HHtmlWindow* window = show(*document);
  const HHtmlPageBox* page = pageIn(*window);
  const HHtmlBulletItem* bullet = findItem<HHtmlBulletItem>(page);
  ASSERT_NE(bullet, nullptr);
  ASSERT_GT(page->links().count(), 0);
  const HHtmlLinkItem* link = page->links().at(0);
  ASSERT_GT(link->segments().count(), 0);
  const std::vector<std::uint8_t> rgb = picture(*window, "lists");
  // The disc's centre is in the text colour, the underline in the link
  // colour.
  const HRect disc = onScreen(*window, bullet->bounds);
  EXPECT_EQ(pixelAt(rgb, *window, disc.x + disc.cx / 2, disc.y + disc.cy / 2), "0 0 0");
  // A segment is one underlined stretch in page coordinates: x from first to second, on the pixel
  // row third. From 20 to 60 on row 45 without scrolling, the point tested is (40, 45).
  const HTriple* segment = link->segments().at(0);
  const HPoint offset = window->scrollOffset();
  EXPECT_EQ(pixelAt(rgb, *window, (segment->first + segment->second) / 2 - offset.x, segment->third - offset.y),
            "0 0 127");
  delete window;
}

TEST_F(ViewFixture, NestedTablesDrawFramesAndBackgrounds) {
  std::unique_ptr<HDocument> document = open("tables");
  HHtmlWindow* window = show(*document);
  const HHtmlPageBox* page = pageIn(*window);
  const HHtmlTableLayout* outer = findItem<HHtmlTableLayout>(page);
  ASSERT_NE(outer, nullptr);
  const HLabelItem* inner = findLabel(page, "inner");
  ASSERT_NE(inner, nullptr);
  // The inner table lies within the outer one.
  EXPECT_GT(inner->bounds.x, outer->bounds.x);
  EXPECT_LT(inner->bounds.x + inner->bounds.cx, outer->bounds.x + outer->bounds.cx);
  const std::vector<std::uint8_t> rgb = picture(*window, "tables");
  const HRect table = onScreen(*window, outer->bounds);
  // The outer frame of width 2, black, on the table's edge.
  EXPECT_EQ(pixelAt(rgb, *window, table.x + 1, table.y + table.cy / 2), "0 0 0");
  const HLabelItem* shaded = findLabel(page, "shaded");
  ASSERT_NE(shaded, nullptr);
  // The point tested is 3 pixels right of the word, past its last glyph but still inside the cell,
  // so it shows the background and not the text.
  const HRect cell = onScreen(*window, shaded->bounds);
  EXPECT_EQ(pixelAt(rgb, *window, cell.x + cell.cx + 3, cell.y + cell.cy / 2), "255 255 0");
  delete window;
}

TEST_F(ViewFixture, ImagesArriveScaledFramedAndFloating) {
  std::unique_ptr<HDocument> document = open("images");
  HHtmlWindow* window = show(*document);
  const HHtmlPageBox* page = pageIn(*window);
  // Collects the images that are direct children of a paragraph, in page order. The checks below
  // go by index, so an image added to the page before these would shift them.
  std::vector<const HHtmlImageItem*> images;
  const HBoxGroup* column = page->column();
  for (int i = 0; i < column->children().count(); ++i)
    if (const auto* paragraph = dynamic_cast<const HBoxGroup*>(column->children().at(i)))
      for (int k = 0; k < paragraph->children().count(); ++k)
        if (const auto* image = dynamic_cast<const HHtmlImageItem*>(paragraph->children().at(k)))
          images.push_back(image);
  ASSERT_GE(images.size(), 4u);
  const std::vector<std::uint8_t> rgb = picture(*window, "images");
  // The first: 60 x 40 blue, shown at 120 x 40 inside a border of 4 in the
  // link colour.
  const HHtmlImageItem* framed = images[0];
  ASSERT_NE(framed->image(), nullptr);
  // The image itself reports the shown width of 120 and not the 60 of the file, so the scaling is
  // already done when the view paints.
  EXPECT_EQ(framed->image()->width(), 120);
  const HRect box = onScreen(*window, framed->bounds);
  EXPECT_EQ(pixelAt(rgb, *window, box.x + 1, box.y + box.cy / 2), "0 0 127");
  EXPECT_EQ(pixelAt(rgb, *window, box.x + box.cx / 2, box.y + box.cy / 2), "40 80 220");
  // The right-aligned one ends at the right of the page.
  const HHtmlImageItem* floating = images[2];
  EXPECT_EQ(floating->bounds.x + floating->bounds.cx, page->bounds.cx);
  // A missing picture: the alternative text in a sunken box.
  const HHtmlImageItem* missing = images[3];
  // Without an image there is no colour to expect, so the check only asks for more than 10 pixels
  // that are not white.
  EXPECT_EQ(missing->image(), nullptr);
  EXPECT_GT(inkIn(rgb, *window, onScreen(*window, missing->bounds)), 10);
  delete window;
}

TEST_F(ViewFixture, KeysAndBarsScrollALongPage) {
  std::unique_ptr<HDocument> document = open("long");
  HHtmlWindow* window = show(*document);
  EventLog log;
  // The log is on the stack, so it has to be unlinked before it goes out of scope; that is done
  // just before the view is deleted.
  window->link(&log);
  HScrollBar* vertical = window->verticalScroll();
  ASSERT_NE(vertical, nullptr);
  const int height = window->client().cy;
  // The bar counts pixels from 0 to the content's height less 1. With a content 1000 high and a
  // page of 300 the last position is 999 - 300 + 1 = 700, the same as bottom below.
  EXPECT_EQ(vertical->model().max(), window->content()->bounds.cy - 1);
  EXPECT_EQ(vertical->model().page(), height);

  struct Step {
    int key;
    int expected;
  };
  const int cell = standardCellSize().cy;
  const int bottom = window->content()->bounds.cy - height;
  // Each expected value builds on the position the step before it left. With a view 300 high and a
  // cell of 16 they are 299, 315, back by 299 to 16, the bottom, 0 and 16. A page step is one
  // pixel less than the view, so one row of pixels stays in sight.
  const Step steps[] = {{VK_NEXT, height - 1}, {VK_DOWN, height - 1 + cell},
                        {VK_PRIOR, cell},      {VK_END, bottom},
                        {VK_HOME, 0},          {VK_DOWN, cell}};
  for (const Step& step : steps) {
    // SendMessageA returns after the view has handled the key, so the position can be read at
    // once.
    SendMessageA(window->hwnd(), WM_KEYDOWN, step.key, 0);
    EXPECT_EQ(vertical->position(), step.expected) << step.key;
  }
  HDeferredCalls::instance().runAll();
  // The deferred calls run before the log is read, as a notice may still be waiting there. Each of
  // the six steps moves the bar, so fewer than six changes means that one went untold.
  int changes = 0;
  for (const std::string& event : log.events) changes += event == "change";
  EXPECT_GE(changes, 6);

  // The bar's own buttons scroll too, and tell the listeners.
  log.events.clear();
  SendMessageA(window->hwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
  // The last key left the bar at one cell, so one more line makes two.
  EXPECT_EQ(vertical->position(), 2 * cell);
  HDeferredCalls::instance().runAll();
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), "change"), log.events.end());

  // A rectangle taller than the window shows its top; one below comes up to
  // the bottom edge.
  HRect tall(0, bottom / 2, 10, 2 * height);
  window->scrollIntoView(&tall);
  EXPECT_EQ(vertical->position(), bottom / 2);
  const int contentHeight = window->content()->bounds.cy;
  // The box ends at contentHeight - 30 + 20 = contentHeight - 10. Putting that edge on the view's
  // lower edge leaves the bar 10 pixels short of bottom.
  HRect below(0, contentHeight - 30, 10, 20);
  window->scrollIntoView(&below);
  EXPECT_EQ(vertical->position(), contentHeight - 10 - height);
  // A target far past the end is held at the last position.
  window->scrollTo(HPoint(0, 1000000));
  EXPECT_EQ(vertical->position(), bottom);

  // Hit tests count in the scrolled content.
  window->scrollTo(HPoint(0, htmlTestPages::kLongScroll));
  // This is the first such word of the page and may be scrolled out above the view, so the client
  // point handed to hitTest can be negative. The view has to add its offset back to find the
  // label.
  const HLabelItem* label = findLabel(window->content(), "Paragraph");
  ASSERT_NE(label, nullptr);
  const HPoint offset = window->scrollOffset();
  EXPECT_EQ(window->hitTest(HPoint(label->bounds.x + 1 - offset.x, label->bounds.y + 1 - offset.y), 1), label);
  picture(*window, "long");
  window->unlink(&log);
  delete window;
}

TEST_F(ViewFixture, RussianTextShowsInACyrillicFont) {
  std::unique_ptr<HDocument> document = open("russian");
  HHtmlWindow* window = show(*document);
  // The literal is compared byte for byte with a label text in code page 1251, so the compiler has
  // to use that code page for narrow strings here.
  const HLabelItem* word = findLabel(window->content(), "Привет");
  ASSERT_NE(word, nullptr);
  LOGFONTA font = {};
  // Reads the character set back from the GDI font itself, since that is what decides how
  // single-byte text is turned into glyphs.
  GetObjectA(word->font()->handle(), sizeof font, &font);
  EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
  wchar_t wide[16] = {};
  // A length of -1 converts the terminating zero too; six letters and the zero fit the 16 places.
  // The escapes in the check below do not depend on how this source is encoded.
  MultiByteToWideChar(1251, 0, word->text(), -1, wide, 16);
  EXPECT_EQ(std::wstring(wide), L"\u041f\u0440\u0438\u0432\u0435\u0442");
  const std::vector<std::uint8_t> rgb = picture(*window, "russian");
  EXPECT_GT(inkIn(rgb, *window, onScreen(*window, word->bounds)), 20);
  delete window;
}

TEST_F(ViewFixture, ABackgroundPictureHidesTheBackgroundColour) {
  // Declared first and so destroyed last, after the document that was opened from it.
  TempFolder temp;
  // The tile has a single colour, so it does not matter which of its pixels falls on the point
  // tested.
  writeBmp(temp.file("tile.bmp"), 8, 8, 20, 160, 60);
  writePage(temp.file("page.html"),
            "<body><table cellspacing=4><tr><td background=tile.bmp bgcolor=red>tiled cell"
            "<td background=missing.bmp bgcolor=red>no picture<td bgcolor=red>coloured</table>");
  std::unique_ptr<HDocument> document(manager.open(HUrl("file", temp.file("page.html").c_str())));
  ASSERT_NE(document, nullptr);
  HHtmlWindow* window = show(*document);
  const std::vector<std::uint8_t> rgb = picture(*window, "backgrounds");
  // Reads the last pixel row of the word's box, 2 pixels in. The words tiled, no and coloured have
  // no letter that reaches below the base line, so the row shows the cell's background. A word
  // such as "page" could put ink there.
  const auto below = [&](const char* text) {
    const HLabelItem* label = findLabel(window->content(), text);
    const HRect box = onScreen(*window, label->bounds);
    return pixelAt(rgb, *window, box.x + 2, box.y + box.cy - 1);
  };
  EXPECT_EQ(below("tiled"), "20 160 60");
  // Until its picture arrives a cell with a background picture shows no
  // background at all.
  EXPECT_EQ(below("no"), "255 255 255");
  EXPECT_EQ(below("coloured"), "255 0 0");
  delete window;
}

// A page of a fixed size that notes the widths it is laid out at.
class MeasuredItem : public HLayoutItem {
 public:
  // The list has to outlive the item. It gets one entry per layout call, so its size is the number
  // of layouts and its last entry the width now in force.
  MeasuredItem(int width, int height, std::vector<int>* widths) : width_(width), height_(height), widths_(widths) {}
  void layout(HPaintContext& context) override {
    widths_->push_back(context.area.cx);
    setPosition(context.area.x, context.area.y);
    resize(width_, height_);
  }

 private:
  int width_;
  int height_;
  std::vector<int>* widths_;
};

TEST(HHtmlWindow, BarsAreDecidedWithoutALayoutPerBar) {
  struct Case {
    int width;
    int height;
    int layouts;
  };
  // A page that fits (laid out first as if it needed the vertical bar),
  // one taller than the view (a vertical bar), one wider and taller (both
  // bars; the horizontal one takes only height, which the flow ignores).
  const Case cases[] = {{50, 50, 2}, {100, 600, 1}, {400, 600, 1}, {400, 50, 2}};
  // The fourth page is wide but low: it is laid out at the width a vertical bar would leave, then
  // again at the full width, as a height of 50 needs no such bar. Its width of 400 brings the
  // horizontal bar without a further layout.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TestFrame frame(0, 0, 300, 200);
    std::vector<int> widths;
    HHtmlWindow* window = new HHtmlWindow(&frame, nullptr, 0, 0, 200, 100);
    window->viewFlags = HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize;
    // Read while the view is empty and shows no bars, so this is the size from which the bars
    // later take their share.
    const HSize full(window->client().cx, window->client().cy);
    window->setContent(new MeasuredItem(c.width, c.height, &widths));
    EXPECT_EQ(static_cast<int>(widths.size()), c.layouts);
    ASSERT_FALSE(widths.empty());
    // The page was last laid out at the width it is shown at, and the bars
    // page by what is visible.
    EXPECT_EQ(widths.back(), window->client().cx);
    // These are two comparisons split at the comma: the client area has become narrower exactly
    // when the page is taller than the full height. The next line checks the same for the
    // horizontal bar.
    EXPECT_EQ(window->client().cx<full.cx, c.height> full.cy);
    EXPECT_EQ(window->client().cy<full.cy, c.width> full.cx);
    if (c.height > full.cy) {
      EXPECT_EQ(window->verticalScroll()->model().page(), window->client().cy);
    }
    if (c.width > full.cx) {
      EXPECT_EQ(window->horizontalScroll()->model().page(), window->client().cx);
    }
    delete window;
  }
}

// One count runs through the whole test, so each expected number builds on the one before: 1 for
// the first content that was dropped, 2 for the one still waiting when its window went, 3 for the
// one replaced, 4 for the one deleted with its view.
TEST(HHtmlWindow, FirstContentArrivesOnceTheWindowIsMadeAndOnlyIfItStillIs) {
  TestFrame frame(0, 0, 300, 200);
  int deletions = 0;
  HHtmlWindow* window = new HHtmlWindow(&frame, new CountedItem(&deletions), 0, 0, 200, 100);
  // The flag can be set after construction, because the content passed in is not taken until the
  // deferred calls run.
  window->viewFlags = HHtmlWindow::kOwnsContent;
  EXPECT_EQ(window->content(), nullptr);
  HDeferredCalls::instance().runAll();
  ASSERT_NE(window->content(), nullptr);
  EXPECT_EQ(window->content()->bounds.cx, 50);

  // A content set before the first one arrives wins; the first is dropped.
  HHtmlWindow* second = new HHtmlWindow(&frame, new CountedItem(&deletions), 0, 0, 200, 100);
  second->viewFlags = HHtmlWindow::kOwnsContent;
  CountedItem* later = new CountedItem(&deletions);
  second->setContent(later);
  // setContent deletes the waiting content at once. The deferred call that follows must then leave
  // the newer content alone.
  EXPECT_EQ(deletions, 1);
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(second->content(), later);

  // A window deleted before its first content arrives is not touched.
  HHtmlWindow* gone = new HHtmlWindow(&frame, new CountedItem(&deletions), 0, 0, 200, 100);
  gone->viewFlags = HHtmlWindow::kOwnsContent;
  delete gone;
  EXPECT_EQ(deletions, 2);
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(deletions, 2);

  // Replacing the content of a window that owns it deletes the old one;
  // without ownership the old one stays its owner's.
  window->setContent(nullptr);
  EXPECT_EQ(deletions, 3);
  CountedItem kept(&deletions);
  // The flags are cleared before kept goes in: it lives on the stack, and a view that owned it
  // would delete it. Its own destructor adds a fifth deletion after the last check, while the
  // counter, declared earlier, still exists.
  window->viewFlags = 0;
  window->setContent(&kept);
  window->setContent(nullptr);
  EXPECT_EQ(deletions, 3);
  delete window;
  delete second;
  // The first window is empty by now, so only the content of the second is added.
  EXPECT_EQ(deletions, 4);
}

TEST(HHtmlWindow, ReflowsParagraphsWhenWidened) {
  TestFrame frame(0, 0, 700, 300);
  HDocumentManager manager;
  std::unique_ptr<HHtmlDocument> document =
      documentOf("<body>one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen");
  HHtmlWindow* window = new HHtmlWindow(&frame, nullptr, 0, 0, 150, 200);
  window->viewFlags = HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize;
  window->setContent(document->createLayout());
  const HLabelItem* last = findLabel(window->content(), "fifteen");
  ASSERT_NE(last, nullptr);
  const int narrowY = last->bounds.y;
  EXPECT_GT(narrowY, 0);
  // MoveWindow resizes before it returns, and kRelayoutOnSize makes the view lay out the same tree
  // again, so last stays valid and only its place changes. At 680 wide the words need fewer lines
  // and the last one moves up.
  MoveWindow(window->hwnd(), 0, 0, 680, 200, TRUE);
  EXPECT_LT(last->bounds.y, narrowY);
  // The content is no wider than the window: nothing to scroll across.
  EXPECT_LE(window->content()->bounds.cx, window->client().cx);
  delete window;
}

// Values travel as pointers to an HDocument pointer. Copying a value copies that pointer and not
// the document, so the unique_ptr here stays the owner throughout.
TEST(HHtmlView, DocumentValuesShowTheirLayout) {
  TestFrame frame(0, 0, 300, 200);
  HHtmlDocumentType type;
  HValueHolderBase* editor = type.createEditor(&frame, 5, 5, 5, 5);
  auto* view = static_cast<HHtmlView*>(editor);
  ASSERT_NE(view->window(), nullptr);
  EXPECT_EQ(view->owner(), view->window());
  EXPECT_EQ(view->window()->viewFlags, HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize);
  std::unique_ptr<HHtmlDocument> document = documentOf("<title>Named</title><body>shown");
  HDocument* value = document.get();
  view->setValue(&value);
  ASSERT_NE(view->window()->content(), nullptr);
  EXPECT_NE(findLabel(view->window()->content(), "shown"), nullptr);
  // The copy is handed out untyped and has to go back to the view's freeValueCopy.
  void* copy = view->getValueCopy();
  EXPECT_EQ(*static_cast<HDocument**>(copy), value);
  view->freeValueCopy(copy);
  // Null is a legal value: it empties the view, and further down it gives a cell with empty text
  // and no layout item.
  HDocument* none = nullptr;
  view->setValue(&none);
  EXPECT_EQ(view->window()->content(), nullptr);

  std::unique_ptr<HGridCell> cell(type.createCell(&value));
  EXPECT_EQ(taken(cell->text()), "Named");
  std::unique_ptr<HGridCell> empty(type.createCell(&none));
  EXPECT_EQ(taken(empty->text()), "");
  std::unique_ptr<HLayoutItem> item(type.createLayoutItem(&value, nullptr));
  EXPECT_NE(item, nullptr);
  EXPECT_EQ(type.createLayoutItem(&none, nullptr), nullptr);
  HDocument* target = nullptr;
  type.copyValue(&target, &value);
  EXPECT_EQ(target, value);
  delete view;
  // Calls still waiting run here, while the frame exists; they have to cope with the view being
  // gone.
  HDeferredCalls::instance().runAll();
}

// Uses a full main frame with its menu in place of the small test frame. pumpFor lets waiting
// messages be handled between the steps, so the windows have settled before anything is read from
// them.
TEST(HHtmlDocumentWindow, ShowsAPageInAnMdiDocumentWindow) {
  using framesTest::FrameApplication;
  using framesTest::ProgramKeyArea;
  using framesTest::pumpFor;
  settleThread();
  ProgramKeyArea area;
  FrameApplication application;
  HMdiFrame* frame = new HMdiFrame;
  frame->installMenu();
  pumpFor(50);
  htmlTestPages::writeAll();
  HDocumentManager manager;
  HDocument* document = manager.open(HUrl("file", htmlTestPages::pagePath("tables").c_str()));
  ASSERT_NE(document, nullptr);
  HHtmlDocumentWindow* holder = new HHtmlDocumentWindow(document, nullptr, 1);
  pumpFor(200);
  EXPECT_EQ(framesTest::windowText(holder->window()->hwnd()), "Nested tables");
  HHtmlWindow* view = holder->htmlWindow();
  ASSERT_NE(view->content(), nullptr);
  EXPECT_EQ(view->viewFlags, HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize);
  // The view fills the document window and lays its page out at that width.
  EXPECT_EQ(view->width(), holder->window()->client().cx);
  // A table of 100 percent adds its outer gaps and border to that width.
  EXPECT_NEAR(view->content()->bounds.cx, view->client().cx, 16);
  picture(*view, "mdi");
  // Only the frame is deleted here, while application and area still exist. The holder, the view
  // and the document are not used after this point.
  delete frame;
  pumpFor(500);
  settleThread();
}
