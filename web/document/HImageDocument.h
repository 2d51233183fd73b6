#pragma once

#include "foundation/io/HStringReader.h"
#include "web/document/HDocument.h"

class HImage;

// A picture read from its source (BMP, GIF or JPEG by its type code): the
// decoded image, owned, and an empty text.
class HImageDocument : public HDocument {
 public:
  // Decodes the source's data at once; what cannot be decoded is an empty
  // 0 x 0 image.
  HImageDocument(HDocumentSource* source, HDocumentManager* owner, int typeCode);
  ~HImageDocument() override;

  HCharStream* textStream() override { return &text_; }
  int typeCode() override { return typeCode_; }

  HImage* image() const { return image_; }

 private:
  HStringReader text_;
  int typeCode_;
  HImage* image_;
};
