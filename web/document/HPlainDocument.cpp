/*
 * Fetches the text stream once, at construction; without a source it is null.
 */
#include "web/document/HPlainDocument.h"

#include "web/document/HDocumentSource.h"

HPlainDocument::HPlainDocument(HDocumentSource* source, HDocumentManager* owner)
    : HDocument(source, owner), text_(source ? source->textStream() : nullptr) {}
