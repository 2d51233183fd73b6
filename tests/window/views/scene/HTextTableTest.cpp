/*
 * Turns short texts into trees of labels and checks the tree's shape, its box types and the text
 * position recorded for each label. Most cases go through build, which wires a reader, a mode and
 * an optional position index into a table, and linesOf, which flattens the resulting tree into
 * strings that can be compared. The index is also tested alone, filled by hand in ascending order
 * of position.
 */
#include "window/views/scene/HTextTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/io/HStringReader.h"
#include "web/document/HDocument.h"
#include "window/views/scene/HFlowBox.h"
#include "window/views/scene/HLabelItem.h"
#include "window/views/scene/HRowBox.h"
#include "window/views/scene/HTextPositionIndex.h"

namespace {
// Each line of the tree as its labels' texts joined by '|'; labels
// straight under the root are one line each.
std::vector<std::string> linesOf(const HColumnBox& root) {
  std::vector<std::string> lines;
  for (int i = 0; i < root.children().count(); ++i) {
    HLayoutItem* child = root.children().at(i);
    if (auto* label = dynamic_cast<HLabelItem*>(child)) {
      lines.push_back(label->text());
      continue;
    }
    auto* line = dynamic_cast<HBoxGroup*>(child);
    std::string text;
    for (int j = 0; j < line->children().count(); ++j)
      text += (j ? "|" : "") + std::string(static_cast<HLabelItem*>(line->children().at(j))->text());
    lines.push_back(text);
  }
  return lines;
}

// The reader and the table end with this call, so the returned tree has to stand without them. The
// caller owns the tree but not the index, which must stay alive during the build.
std::unique_ptr<HColumnBox> build(const char* text, int mode, HTextPositionIndex* index = nullptr) {
  HStringReader reader(text);
  HTextTable table(&reader, mode, nullptr);
  table.setPositionIndex(index);
  return std::unique_ptr<HColumnBox>(table.build());
}

class TextDocument : public HDocument {
 public:
  explicit TextDocument(const char* text) : reader_(text) {}
  HCharStream* textStream() override { return &reader_; }

 private:
  HStringReader reader_;
};
}  // namespace

TEST(HTextTable, LabelsPerRunAndPerLine) {
  const std::string longRun(600, 'w');
  struct Case {
    const char* text;
    int mode;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a b", 1, {"a| |b"}},
      {"", 1, {" "}},
      {"  lead\ttab  ", 1, {"  |lead|\t|tab|  "}},
      {"one\ntwo words\n", 1, {"one", "two| |words", " "}},
      {"x\n\ny", 2, {"x", " ", "y"}},
      {"a\r\nb", 1, {"a|\r", "b"}},  // the CR is a blank run of its own
      {"x\n\ny", 0, {"x", " ", "y"}},
      {"", 0, {" "}},
      {"a b\n", 3, {"a b", " "}},
      {"a b", 0x11, {"a| |b"}},  // only the low four bits are the mode
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(*build(c.text, c.mode)), c.lines) << c.mode << " " << c.text;

  // Runs and lines keep their first 500 characters.
  const std::string cut(500, 'w');
  // Mode 1 cuts the run of 600 to 500 and still goes on to the blank and the z. Mode 0 has one
  // label for the whole line of 602 characters, so the same limit drops the z as well.
  for (int mode : {0, 1}) {
    EXPECT_EQ(linesOf(*build((longRun + " z").c_str(), mode)), std::vector<std::string>{mode ? cut + "| |z" : cut})
        << mode;
  }
}

TEST(HTextTable, LineBoxesByMode) {
  auto rows = build("a\nb", 1);
  auto flows = build("a\nb", 2);
  auto labels = build("a\nb", 0);
  ASSERT_EQ(rows->children().count(), 2);
  EXPECT_NE(dynamic_cast<HRowBox*>(rows->children().at(1)), nullptr);
  EXPECT_NE(dynamic_cast<HFlowBox*>(flows->children().at(0)), nullptr);
  EXPECT_NE(dynamic_cast<HLabelItem*>(labels->children().at(0)), nullptr);
  EXPECT_EQ(rows->defaultAlignment(), HLayoutItem::kAlignLeft);
  EXPECT_EQ(rows->children().growBy(), 1000);

  // The document's text, and no stream as an empty text.
  TextDocument document("doc text");
  HTextTable table(nullptr, 1, nullptr);
  std::unique_ptr<HColumnBox> empty(table.build());
  EXPECT_EQ(linesOf(*empty), std::vector<std::string>{" "});
  // The same table is built a second time: with no reader given, the document set here now
  // supplies the text.
  table.setDocument(&document);
  std::unique_ptr<HColumnBox> fromDocument(table.build());
  EXPECT_EQ(linesOf(*fromDocument), (std::vector<std::string>{"doc| |text"}));
}

TEST(HTextTable, RecordsTheTextPositionOfEveryLabel) {
  struct Case {
    const char* text;
    int mode;
    std::vector<int> positions;
  };
  // Positions count characters from the start of the text, line ends included. In the first case
  // the two blanks are one label at 2, cd starts at 4, the line end is 6 and x starts at 7. An
  // empty line's label takes the position of its own line end, 3 in the others.
  const Case cases[] = {
      {"ab  cd\nx", 1, {0, 2, 4, 7}},
      {"ab\n\ncd", 2, {0, 3, 4}},
      {"ab\n\ncd", 0, {0, 3, 4}},
  };
  for (const Case& c : cases) {
    HTextPositionIndex index;
    auto root = build(c.text, c.mode, &index);
    ASSERT_EQ(index.count(), static_cast<int>(c.positions.size())) << c.text;
    std::vector<int> positions;
    for (int p : c.positions) {
      HLayoutItem* item = index.itemAt(p);
      ASSERT_NE(item, nullptr) << c.text << " at " << p;
      positions.push_back(index.positionOf(item));
    }
    EXPECT_EQ(positions, c.positions) << c.text;
  }
}

TEST(HTextPositionIndex, LooksUpPositionsAndItems) {
  HLabelItem a("a", nullptr), b("b", nullptr), c("c", nullptr), d("d", nullptr);
  HTextPositionIndex index;
  EXPECT_EQ(index.nextPosition(0), 1);
  EXPECT_EQ(index.previousPosition(0), 0);
  EXPECT_EQ(index.itemNear(0, 1), nullptr);
  index.addEntry(&a, 0);
  index.addEntry(&b, 5);
  index.addEntry(&c, 10);
  index.addEntry(&d, 10);

  struct Case {
    int position;
    HLayoutItem* at;
    int next, previous;
    HLayoutItem* near;
  };
  // A position without an entry has no neighbours to step to: next falls back to the last position
  // plus one, 11, and previous to 0. Looking near is more lenient and takes the entry at or before
  // the position, so 3 gives a and 7 gives b, but it finds nothing before the first entry or
  // beyond the last.
  const Case cases[] = {
      {-1, nullptr, 11, 0, nullptr}, {0, &a, 5, 0, &a},    {3, nullptr, 11, 0, &a}, {5, &b, 10, 0, &b},
      {7, nullptr, 11, 0, &b},       {10, &c, 10, 10, &c},  // after the first entry at 10, before the last one
      {12, nullptr, 11, 0, nullptr},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(index.itemAt(k.position), k.at) << k.position;
    EXPECT_EQ(index.nextPosition(k.position), k.next) << k.position;
    EXPECT_EQ(index.previousPosition(k.position), k.previous) << k.position;
    EXPECT_EQ(index.itemNear(k.position, 1), k.near) << k.position;
    EXPECT_EQ(index.itemNear(k.position, 0), nullptr);
  }
  EXPECT_EQ(index.positionOf(&d), 10);
  HLabelItem stranger("s", nullptr);
  EXPECT_EQ(index.positionOf(&stranger), -1);

  // Both ends of the range count, and both entries at 10 are taken, which makes three. The array
  // must not own them, since the labels live on this test's stack.
  std::unique_ptr<HPtrArray<HLayoutItem>> range(index.itemsInRange(5, 10));
  ASSERT_EQ(range->count(), 3);
  EXPECT_EQ(range->at(0), &b);
  EXPECT_EQ(range->at(2), &d);
  EXPECT_FALSE(range->isOwning());
  std::unique_ptr<HPtrArray<HLayoutItem>> none(index.itemsInRange(6, 9));
  EXPECT_EQ(none->count(), 0);

  // Large indexes grow in large steps from the 256th entry.
  HTextPositionIndex large;
  // One label can stand for all the entries, because only their number matters for the growth
  // step.
  for (int i = 0; i < 255; ++i) large.addEntry(&a, i);
  EXPECT_NE(large.growBy(), 16384);
  large.addEntry(&a, 255);
  EXPECT_EQ(large.growBy(), 16384);
  EXPECT_EQ(large.nextPosition(255), 256);
}
