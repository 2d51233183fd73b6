/*
 * Binds a document pointer to an HTML window: setting a value makes a new layout from the document
 * and hands it to the window, which deletes the one before.
 */
#include "web/html/view/HHtmlView.h"

#include "web/document/HDocument.h"
#include "web/html/view/HHtmlWindow.h"

HHtmlView::HHtmlView(HHtmlWindow* window) : window_(window) {
  if (window_) window_->viewFlags |= HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize;
}

HHtmlView::~HHtmlView() { delete window_; }

void HHtmlView::setValue(const void* block) {
  if (block) setTyped(*static_cast<HDocument* const*>(block));
}

// The block holds only the pointer, so freeing it leaves the document alone.
void* HHtmlView::getValueCopy() { return new HDocument*(document_); }

void HHtmlView::freeValueCopy(void* block) { delete static_cast<HDocument**>(block); }

HWindow* HHtmlView::owner() { return window_; }

void HHtmlView::setTyped(HDocument* document) {
  document_ = document;
  if (window_) window_->setContent(document_ ? document_->createLayout() : nullptr);
}
