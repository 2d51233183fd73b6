#pragma once

#include "web/document/HDocumentSourceFactory.h"

// Opens files (scheme "file"): the rest is the file's path.
class HFileSourceFactory : public HDocumentSourceFactory {
 public:
  // A new file source when the file can be opened for reading, with the
  // document-type code of its extension (0 when the registry lacks it).
  HDocumentSource* open(const char* rest, int& typeCode) override;
  HString schemeName() const override { return HString("file"); }
};
