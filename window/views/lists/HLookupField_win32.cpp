/*
 * Shows a tree node's name in a label and lets a popup tree pick another node. A value block from
 * outside and the tree's choice both go through Value::setValue to setNode, which keeps the node
 * and the label in step. tree_ is set by createPopup and cleared by popupClosed, so accept can
 * read it only while the popup is open.
 */
#include "window/views/lists/HLookupField.h"

#include <algorithm>

#include "foundation/io/HTreeNode.h"
#include "window/controls/HLabel.h"
#include "window/controls/controlStyles.h"
#include "window/core/HPopupWindow.h"
#include "window/core/screenMetrics.h"
#include "window/views/lists/HDropBounds.h"
#include "window/views/tree/HTreeView.h"

namespace {
// Sets the natural width only; the label then stretches with the row.
constexpr int kLabelColumns = 40;
}  // namespace

HLookupField::HLookupField(HWindow* parent, HTreeSource* source, HTreeNode* node, std::uint32_t flags,
                           const HDropBounds* bounds)
    : HDropDownBase(parent, flags), bounds_(bounds), source_(source) {
  label_ = new HLabel(this, kLabelFixedSize, nullptr, 0, 0, 0, 0);
  const HSize& base = dialogBaseUnits().base;
  label_->setClientSize(kLabelColumns * base.cx, base.cy);
  addWindow(label_, 0);
  // The base constructor laid out the row before the label existed.
  relayout();
  setNode(node);
}

HWindow* HLookupField::shownWindow() const { return label_; }

void HLookupField::setNode(HTreeNode* node) {
  node_ = node;
  char* name = node ? node->name() : nullptr;
  label_->setText(name);
  delete[] name;
}

void HLookupField::accept() {
  if (!tree_) return;
  HTreeNode* chosen = tree_->currentNode();
  value_.setValue(&chosen);
}

HWindow* HLookupField::createPopup() {
  HPopupWindow* popup = popupWindow();
  if (!popup) return nullptr;
  HDropBounds limits = bounds_ ? *bounds_ : HDropBounds();
  // Completed on a copy, since the bounds belong to someone else.
  limits.complete(standardCellSize());
  // With a label of 280, a row of 296 and a limit of 640 the popup is 296 wide; a row of 700 gets
  // 640.
  const int width = std::min<int>(std::max<int>(label_->client().cx, this->width()), limits.popupMaximumWidth);
  const int height = limits.popupMaximumHeight;
  tree_ = new HTreeView(popup, source_, 0, 0, width, height, 0);
  tree_->notifyOnClick = 1;
  if (node_) tree_->selectNode(node_);
  // The popup takes the tree's size, which then fills it.
  popup->move(popup->x(), popup->y(), width, height);
  return tree_;
}

void HLookupField::Value::setValue(const void* block) {
  field_->setNode(block ? *static_cast<HTreeNode* const*>(block) : nullptr);
}

void* HLookupField::Value::getValueCopy() { return new HTreeNode*(field_->node()); }

void HLookupField::Value::freeValueCopy(void* block) { delete static_cast<HTreeNode**>(block); }
