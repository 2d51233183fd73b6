/*
 * Shows an HTML document in a document window, titled from the document's NAME property, with a
 * child HTML window for the document's layout. Without a document the title stays empty and the
 * child gets no layout.
 */
#include "web/html/view/HHtmlDocumentWindow.h"

#include "foundation/text/HString.h"
#include "web/document/HDocument.h"
#include "web/document/HPropertyNode.h"
#include "web/html/view/HHtmlWindow.h"
#include "window/core/HMdiDocumentWindow.h"

namespace {
constexpr int kDefaultBounds = -1;

HString titleOf(HDocument* document) {
  HString title;
  if (document && document->properties()) document->properties()->valueText(title, "NAME");
  return title;
}
}  // namespace

HHtmlDocumentWindow::HHtmlDocumentWindow(HDocument* document, HWindowSizeRecord* size, int ownsDocument)
    : HDocumentWindowHolder(titleOf(document).text(), size), document_(document), ownsDocument_(ownsDocument) {
  htmlWindow_ = new HHtmlWindow(window(), document_ ? document_->createLayout() : nullptr, kDefaultBounds,
                                kDefaultBounds, kDefaultBounds, kDefaultBounds);
  // The child takes its first content from a deferred call, so these flags are already set when
  // that layout arrives.
  htmlWindow_->viewFlags |= HHtmlWindow::kOwnsContent | HHtmlWindow::kRelayoutOnSize;
}

HHtmlDocumentWindow::~HHtmlDocumentWindow() {
  if (ownsDocument_) delete document_;
}
