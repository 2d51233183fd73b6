#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HListener.h"

class HNotifier;
class HTreeNode;
class HTreeSource;
class HTreeView;
class HWindow;

// A value editor whose value is a node of a tree: a tree view over the
// source, with the selected node as its value (a block holding one node
// pointer, null for none). The view goes with the editor, or earlier with
// its parent window; the editor hears of that and then holds no view.
class HTreeChoiceEditor : public HValueHolderBase, public HListener {
 public:
  // The view fills no place of its own: its bounds are all -1, its border
  // style 2.
  HTreeChoiceEditor(HWindow* parent, HTreeSource* source);
  ~HTreeChoiceEditor() override;
  HTreeChoiceEditor(const HTreeChoiceEditor&) = delete;
  HTreeChoiceEditor& operator=(const HTreeChoiceEditor&) = delete;

  // A pointer to the node pointer; the node's row is shown and selected.
  void setValue(const void* block) override;
  // A new block holding the current node.
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;
  HWindow* owner() override;
  int handleMessage(HMessage* message) override;

  HTreeView* view() const { return view_; }

 private:
  HTreeView* view_;
  // The view as the notifier of its destruction notice, taken while the
  // view is whole.
  const HNotifier* viewNotifier_;
};
