#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "window/views/lists/HDropDownBase.h"

class HLabel;
class HTreeNode;
class HTreeSource;
class HTreeView;
struct HDropBounds;

// A field whose value is a node of a tree: the node's name in a label, and
// a popup tree view to choose another. Its value block is one node pointer.
class HLookupField : public HDropDownBase {
 public:
  // The source and the bounds (may be null) are not owned.
  HLookupField(HWindow* parent, HTreeSource* source, HTreeNode* node, std::uint32_t flags, const HDropBounds* bounds);

  // Null shows no text.
  void setNode(HTreeNode* node);
  HTreeNode* node() const { return node_; }
  HLabel* label() const { return label_; }
  // While the popup is open, else null.
  HTreeView* treeView() const { return tree_; }
  HValueHolderBase* valueHolder() { return &value_; }

 protected:
  // The tree's current node becomes the value.
  void accept() override;
  // A tree view filling a popup as wide as the label (within the field's
  // width and the popup maximum) and as high as the popup maximum, on the
  // current node.
  HWindow* createPopup() override;
  HWindow* shownWindow() const override;
  bool stretchesShownWindow() const override { return true; }
  void popupClosed() override { tree_ = nullptr; }

 private:
  class Value : public HValueHolderBase {
   public:
    explicit Value(HLookupField* field) : field_(field) {}
    void setValue(const void* block) override;
    void* getValueCopy() override;
    void freeValueCopy(void* block) override;
    HWindow* owner() override { return field_; }

   private:
    HLookupField* field_;
  };

  Value value_{this};
  HLabel* label_ = nullptr;
  const HDropBounds* bounds_;
  HTreeSource* source_;
  HTreeNode* node_ = nullptr;
  HTreeView* tree_ = nullptr;
};
