#pragma once

#include <cstdint>

#include "foundation/geometry/HColor.h"
#include "foundation/notify/HMessage.h"
#include "window/core/HChildWindow.h"
#include "window/views/tree/HTreeOutline.h"

class HTreeNode;
class HTreeSource;

// The current row of a tree view changed; posted to the view's listeners.
class HTreeEvent : public HChangeMessage {
 public:
  explicit HTreeEvent(HNotifier* view) : HChangeMessage(view) {}
  HMessage* clone() const override { return new HTreeEvent(*this); }

  std::int32_t value = 0;
};

// A scrolling child window that shows the nodes of a tree source as an
// indented outline with guide lines and plus/minus boxes. A node's children
// are asked for when it is first expanded. The mouse, the arrow keys and
// the boxes move the selection and open and close rows; dragged data may
// be dropped on a row that the source accepts.
class HTreeView : public HChildWindow {
 public:
  // The root row is made and expanded. The source is not owned.
  HTreeView(HWindow* parent, HTreeSource* source, int x, int y, int width, int height, int border);
  ~HTreeView() override;

  // Drops every row and shows the new source's root, expanded.
  void setSource(HTreeSource* source);
  HTreeSource* source() const { return source_; }
  HTreeNode* currentNode() const { return outline_.row(current_).node; }
  // Expands the path down to the node and makes its row current.
  void selectNode(HTreeNode* node);
  void expand(int row);
  void collapse(int row);
  // Clamped to the rows; announced with an HTreeEvent when it changes.
  void select(int row);
  void ensureVisible(int row);
  // The row under a point of the view's client area, or -1.
  int rowAt(const HPoint& point) const;
  // The node's children changed: its row and its loaded children are read
  // again.
  void refreshNode(HTreeNode* node);
  // The node is gone from its tree: its row and subtree go too.
  void removeNode(HTreeNode* node);

  void notifySized() override;
  int onCommand(HWindow* source, HMessage* message) override;
  void onKey(int key) override;
  void getSize(HSize& size) const override;
  void paint(HCanvas& canvas) override;
  void leftDown(const HPoint& point) override;
  void doubleClick(const HPoint& point) override;
  void rightDown(const HPoint& point) override;
  int acceptsDrop(HDragOffer* data, const HPoint& point) override;
  void dragLeft() override;
  int drop(HDragOffer* data, const HPoint& point) override;

  const HTreeOutline& outline() const { return outline_; }
  int currentRow() const { return current_; }
  int dropTargetRow() const { return dropTarget_; }
  // The content point at the client area's top-left corner.
  HPoint viewOrigin() const;

  // When set, a click on a row also posts the accept key (257).
  int notifyOnClick = 0;

 private:
  void toggle(int row);
  void updateScrollBars();
  // Fills the view from the row's top down and paints the shown rows
  // from it on.
  void repaintFrom(int row);
  void repaintRow(int row);
  void paintRow(HCanvas& canvas, int row, bool whole);
  void announceSelection();
  void postAccept();

  HTreeSource* source_ = nullptr;
  HTreeOutline outline_;
  HColor rowBackground_;
  HColor rowText_;
  HColor selectedBackground_;
  HColor selectedText_;
  int current_ = 0;
  int dropTarget_ = -1;
};
