/*
 * Checks the tree of tables, rows and cells that a page is divided into, and the documents cut out
 * of it. A page is parsed into a document, partTree() gives the root part, and parts are then
 * reached through tables(), rows() and cells() or by an address such as "t2[2,3];t1". The first
 * tests cover names, addresses, column placement and character ranges. The later ones extract
 * parts as new documents and read back their source, text, title and images. The caller owns the
 * part tree and every extracted document.
 */
#include "web/html/HDocumentPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "htmlPages.h"
#include "tests/support/TempFolder.h"
#include "tests/web/document/documentTestKit.h"
#include "web/document/HDocumentManager.h"
#include "web/document/HPropertyNode.h"
#include "web/html/HCellPart.h"
#include "web/html/HHtmlDocument.h"
#include "web/html/HRowPart.h"
#include "web/html/HTablePart.h"

namespace {
// name() hands over an array made with new[], or null, so it is copied and released here.
std::string nameOf(const HTreeNode* node) {
  char* name = node->name();
  std::string out = name ? name : "";
  delete[] name;
  return out;
}

// Rows are not HWholeDocumentPart and give "" here; the root gives "" too, because its own address
// is empty.
std::string addressOf(HDocumentPartBase* part) {
  HString out;
  if (auto* whole = dynamic_cast<HWholeDocumentPart*>(part)) whole->address(out);
  return out.text() ? out.text() : "";
}

// Holds a parsed page with its part tree. Members are destroyed in reverse order, so the tree goes
// before the document it was made from.
struct Tree {
  std::unique_ptr<HHtmlDocument> document;
  std::unique_ptr<HDocumentPart> root;
  explicit Tree(const std::string& page) : document(new HHtmlDocument(pageSource("file://p.html", page), nullptr)) {
    root.reset(static_cast<HDocumentPart*>(document->partTree()));
  }
  // Null both when nothing is found and when the address names something other than a cell, such
  // as a table.
  HCellPart* cell(const char* address) { return dynamic_cast<HCellPart*>(root->findByAddress(address)); }
};

// The columns of each row of the first table: "0 1 | 1 2".
std::string columns(HDocumentPart* root) {
  // Each column is written with a space before it, so the result begins with a space: columns 0
  // and 1 above 1 and 2 give " 0 1 | 1 2". The page must have a table, since at(0) throws
  // otherwise.
  std::string out;
  HTablePart* table = root->tables().at(0);
  for (HRowPart* row : table->rows()) {
    if (!out.empty()) out += " |";
    for (HCellPart* cell : row->cells()) out += " " + std::to_string(cell->column());
  }
  return out;
}
}  // namespace

// Table, row and cell numbers in an address start at 1, and a semicolon steps into the cell before
// it. "t2[2,3];t1" is thus the first table inside the third cell of the second row of the second
// table. Table numbers start again at 1 inside each cell.
TEST(HDocumentPart, TablesRowsAndCellsAreNamedAndAddressed) {
  Tree tree(
      "<html><body><table><tr><td>a</td></tr></table>"
      "<table><tr><td>b</td><td>c</td></tr><tr><td>d</td><td>e</td><td><table><tr><td>inner</td></tr></table></td></"
      "tr></table>"
      "</body></html>");
  HDocumentPart* root = tree.root.get();
  EXPECT_EQ(nameOf(root), "Whole Document");
  EXPECT_EQ(addressOf(root), "");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(nameOf(root->childAt(0)), "Table1");
  EXPECT_EQ(nameOf(root->childAt(1)), "Table2");
  EXPECT_EQ(root->childAt(2), nullptr);
  EXPECT_EQ(addressOf(root->tables()[0]), "t1");
  EXPECT_EQ(addressOf(root->tables()[1]), "t2");
  HTablePart* second = root->tables()[1];
  EXPECT_EQ(second->parent(), root);
  ASSERT_EQ(second->rows().size(), 2u);
  EXPECT_EQ(nameOf(second->rows()[1]), "Row2");
  // A row has a name but no address of its own; it appears only as the first number in the
  // brackets of its cells.
  EXPECT_EQ(addressOf(second->rows()[1]), "");
  HCellPart* cell = tree.cell("t2[2,3]");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(nameOf(cell), "Cell3");
  EXPECT_EQ(addressOf(cell), "t2[2,3]");
  ASSERT_EQ(cell->tables().size(), 1u);
  EXPECT_EQ(addressOf(cell->tables()[0]), "t2[2,3];t1");
  EXPECT_EQ(tree.root->findByAddress("t2[2,3];t1"), cell->tables()[0]);
  EXPECT_EQ(tree.root->findByAddress("t2[2,3];t1[1,1]"), cell->tables()[0]->rows()[0]->cells()[0]);

  struct Case {
    const char* address;
    bool found;
  };
  // An address must be used up completely: an unclosed bracket or a trailing character fails,
  // while a space before the number is accepted. Numbers below 1 or past the last part find
  // nothing, as with "t2[2,4]" in a row of three cells. The last case has more digits than a
  // 32-bit int holds and must fail instead of wrapping round to an existing table.
  const Case cases[] = {
      {"", true},         {";", true},       {"t 1", true},       {"t1[1,1]", true},      {"t2[9,1]", false},
      {"t0", false},      {"t3", false},     {"t-1", false},      {"x1", false},          {"t2[2,4]", false},
      {"t2[a,1]", false}, {"t2[2,3", false}, {"t2[2,3]x", false}, {"t99999999999", false}};
  for (const Case& c : cases) EXPECT_EQ(tree.root->findByAddress(c.address) != nullptr, c.found) << c.address;
  // A null address finds nothing, unlike the empty one, which does find a part.
  EXPECT_EQ(tree.root->findByAddress(nullptr), nullptr);
}

TEST(HDocumentPart, CellsArePlacedPastCellsReachingDown) {
  struct Case {
    const char* table;
    const char* columns;
  };
  // In the first case a takes column 0 for two rows, so c moves on to 1 and d to 2. With rowspan=3
  // the cells b and c are both pushed to column 1, and d in the fourth row is back at 0. A colspan
  // that is zero, negative or not a number counts as 1, which gives 0 1 2 3.
  const Case cases[] = {
      {"<tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", " 0 1 | 1 2"},
      {"<tr><td rowspan=1>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", " 0 1 | 0 1"},
      {"<tr><td colspan=3>a</td><td>b</td></tr>", " 0 3"},
      {"<tr><td colspan=0>a</td><td colspan=x>b</td><td colspan=-4>c</td><td>d</td></tr>", " 0 1 2 3"},
      {"<tr><td colspan=1 colspan=2>a</td><td>b</td></tr>", " 0 2"},  // the last of each name
      // A cell handles no TD: one that is not closed takes the row's rest.
      {"<tr><td>a<td>b</tr>", " 0"},
      {"<tr><td rowspan=3>a</tr><tr><td>b</tr><tr><td>c</tr><tr><td>d</tr>", " 0 | 1 | 1 | 0"},
      // Only a cell starting in the same column is looked at.
      {"<tr><td colspan=2 rowspan=2>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>", " 0 2 | 1 2"},
  };
  for (const Case& c : cases) {
    Tree tree(std::string("<body><table>") + c.table + "</table>");
    EXPECT_EQ(columns(tree.root.get()), c.columns) << c.table;
  }
}

// Spans once wrapped in 16 bits and sized nothing sane; now they stop at a
// thousand.
TEST(HDocumentPart, SpansAreClamped) {
  // 65537 cut to 16 bits would be 1, so a wrapped span would put the second cell in column 1.
  // Clamped to 1000, the first cell puts the second at 1000, and that one, clamped from 2000, puts
  // the third at 2000.
  Tree tree(
      "<body><table><tr><td colspan=65537 rowspan=99999999999999>a</td><td colspan=2000>b</td><td>c</td></tr>"
      "<tr><td>d</td></tr></table>");
  HTablePart* table = tree.root->tables()[0];
  const std::vector<HCellPart*>& cells = table->rows()[0]->cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->columnSpan(), HCellPart::kMaxSpan);
  EXPECT_EQ(cells[0]->rowSpan(), HCellPart::kMaxSpan);
  EXPECT_EQ(cells[1]->column(), 1000);
  EXPECT_EQ(cells[2]->column(), 2000);
  EXPECT_EQ(table->rows()[1]->cells()[0]->column(), 1);
}

TEST(HDocumentPart, RangesAndUnclosedParts) {
  // <body> 0-5, <table> 6-12, <tr> 13-16, <td> 17-20, </td> 23-27, <td> 28-31, </table> 33
  const std::string page = "<body><table><tr><td>ab</td><td>c</table>x</body>";
  Tree tree(page);
  HDocumentPart* root = tree.root.get();
  EXPECT_EQ(root->first(), 0);
  EXPECT_EQ(root->last(), static_cast<int>(page.size()) - 1);
  // A table starts at the "<" of its tag, whereas rows and cells start at the ">" of theirs. A
  // closed cell ends on the character before its end tag, here the "b" at 22; parts still open
  // when the table ends take the position of </table>, 33.
  HTablePart* table = root->tables()[0];
  EXPECT_EQ(table->first(), 6);
  EXPECT_EQ(table->last(), 33);  // the position of </table>
  HRowPart* row = table->rows()[0];
  EXPECT_EQ(row->first(), 16);  // the last character of <tr>
  EXPECT_EQ(row->last(), 33);   // closed by </table> with its cell
  HCellPart* first = row->cells()[0];
  EXPECT_EQ(first->first(), 20);
  EXPECT_EQ(first->last(), 22);  // before </td>
  HCellPart* open = row->cells()[1];
  EXPECT_EQ(open->first(), 31);
  EXPECT_EQ(open->last(), 33);
}

TEST(HDocumentPart, ExtractedCellKeepsTheHeadAndItsOwnContent) {
  Tree tree(
      "<html><head><title>T</title></head><body bgcolor=red><p>before<table><tr><td>one</td>"
      "<td><b>two</b></td></tr></table>after</body></html>");
  HCellPart* cell = tree.cell("t1[1,2]");
  ASSERT_NE(cell, nullptr);
  // The new page is everything up to and including the body tag, then the content of the cell
  // without its td tags, then the closing tags. The text around the table is left out.
  std::unique_ptr<HHtmlDocument> part(cell->extract(tree.document.get()));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(readAll(part->source()->textStream()),
            "<html><head><title>T</title></head><body bgcolor=red><b>two</b></body></html>");
  EXPECT_EQ(readAll(part->textStream()), "two");
  HString name;
  EXPECT_STREQ(part->properties()->valueText(name, "NAME").text(), "T");
  // Extracting must leave the lexer of the source document in its normal mode, because later
  // readings of the text go through the same lexer.
  EXPECT_EQ(tree.document->bodyLexer().allTokens(), false);

  std::unique_ptr<HHtmlDocument> whole(tree.root->extract(tree.document.get()));
  EXPECT_EQ(readAll(whole->textStream()), "beforeonetwoafter");
  EXPECT_EQ(tree.root->extract(nullptr), nullptr);
}

TEST(HDocumentPart, ExtractCopiesTheImagesOfItsStretch) {
  TempFolder temp;
  writePage(temp.file("in.html"), "<title>in</title>");
  writePage(temp.file("out.html"), "<title>out</title>");
  writePage(temp.file("page.html"),
            "<body><img src=out.html><table><tr><td><img src=in.html><img src=in.html></td></tr></table></body>");
  HDocumentManager manager;
  std::unique_ptr<HDocument> document(manager.open(HUrl("file", temp.file("page.html").c_str())));
  ASSERT_NE(document, nullptr);
  // This call requests the linked images, so it has to come before loadedDocuments() is read. The
  // two references to in.html count once, which makes two documents with out.html.
  ASSERT_TRUE(document->linkedDocumentsLoaded());
  ASSERT_EQ(document->loadedDocuments().count(), 2);
  std::unique_ptr<HDocumentPart> root(static_cast<HDocumentPart*>(document->partTree()));
  // The address is looked up first so that a failed lookup ends in the assertion below and not in
  // a call through null.
  std::unique_ptr<HHtmlDocument> cell(
      root->findByAddress("t1[1,1]") ? static_cast<HCellPart*>(root->findByAddress("t1[1,1]"))->extract(document.get())
                                     : nullptr);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->loadedDocuments().count(), 1);
  HDocument* copy = cell->loadedDocuments()[0];
  // The extracted cell has its own copy of in.html, distinct from both documents held by the page,
  // and nothing of out.html, which lies outside the cell.
  EXPECT_NE(copy, document->loadedDocuments()[0]);
  EXPECT_NE(copy, document->loadedDocuments()[1]);
  HString name;
  EXPECT_STREQ(copy->properties()->valueText(name, "NAME").text(), "in");
}

TEST(HDocumentPart, DocumentsExtractByAddress) {
  HHtmlDocument document(pageSource("file://p.html", "<body><table><tr><td>x</td><td>y</td></tr></table></body>"),
                         nullptr);
  // Extracting by address needs no part tree from the caller. An address that finds nothing and a
  // null part both give null.
  std::unique_ptr<HDocument> cell(document.extractAt("t1[1,2]"));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(readAll(cell->textStream()), "y");
  EXPECT_EQ(document.extractAt("t2"), nullptr);
  EXPECT_EQ(document.extractPart(nullptr), nullptr);
  std::unique_ptr<HDocumentPart> tree(static_cast<HDocumentPart*>(document.partTree()));
  // The part may come from a tree the caller made separately with partTree(). A table gives the
  // text of all its cells run together, hence "xy".
  std::unique_ptr<HDocument> table(document.extractPart(tree->tables()[0]));
  EXPECT_EQ(readAll(table->textStream()), "xy");
}
