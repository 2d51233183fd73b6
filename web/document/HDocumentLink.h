#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/notify/HCallFactory.h"
#include "foundation/process/HThreadOwner.h"
#include "web/net/HUrl.h"

class HDocument;

// One linked document being loaded for a document: the requesters waiting
// for it, in order of request, and its resolved URL. It listens to the
// document so that a load ending after the document's destruction reaches
// nobody.
class HDocumentLink : public HCallFactory, public HThreadOwner {
 public:
  // Keeps the three (the link takes the requester) and listens to the
  // document.
  HDocumentLink(HDocument* document, const HUrl& url, HCallFactory* firstRequester);
  ~HDocumentLink() override;

  // The link takes the requester.
  void addRequester(HCallFactory* requester);
  // With the document alive: one call list of every requester's call for
  // the loaded document (or null), after the document has been told that
  // the link is done. With the document gone: the loaded document is
  // deleted and a call that does nothing returned.
  HCallback* makeCall(void* loadedDocument) override;
  int handleMessage(HMessage* message) override;

  HDocument* document() const { return document_; }
  const HUrl& url() const { return url_; }
  const HPtrArray<HCallFactory>& requesters() const { return requesters_; }

 private:
  HDocument* document_;
  HPtrArray<HCallFactory> requesters_;
  HUrl url_;
};
