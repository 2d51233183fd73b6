#pragma once

#include "foundation/text/HString.h"

class HCallFactory;
class HDocumentManager;
class HDocumentSource;

// Opens document sources for one URL scheme.
class HDocumentSourceFactory {
 public:
  HDocumentSourceFactory() = default;
  virtual ~HDocumentSourceFactory();
  HDocumentSourceFactory(const HDocumentSourceFactory&) = delete;
  HDocumentSourceFactory& operator=(const HDocumentSourceFactory&) = delete;

  // A new source for the rest of a URL of this scheme and its document-type
  // code in typeCode; null (typeCode untouched) when nothing can be opened.
  virtual HDocumentSource* open(const char* rest, int& typeCode) = 0;
  // Opens the rest, lets the manager make the document and hands it (or
  // null) to the requester's call, which is run and deleted. A document
  // that no call takes is deleted, and so is a source of which no document
  // was made. Takes and deletes the requester. Opens at once on the calling
  // thread; returns 0. The flag is not used.
  virtual int openAsync(const char* rest, HDocumentManager* manager, HCallFactory* requester, int flag);
  // The lower-case scheme the factory serves.
  virtual HString schemeName() const = 0;
};
