#pragma once

#include "foundation/time/HDateTime.h"

class HCharStream;
class HCodePage;
class HStream;
class HUrl;

// Where a document's bytes come from. The same content is offered twice: as
// characters for the text readers and as a random-access byte stream for
// copying and image decoding. Both streams belong to the source.
class HDocumentSource {
 public:
  // Modified: the time of construction, unless a kind sets its own.
  HDocumentSource() = default;
  virtual ~HDocumentSource();
  HDocumentSource(const HDocumentSource&) = delete;
  HDocumentSource& operator=(const HDocumentSource&) = delete;

  virtual HCharStream* textStream() = 0;
  virtual HStream* dataStream() = 0;
  virtual HUrl& url(HUrl& out) = 0;

  const HDateTime& modified() const { return modified_; }
  // When set, an HTML document reads its text through it; not owned.
  HCodePage* codePage() const { return codePage_; }

 protected:
  void setModified(const HDateTime& modified) { modified_.assign(modified); }
  void setCodePage(HCodePage* codePage) { codePage_ = codePage; }

 private:
  HDateTime modified_;
  HCodePage* codePage_ = nullptr;
};
