#pragma once

#include <memory>

#include "foundation/geometry/HRect.h"
#include "window/views/scene/HLabelItem.h"

class HLayoutItem;
class HTextMeasurer;
class HTreeNode;

// One line of a tree view's outline: a node with the item it shows before
// its name and the label of its name. Rows are held by value in outline
// order and own their two items.
struct HTreeRow {
  HTreeRow() = default;
  // At depth, shown, collapsed, the node's children counted but not
  // loaded; the items are made and measured with the measurer.
  HTreeRow(HTreeNode* node, int depth, HTextMeasurer* measurer);
  HTreeRow(HTreeRow&&) noexcept = default;
  HTreeRow& operator=(HTreeRow&&) noexcept = default;

  // Makes both items again from the node and sets the row's size to theirs:
  // the label and the icon side by side, 4 pixels apart.
  void buildItems(HTextMeasurer* measurer);
  // The items go; the bounds stay.
  void releaseItems();
  int iconWidth() const;
  // childCount > 0.
  bool childrenLoaded() const { return childCount > 0; }
  bool hasChildren() const { return childCount != 0; }
  int bottom() const { return bounds.y + bounds.cy; }

  HRect bounds;
  std::unique_ptr<HLayoutItem> icon;
  std::unique_ptr<HLabelItem> label;
  HTreeNode* node = nullptr;
  int depth = 0;
  // 0: no children; -n: n children not loaded yet; n: n child rows follow.
  int childCount = 0;
  int visible = 0;
  int expanded = 0;
};
