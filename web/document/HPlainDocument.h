#pragma once

#include "web/document/HDocument.h"

// A plain text document: the source's text stream, kept, not owned. Its
// type code answer is 0, so loading a copy of it makes no document.
class HPlainDocument : public HDocument {
 public:
  HPlainDocument(HDocumentSource* source, HDocumentManager* owner);

  HCharStream* textStream() override { return text_; }
  bool ownsTextStream() const { return ownsText_; }

 private:
  HCharStream* text_;
  bool ownsText_ = false;
};
