#pragma once

#include <memory>

#include "foundation/process/HCopyProcess.h"
#include "foundation/text/HStringBuilder.h"
#include "web/net/HUrl.h"

class HDataStream;

// Copies what a "file" or "http" URL names into a target stream, in blocks
// of 1024 bytes, as a background copy process (run on the calling thread or
// started on a thread of its own). The source is made when the fetch opens.
class HUrlFetch : public HCopyProcess {
 public:
  static constexpr int kBlockSize = 1024;

  // Parses the URL and opens the fetch; the target is not owned.
  HUrlFetch(const char* url, HDataStream* target);
  ~HUrlFetch() override;

  // "Get <url>".
  HString& name(HString& out) override;
  // The copy, after which a body that broke off (a reset, a connection that
  // closed inside a chunked body) leaves the fetch failed, not succeeded.
  void run() override;
  // The fetch's own error text, else the source's (the copy process's).
  HString& errorText(HString& out) override;

  // Makes the source for the URL's scheme: a file opened for reading (an
  // existing file only) or an HTTP stream; any other scheme fails the fetch
  // with "Invalid access method: <scheme>".
  void open();

  const HUrl& url() const { return url_; }
  HDataStream* sourceStream() const { return sourceStream_.get(); }

 private:
  std::unique_ptr<HDataStream> sourceStream_;
  HStringBuilder errorText_;
  HUrl url_;
};
