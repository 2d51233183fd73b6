/*
 * Decodes the picture during construction, so the image is ready as soon as the document exists.
 */
#include "web/document/HImageDocument.h"

#include "web/document/HDocumentSource.h"
#include "web/image/HImageDecoder.h"
#include "window/views/HImage.h"

HImageDocument::HImageDocument(HDocumentSource* source, HDocumentManager* owner, int typeCode)
    : HDocument(source, owner), text_(""), typeCode_(typeCode), image_(new HImage) {
  // image_ is already allocated by the initializer list; without a source the decoder gets a null
  // stream.
  HImageDecoder::decode(*image_, source ? source->dataStream() : nullptr, typeCode_, nullptr);
}

HImageDocument::~HImageDocument() { delete image_; }
