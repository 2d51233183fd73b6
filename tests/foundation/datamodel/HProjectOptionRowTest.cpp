/*
 * Checks the option row and the arrays that hold rows and option nodes, chiefly who deletes the
 * elements: an array built with kOwning destroys them, one built with 0 only borrows them. These
 * cases have few expectations, because a wrong delete or a leak shows up only under a memory
 * checker.
 */
#include "foundation/datamodel/HProjectOptionRow.h"

#include <gtest/gtest.h>

#include "foundation/datamodel/HOptionNode.h"
#include "foundation/text/heapStrings.h"

TEST(HProjectOptionRow, FreshRowIsEmpty) {
  HProjectOptionRow row;
  EXPECT_EQ(row.objectId, 0);
  EXPECT_EQ(row.parentId, 0);
  EXPECT_EQ(row.optionName, nullptr);
  EXPECT_EQ(row.optionData.size(), 0);
  EXPECT_EQ(row.optionData.blockSize(), HProjectOptionRow::kDataBlockSize);
  // The row takes over this text, so it has to be a heap copy and not the literal.
  row.optionName = strLower(strDup("Window.Width"));
  EXPECT_STREQ(row.optionName, "window.width");
}

TEST(HProjectOptionRowArray, DestroysOwnedRowsAndSkipsNulls) {
  HProjectOptionRowArray* rows = new HProjectOptionRowArray(HPtrArrayBase::kOwning, 10, 10);
  HProjectOptionRow* first = new HProjectOptionRow();
  first->optionName = strDup("first");
  first->optionData.write("1234", 4);
  rows->add(first);
  rows->add(nullptr);
  rows->add(new HProjectOptionRow());
  // ASan reports any row or text left behind.
  HProjectOptionRowArray::destroy(rows, 1);

  HProjectOptionRow kept;
  HProjectOptionRowArray borrowed(0, 10, 10);
  borrowed.add(&kept);
}

TEST(HOptionNodeArray, OwnsNodesOnlyWhenAsked) {
  HOptionNode root(nullptr, 0);
  {
    // Deleting a stack node would be caught by ASan.
    HOptionNodeArray borrowed(0, -1, -1);
    // A negative capacity or growth step falls back to 10.
    EXPECT_EQ(borrowed.capacity(), 10);
    EXPECT_EQ(borrowed.growBy(), 10);
    borrowed.add(&root);
  }
  HOptionNodeArray owned(HPtrArrayBase::kOwning, 10, 10);
  owned.add(new HOptionNode(nullptr, 0));
  owned.add(nullptr);
  owned.add(new HOptionNode(nullptr, 17));
  EXPECT_EQ(owned.at(2)->objectId, 17);
}
