#include "window/views/tree/HTreeRow.h"

#include <algorithm>

#include "foundation/io/HTreeNode.h"
#include "window/core/HTextMeasurer.h"
#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr int kIconGap = 4;
}  // namespace

HTreeRow::HTreeRow(HTreeNode* treeNode, int rowDepth, HTextMeasurer* measurer)
    : node(treeNode), depth(rowDepth), childCount(treeNode ? -treeNode->childCount() : 0), visible(1) {
  buildItems(measurer);
}

void HTreeRow::buildItems(HTextMeasurer* measurer) {
  icon.reset(node ? node->createItem() : nullptr);
  HPaintContext context(measurer);
  // Items that measure in the current font find the one the view draws
  // them in, whatever was measured before.
  if (measurer) measurer->selectFont(nullptr);
  if (icon) icon->layout(context);
  // A node that gives an item of its own shows its name through it; a label
  // of the name beside it would show the name twice.
  std::unique_ptr<char[]> name(node && !icon ? node->name() : nullptr);
  label = std::make_unique<HLabelItem>(icon ? "" : name ? name.get() : " ", nullptr);
  label->layout(context);
  const int iconHeight = icon ? icon->bounds.cy : 0;
  bounds.cx = label->bounds.cx + iconWidth() + kIconGap;
  bounds.cy = std::max(label->bounds.cy, iconHeight);
}

void HTreeRow::releaseItems() {
  icon.reset();
  label.reset();
}

int HTreeRow::iconWidth() const { return icon ? icon->bounds.cx : 0; }
