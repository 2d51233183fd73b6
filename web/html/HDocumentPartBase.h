#pragma once

#include <memory>

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HTreeNode.h"

class HDocument;
class HHtmlDocument;
class HString;

// A part of an HTML page that a tree view can browse: the page itself, a
// table, a row or a cell. Deleting a part deletes the parts inside it.
class HDocumentPartBase : public HTreeNode {
 public:
  ~HDocumentPartBase() override;

  HTreeNode* parent() const override { return parent_; }
  int childCount() override;
  HTreeNode* childAt(int index) override;
  // Makes the (empty) list of children when there is none.
  virtual void ensureChildren() = 0;

  HDocumentPartBase* parentPart() const { return parent_; }
  HPtrArray<HDocumentPartBase>* children() const { return children_.get(); }

 protected:
  explicit HDocumentPartBase(HDocumentPartBase* parent) : parent_(parent) {}
  void makeChildren();

 private:
  HDocumentPartBase* parent_;  // not owned
  std::unique_ptr<HPtrArray<HDocumentPartBase>> children_;
};

// The page as a whole, without an address of its own.
class HWholeDocumentPart : public HDocumentPartBase {
 public:
  void ensureChildren() override { makeChildren(); }
  // The part that the address names below this one; null when none does.
  virtual HDocumentPartBase* findByAddress(const char* address);
  // A new HTML document of this part's content, owned by the caller; null
  // when the document is no HTML page.
  virtual HHtmlDocument* extract(HDocument* document);
  // The part's textual address ("t1[2,3];t1"); empty for the page.
  virtual HString& address(HString& out);

 protected:
  explicit HWholeDocumentPart(HDocumentPartBase* parent) : HDocumentPartBase(parent) {}
};
