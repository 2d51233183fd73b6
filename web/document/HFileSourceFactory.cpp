/*
 * Makes a file source for an existing path and leaves typeCode untouched when the path does not
 * exist.
 */
#include "web/document/HFileSourceFactory.h"

#include "foundation/io/HFileName.h"
#include "web/document/HFileDocumentSource.h"

HDocumentSource* HFileSourceFactory::open(const char* rest, int& typeCode) {
  HFileName path(rest);
  if (!path.exists()) return nullptr;
  typeCode = path.docType();
  return new HFileDocumentSource(path);
}
