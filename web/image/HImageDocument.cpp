/*
 * Hands the document's already constructed image to the decoder in the constructor body, with the
 * source and type code.
 */
#include "web/image/HImageDocument.h"

#include "web/document/HDocumentSource.h"
#include "web/image/HImageDecoder.h"

HImageDocument::HImageDocument(HDocumentSource* source, HDocumentManager* owner, int typeCode)
    : HDocument(source, owner), typeCode_(typeCode) {
  HImageDecoder::decodeSource(image_, source, typeCode);
}

HImageDocument::~HImageDocument() = default;
