/*
 * Wraps a tree view as a value editor and listens to it, so that a view destroyed by its parent
 * window is not used or deleted again. Once view_ is null, setting a value does nothing, reading
 * gives a null node and there is no owner window.
 */
#include "window/views/tree/HTreeChoiceEditor.h"

#include "foundation/notify/HNotifyMessage.h"
#include "window/views/tree/HTreeView.h"

namespace {
constexpr int kUnplaced = -1;
constexpr int kBorderStyle = 2;
}  // namespace

HTreeChoiceEditor::HTreeChoiceEditor(HWindow* parent, HTreeSource* source)
    : view_(new HTreeView(parent, source, kUnplaced, kUnplaced, kUnplaced, kUnplaced, kBorderStyle)),
      viewNotifier_(view_) {
  view_->link(this);
}

HTreeChoiceEditor::~HTreeChoiceEditor() {
  HTreeView* view = view_;
  // Cleared before the delete, so a destruction notice sent meanwhile is not taken for the
  // parent's doing.
  view_ = nullptr;
  delete view;
}

int HTreeChoiceEditor::handleMessage(HMessage* message) {
  if (view_ && HNotifyMessage::isDestructionOf(message, viewNotifier_)) {
    view_ = nullptr;
    return 1;
  }
  return HListener::handleMessage(message);
}

void HTreeChoiceEditor::setValue(const void* block) {
  HTreeNode* node = block ? *static_cast<HTreeNode* const*>(block) : nullptr;
  // A null node leaves the present selection as it is.
  if (node && view_) view_->selectNode(node);
}

void* HTreeChoiceEditor::getValueCopy() { return new HTreeNode*(view_ ? view_->currentNode() : nullptr); }

void HTreeChoiceEditor::freeValueCopy(void* block) { delete static_cast<HTreeNode**>(block); }

HWindow* HTreeChoiceEditor::owner() { return view_; }
