/*
 * Copies what a URL names into a target stream by giving its base class, a copy process, a
 * matching source: a file or an HTTP stream. The constructor opens the source, and run does the
 * copying and then checks how the HTTP body ended.
 */
#include "web/net/HUrlFetch.h"

#include "foundation/io/HFile.h"
#include "foundation/io/HFileSource.h"
#include "web/net/HHttpStream.h"

HUrlFetch::HUrlFetch(const char* url, HDataStream* target)
    : HCopyProcess(nullptr, target, kBlockSize, nullptr), url_(url) {
  open();
}

HUrlFetch::~HUrlFetch() {
  // A thread still copying uses the source.
  stop(-1);
  // sourceStream_ is destroyed before the base class, which must not be left with a pointer to it.
  setSource(nullptr);
}

HString& HUrlFetch::name(HString& out) {
  HString text;
  HStringBuilder builder;
  builder.printf("Get %s", url_.toString(text).text());
  return out = builder.toString();
}

HString& HUrlFetch::errorText(HString& out) {
  // A message from open comes before whatever the base class would say.
  if (errorText_.length() > 0) return out = errorText_.toString();
  return HCopyProcess::errorText(out);
}

void HUrlFetch::open() {
  Guard guard(*this);
  state_ = kReady;
  errorText_.reset();
  // The base class lets go of the old stream before the next line destroys it.
  setSource(nullptr);
  sourceStream_.reset();
  if (url_.kind() == HUrl::kFileScheme) {
    // Reading only: a fetch never makes the file it was asked for.
    sourceStream_ = std::make_unique<HFileSource>(url_.rest(), HFile::kRead);
  } else if (url_.kind() == HUrl::kHttpScheme) {
    sourceStream_ = std::make_unique<HHttpStream>(url_.rest().text());
  } else {
    state_ = kFailed;
    errorText_.printf("Invalid access method: %s\n", url_.scheme().text());
  }
  // Null for a scheme that is neither file nor http; the state is then already kFailed.
  setSource(sourceStream_.get());
}

void HUrlFetch::run() {
  HCopyProcess::run();
  auto* http = dynamic_cast<HHttpStream*>(sourceStream_.get());
  // The copy can end without the base class noticing that the HTTP body broke off, so the stream
  // is asked afterwards.
  if (http && http->bodyFailed()) {
    Guard guard(*this);
    setStateUnlessStopping(kFailed);
  }
}
