/*
 * Creates a part's child list on first use: both child accessors call ensureChildren() first, so a
 * subclass can make and fill the list before it is counted or indexed.
 */
#include "web/html/HDocumentPartBase.h"

#include "foundation/text/HString.h"

HDocumentPartBase::~HDocumentPartBase() = default;

void HDocumentPartBase::makeChildren() {
  // A repeated call keeps the existing list and its parts.
  if (!children_) children_ = std::make_unique<HPtrArray<HDocumentPartBase>>(HPtrArrayBase::kOwning, 10, 10);
}

int HDocumentPartBase::childCount() {
  ensureChildren();
  return children_ ? children_->count() : 0;
}

HTreeNode* HDocumentPartBase::childAt(int index) {
  ensureChildren();
  return children_ ? children_->at(index) : nullptr;
}

HDocumentPartBase* HWholeDocumentPart::findByAddress(const char*) { return nullptr; }

HHtmlDocument* HWholeDocumentPart::extract(HDocument*) { return nullptr; }

HString& HWholeDocumentPart::address(HString& out) { return out = HString(); }
