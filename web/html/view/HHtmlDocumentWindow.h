#pragma once

#include "window/core/HDocumentWindowHolder.h"

class HDocument;
class HHtmlWindow;

// An MDI document window that shows one document's layout, titled with the
// document's name and re-flowed to the window's width.
class HHtmlDocumentWindow : public HDocumentWindowHolder {
 public:
  // With ownsDocument set the document is deleted with the holder.
  HHtmlDocumentWindow(HDocument* document, HWindowSizeRecord* size, int ownsDocument);
  ~HHtmlDocumentWindow() override;

  HDocument* document() const { return document_; }
  HHtmlWindow* htmlWindow() const { return htmlWindow_; }

 private:
  HDocument* document_;
  int ownsDocument_;
  HHtmlWindow* htmlWindow_;
};
