#pragma once

#include "foundation/io/HStringReader.h"
#include "web/document/HDocument.h"
#include "window/core/HImage.h"

// A BMP, GIF or JPEG picture as a document: decoded once from its source
// when made (0 x 0 when it cannot be); its text is empty.
class HImageDocument : public HDocument {
 public:
  HImageDocument(HDocumentSource* source, HDocumentManager* owner, int typeCode);
  ~HImageDocument() override;

  HCharStream* textStream() override { return &text_; }
  int typeCode() override { return typeCode_; }

  HImage& image() { return image_; }

 private:
  HStringReader text_{""};
  int typeCode_;
  HImage image_;
};
