#pragma once

#include "foundation/datamodel/HValueHolder.h"

class HDocument;
class HHtmlWindow;

// The value interface through which a form or grid field shows a document:
// the value is the document pointer, and the window shows the document's
// layout, re-flowed at every size change. The value block holds one
// HDocument pointer.
class HHtmlView : public HValueHolderBase {
 public:
  // Takes the window and makes it own and re-flow its content.
  explicit HHtmlView(HHtmlWindow* window);
  ~HHtmlView() override;

  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;
  HWindow* owner() override;

  HDocument* getTyped() const { return document_; }
  // Not owned; null empties the window.
  void setTyped(HDocument* document);
  HHtmlWindow* window() const { return window_; }

 private:
  HDocument* document_ = nullptr;
  HHtmlWindow* window_;
};
