/*
 * Checks how HTML text becomes a tree of layout items and where those items end up on the page.
 * Some tests print the tree as a short string and compare that; others lay the page out with a
 * measurer that makes every character 6 wide and 10 high, so positions can be worked out by hand.
 * Tests with pictures write a page and bitmaps to a temporary folder and open them through the
 * document manager. The last ones cover late picture notices and the limits on table spans.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/web/layout/htmlLayoutKit.h"
#include "web/document/HDocumentManager.h"
#include "web/html/layout/HHtmlBackgroundItem.h"
#include "web/html/layout/HHtmlColorItem.h"
#include "web/html/layout/HHtmlLayoutBuilder.h"
#include "web/html/layout/HHtmlLinkItem.h"
#include "web/net/HUrl.h"
#include "window/core/HImage.h"

namespace {
// An unset colour still has channel values, so the flag is looked at first; otherwise it could
// pass for a real colour.
std::string colorText(const HColor& c) {
  if (c.flag == HColor::kNoColor) return "none";
  return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

// The document stays alive in its own variable until the string has been built from the page.
std::string pageStructure(const std::string& html) {
  std::unique_ptr<HHtmlDocument> document = documentOf(html);
  return structure(pageOf(*document).get());
}

// Looks only at the direct children of the page's column, so a table nested in a cell is not
// found. The result belongs to the page and is valid only as long as the page is.
const HHtmlTableLayout* firstTable(const HHtmlPageBox& page) {
  const HBoxGroup* column = page.column();
  for (int i = 0; i < column->children().count(); ++i)
    if (const auto* table = dynamic_cast<const HHtmlTableLayout*>(column->children().at(i))) return table;
  return nullptr;
}

// Searches depth first and returns the first label whose whole text matches, in document order. A
// label is a leaf, so a different text ends that branch at once. A null item is allowed: each cast
// then gives null and the search falls through to the end.
const HLabelItem* labelIn(const HLayoutItem* item, const char* text) {
  if (const auto* label = dynamic_cast<const HLabelItem*>(item))
    return std::string(label->text()) == text ? label : nullptr;
  if (const auto* cell = dynamic_cast<const HHtmlCellBox*>(item)) return labelIn(cell->content(), text);
  if (const auto* group = dynamic_cast<const HBoxGroup*>(item)) {
    for (int i = 0; i < group->children().count(); ++i)
      if (const HLabelItem* found = labelIn(group->children().at(i), text)) return found;
  }
  // A null from cell() marks the end of a row, so no column count is needed. A place covered by a
  // span may have no item, which the recursive call copes with.
  if (const auto* table = dynamic_cast<const HHtmlTableLayout*>(item)) {
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; table->cell(r, c); ++c)
        if (const HLabelItem* found = labelIn(table->cell(r, c)->item, text)) return found;
  }
  return nullptr;
}

// A missing item gives a text of its own, so a failed search shows up as a mismatch in the test
// instead of a crash.
std::string at(const HLayoutItem* item) {
  if (!item) return "(none)";
  return std::to_string(item->bounds.x) + "," + std::to_string(item->bounds.y) + " " + std::to_string(item->bounds.cx) +
         "x" + std::to_string(item->bounds.cy);
}

// Counts its calls in an integer owned by the test, which must outlive the object and its copies.
class CountingCall : public HCallback {
 public:
  explicit CountingCall(int* count) : count_(count) {}
  int invoke() override { return ++*count_; }
  // The copy shares the same counter, so calls made through either one are counted together.
  HCallback* clone() const override { return new CountingCall(count_); }

 private:
  int* count_;
};
}  // namespace

TEST(HHtmlLayoutBuilder, TextAndTagsMakeParagraphsRowsAndItems) {
  struct Case {
    const char* html;
    const char* expected;
  };
  // In the expected strings braces hold the children and | stands between them. In a table /
  // starts the next row and - marks a place covered by a span from above. The asterisk is a list
  // bullet. So T{a|b/-|c} has two rows, with a reaching down into the second.
  const Case cases[] = {
      // Every word and every blank run is a label; a run of blanks is one blank.
      {"<body>two  words", "C{P{two| |words}}"},
      // The blank after a tag that flushed the text is dropped.
      {"<body>a <b>b</b> c", "C{P{a|R{ |b|c}}}"},
      {"<body>  lead", "C{P{lead}}"},
      {"<body>a<br>b<p>c</p>d<div>e", "C{P{a}|P{b}|P{c}|P{d}|P{e}}"},
      {"<body>x<hr>y", "C{P{x}|hr|P{y}}"},
      {"<body><ul><li>one<li>two</ul>", "C{P{*|one}|P{*|two}}"},
      {"<body>a&nbsp;b", "C{P{a| |b}}"},
      {"<body>see <img alt=pic> here", "C{P{see| |img|here}}"},
      // Tags it does not know add nothing but their text.
      {"<body><h1>big</h1><em>x</em>", "C{P{bigx}}"},
      {"<body><table><tr><td>a<td>b<tr><td>c</table>after", "C{T{C{P{a}}|C{P{b}}/C{P{c}}}|P{after}}"},
      // A cell before any row starts the first row; rows outside tables are
      // ignored.
      {"<body><tr>x<table><td>a</table>", "C{P{x}|T{C{P{a}}}}"},
      // The cell of a ROWSPAN keeps the next row's first cell out of its
      // column.
      {"<body><table><tr><td rowspan=2>a<td>b<tr><td>c</table>", "C{T{C{P{a}}|C{P{b}}/-|C{P{c}}}}"},
      {"<body><table><tr><td nowrap>a b</table>", "C{T{C{R{a| |b}}}}"},
      // Stray cell and table ends do no harm.
      {"<body></td></tr></table>x", "C{P{x}}"},
      {"<body><table><tr><td>open", "C{T{C{P{open}}}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(pageStructure(c.html), c.expected) << c.html;
}

TEST(HHtmlLayoutBuilder, ParsesColoursAndAlignments) {
  struct ColorCase {
    const char* text;
    const char* expected;
  };
  // Names ignore case. Digits after # are read as one hexadecimal number, not doubled as in short
  // CSS colours: #abc is 0x000abc, which gives 0, 10 and 188. A bare # is therefore black, while
  // an unknown or empty name gives no colour.
  const ColorCase colors[] = {{"navy", "0 0 128"},   {"NaVy", "0 0 128"}, {"#000080", "0 0 128"},
                              {"#abc", "0 10 188"},  {"#", "0 0 0"},      {"silver", "192 192 192"},
                              {"aqua", "0 255 255"}, {"bogus", "none"},   {"", "none"}};
  for (const ColorCase& c : colors) EXPECT_EQ(colorText(HHtmlLayoutBuilder::parseColor(c.text)), c.expected) << c.text;

  struct AlignCase {
    const char* text;
    std::uint32_t bits;
    bool vertical;
    std::uint32_t expected;
  };
  // The low four bits hold the horizontal choice and the next four the vertical one, with 1, 2 and
  // 3 for left or top, middle, and right or bottom. Only the chosen group is replaced: left turns
  // 0x123 into 0x121 and center turns 0x31 into 0x21. A word that does not fit the direction
  // leaves the bits as they were.
  const AlignCase aligns[] = {{"left", 0x123, false, 0x121},  {"Right", 0x100, false, 0x103}, {"middle", 0, false, 0x2},
                              {"CENTER", 0x31, true, 0x21},   {"top", 0x2, true, 0x12},       {"bottom", 0, true, 0x30},
                              {"justify", 0x13, false, 0x13}, {"left", 0x20, true, 0x20}};
  for (const AlignCase& c : aligns)
    EXPECT_EQ(HHtmlLayoutBuilder::parseAlignment(c.text, c.bits, c.vertical), c.expected) << c.text;
}

TEST(HHtmlLayoutBuilder, StylesGiveColoursAlignmentAndBackgrounds) {
  std::unique_ptr<HHtmlDocument> document = documentOf(
      "<body bgcolor=#102030>plain<font color=red>red</font>black"
      "<table bgcolor=white><tr bgcolor=navy><td align=middle valign=center>c<td>d<td bgcolor=lime background=x.bmp>e"
      "</table>");
  std::unique_ptr<HHtmlPageBox> page = pageOf(*document);
  const HHtmlTableLayout* table = firstTable(*page);
  // The lines below use the table without further tests, so the test has to stop here if there is
  // none.
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(colorText(labelIn(page.get(), "plain")->textColor()), "0 0 0");
  EXPECT_EQ(colorText(labelIn(page.get(), "red")->textColor()), "255 0 0");
  // The text after the closing font tag must be back in the colour that held before it.
  EXPECT_EQ(colorText(labelIn(page.get(), "black")->textColor()), "0 0 0");
  ASSERT_NE(dynamic_cast<HHtmlColorItem*>(page->colorItem()), nullptr);
  EXPECT_EQ(colorText(static_cast<HHtmlColorItem*>(page->colorItem())->color()), "16 32 48");

  const auto* centred = static_cast<const HHtmlCellBox*>(table->cell(0, 0)->item);
  const auto* plain = static_cast<const HHtmlCellBox*>(table->cell(0, 1)->item);
  const auto* painted = static_cast<const HHtmlCellBox*>(table->cell(0, 2)->item);
  // The words may be swapped: align=middle means centred, and valign=center means vertically
  // middle.
  EXPECT_EQ(centred->flags, HLayoutItem::kAlignCentre | HLayoutItem::kAlignMiddle);
  // Without VALIGN in the cell, row and table a cell is vertically middle.
  EXPECT_EQ(plain->flags, HLayoutItem::kAlignMiddle);
  // The row's colour wins over the table's; the cell's own over the row's.
  EXPECT_EQ(colorText(static_cast<HHtmlColorItem*>(plain->colorItem())->color()), "0 0 128");
  // The three backgrounds nest, with white on the table, navy on the row and lime on this cell;
  // the innermost one given is used.
  EXPECT_EQ(colorText(static_cast<HHtmlColorItem*>(painted->colorItem())->color()), "0 255 0");
  EXPECT_NE(dynamic_cast<HHtmlBackgroundItem*>(painted->backgroundItem()), nullptr);
  EXPECT_EQ(plain->backgroundItem(), nullptr);
}

TEST(HHtmlLayoutBuilder, LaysSmallPagesOutInExpectedBoxes) {
  struct Case {
    const char* html;
    int width;
    const char* label;
    const char* expected;
  };
  // With characters of 6x10, cd starts after three characters at 18. The three words of the second
  // case need 48 and have 40, so ef moves to the next line at y 10. Centred text starts at (100 -
  // 12) / 2 = 44. With the border the first cell starts at 3, and 3 + 12 + 5 puts the second at
  // 20. The cell beside three lines moves down (30 - 10) / 2 = 10. Natural widths of 12 and 24
  // share 300 as 100 and 200.
  const Case cases[] = {
      {"<body>ab cd", 300, "cd", "18,0 12x10"},
      // Lines break between labels at the width.
      {"<body>ab cd ef", 40, "ef", "0,10 12x10"},
      {"<body><center>hi</center>", 100, "hi", "44,0 12x10"},
      // Border 1 and spacing 2: gaps of 5, half of which lie before the first
      // cell, inside the frame.
      {"<body><table border=1 cellspacing=2><tr><td>ab<td>cde</table>", 300, "cde", "20,3 18x10"},
      // A cell is middle-aligned in a row made taller by its neighbour.
      {"<body><table><tr><td>a<br>b<br>c<td>m</table>", 300, "m", "6,10 6x10"},
      // A table of 100 percent shares the width by the natural widths.
      {"<body><table width=100%><tr><td>aa<td>bbbb</table>", 300, "bbbb", "100,0 24x10"},
      {"<body>x<table align=right><tr><td>r</table>", 200, "r", "194,10 6x10"},
  };
  for (const Case& c : cases) {
    // Declared before the page, so it is destroyed after it.
    std::unique_ptr<HHtmlDocument> document = documentOf(c.html);
    std::unique_ptr<HHtmlPageBox> page = pageOf(*document);
    FixedMeasurer measurer(6, 10);
    // Bounds mean nothing until the page has been laid out, so this must come before the label is
    // looked at.
    layOutPage(*page, c.width, measurer);
    EXPECT_EQ(at(labelIn(page.get(), c.label)), c.expected) << c.html;
  }
}

TEST(HHtmlLayoutBuilder, LinksUnderlineEachLineTheirLabelsTake) {
  std::unique_ptr<HHtmlDocument> document = documentOf("<body>x <a href=one href=two>aa bb</a> y<a>no link</a>");
  std::unique_ptr<HHtmlPageBox> page = pageOf(*document);
  // Only an anchor with HREF makes a link, so the second one counts as plain text; giving HREF
  // twice still makes one link.
  ASSERT_EQ(page->links().count(), 1);
  const HHtmlLinkItem* link = page->links().at(0);
  // The blank before the link's first word arrives inside the link.
  EXPECT_EQ(link->labels().count(), 4);
  FixedMeasurer measurer(6, 10);
  layOutPage(*page, 1000, measurer);
  ASSERT_EQ(link->segments().count(), 1);
  // The x before the link takes 6 pixels and the link's six characters 36, so the underline runs
  // from 6 to 42 at the foot of the 10-pixel line.
  EXPECT_EQ(link->segments().at(0)->first, 6);
  EXPECT_EQ(link->segments().at(0)->second, 42);
  EXPECT_EQ(link->segments().at(0)->third, 10);
  // Wrapped over two lines: two segments.
  layOutPage(*page, 24, measurer);
  // Only four characters fit in 24 pixels, so bb wraps. The segments are made anew by each layout;
  // added to the old one, they would be 3.
  EXPECT_EQ(link->segments().count(), 2);
  // On the first line aa covers x 12 to 24, so a point at 14 hits it.
  EXPECT_EQ(page->hitTest(HPoint(14, 4), 1), labelIn(page.get(), "aa"));
}

TEST(HHtmlLayoutBuilder, ImagesComeFromTheDocumentScaledToTheirSize) {
  TempFolder temp;
  writeBmp(temp.file("pic.bmp"), 100, 50, 200, 10, 10);
  // The page and its picture must be on disk before the document is opened.
  writePage(temp.file("page.html"),
            "<body><img src=pic.bmp width=200 border=4><img src=pic.bmp width=100000 height=100000>"
            "<img src=missing.bmp><img><img alt=hello>");
  // The manager is declared first and so outlives the document it opened, and the document
  // outlives the page.
  HDocumentManager manager;
  std::unique_ptr<HDocument> document(manager.open(HUrl("file", temp.file("page.html").c_str())));
  ASSERT_NE(document, nullptr);
  std::unique_ptr<HHtmlPageBox> page(static_cast<HHtmlPageBox*>(document->createLayout()));
  EXPECT_EQ(static_cast<HHtmlDocument*>(document.get())->flags() & HHtmlDocument::kLinkedRequested,
            HHtmlDocument::kLinkedRequested);
  const HBoxGroup* paragraph = static_cast<const HBoxGroup*>(page->column()->children().at(0));
  // The images are told apart by position alone below, so the paragraph must hold exactly these
  // five.
  ASSERT_EQ(paragraph->children().count(), 5);
  const auto* scaled = static_cast<HHtmlImageItem*>(paragraph->children().at(0));
  const auto* huge = static_cast<HHtmlImageItem*>(paragraph->children().at(1));
  const auto* missing = static_cast<HHtmlImageItem*>(paragraph->children().at(2));
  const auto* bare = static_cast<HHtmlImageItem*>(paragraph->children().at(3));
  const auto* named = static_cast<HHtmlImageItem*>(paragraph->children().at(4));
  // The height keeps the picture's own.
  ASSERT_NE(scaled->image(), nullptr);
  // Giving only a width does not scale in proportion: the 100x50 picture becomes 200x50.
  EXPECT_EQ(scaled->image()->width(), 200);
  EXPECT_EQ(scaled->image()->height(), 50);
  // A page asking for 10^10 pixels gets a copy within the picture budget.
  ASSERT_NE(huge->image(), nullptr);
  // Multiplied in 64 bits, because the product of two large sides could overflow an int and slip
  // under the limit.
  EXPECT_LE(std::int64_t{huge->image()->width()} * huge->image()->height(), HImage::kMaxPixels);
  // The request was square, and the reduced copy must keep that shape.
  EXPECT_EQ(huge->image()->width(), huge->image()->height());
  EXPECT_EQ(missing->image(), nullptr);
  // An image with neither a picture nor ALT still shows a one-letter text, so it takes up some
  // room.
  EXPECT_EQ(std::string(bare->alternativeText().text()), "X");
  EXPECT_EQ(std::string(named->alternativeText().text()), "hello");

  FixedMeasurer measurer(6, 10);
  layOutPage(*page, 100000, measurer);
  // The border adds once to each side's total.
  EXPECT_EQ(scaled->bounds.cx, 204);
  EXPECT_EQ(scaled->bounds.cy, 54);
  // This image gives no border, so the 4 is the default one, added to a text of one character.
  EXPECT_EQ(bare->bounds.cx, 6 + 4);
  EXPECT_EQ(named->bounds.cy, 10 + 4);
}

TEST(HHtmlLayoutBuilder, RightAlignedImageFloatsAtTheRight) {
  std::unique_ptr<HHtmlDocument> document = documentOf("<body>a <img align=right alt=pic> b");
  std::unique_ptr<HHtmlPageBox> page = pageOf(*document);
  FixedMeasurer measurer(6, 10);
  layOutPage(*page, 200, measurer);
  const HBoxGroup* paragraph = static_cast<const HBoxGroup*>(page->column()->children().at(0));
  // The paragraph holds a, a blank, the image and b, so the image is the third child.
  const HLayoutItem* image = paragraph->children().at(2);
  EXPECT_EQ(image->bounds.x + image->bounds.cx, 200);
  // The floating image takes no room in the line: b follows right after a and its blank, at 12.
  EXPECT_EQ(at(labelIn(page.get(), "b")), "12,0 6x10");
}

// A page reports at most one arrival between two layouts, since one new layout takes in all
// pictures that came meanwhile. Before the first layout nothing is reported, as that layout is
// still to come.
TEST(HHtmlLayoutBuilder, PageAsksForANewLayoutOnceAfterImagesArrive) {
  int calls = 0;
  HHtmlPageBox page(new CountingCall(&calls));
  page.imageArrived();
  EXPECT_EQ(calls, 0);  // not laid out yet
  FixedMeasurer measurer(6, 10);
  layOutPage(page, 100, measurer);
  page.imageArrived();
  page.imageArrived();
  EXPECT_EQ(calls, 1);
  // A new layout arms the page again, so the next arrival is reported.
  layOutPage(page, 100, measurer);
  page.imageArrived();
  EXPECT_EQ(calls, 2);
}

TEST(HHtmlLayoutBuilder, ImageArrivingAfterThePageWentTouchesNothing) {
  TempFolder temp;
  writeBmp(temp.file("pic.bmp"), 4, 4, 0, 0, 255);
  writePage(temp.file("page.html"), "<body><img src=pic.bmp>");
  HDocumentManager manager;
  std::unique_ptr<HDocument> document(manager.open(HUrl("file", temp.file("page.html").c_str())));
  int calls = 0;
  // The picture arrives at once and queues a notice for the page; the page
  // goes before the notice runs.
  HLayoutItem* page = static_cast<HHtmlDocument*>(document.get())->createLayoutWithCall(new CountingCall(&calls));
  FixedMeasurer measurer(6, 10);
  // Without a layout the page would report nothing anyway, and a count of zero would then prove
  // nothing about the deletion.
  layOutPage(*page, 100, measurer);
  delete page;
  // Runs the notice that is still queued for the deleted page; it must neither reach the page nor
  // make the call.
  HDeferredCalls::instance().runAll();
  EXPECT_EQ(calls, 0);
}

TEST(HHtmlLayoutBuilder, PageSpansAndColumnsAreBounded) {
  // The spans ask for far more than the limits, and the extra cells then run past the last column
  // the table accepts.
  std::string html = "<body><table><tr><td rowspan=99999>tall<td colspan=100000>wide";
  for (int i = 0; i < 3; ++i) html += "<td colspan=1000>x";
  html += "<td>beyond</table>";
  std::unique_ptr<HHtmlDocument> document = documentOf(html);
  std::unique_ptr<HHtmlPageBox> page = pageOf(*document);
  const HHtmlTableLayout* table = firstTable(*page);
  ASSERT_NE(table, nullptr);
  // Read before any layout, so the limits already hold when the builder has finished and no huge
  // span can size the table's storage.
  EXPECT_EQ(table->cell(0, 0)->rowspan, HHtmlTableLayout::kMaxRowSpan);
  EXPECT_EQ(table->cell(0, 1)->colspan, HHtmlTableLayout::kMaxColSpan);
  // Cells past the last column the table takes are not made; their text
  // still shows.
  EXPECT_EQ(table->cell(0, 2), nullptr);
  EXPECT_NE(labelIn(page.get(), "x"), nullptr);
  EXPECT_NE(labelIn(page.get(), "beyond"), nullptr);
  FixedMeasurer measurer(6, 10);
  layOutPage(*page, 800, measurer);
  // Checked after the layout, so that working out the spans must not add columns past the limit
  // either.
  EXPECT_LE(table->columnCount(), HHtmlTableLayout::kMaxColumns);
}
