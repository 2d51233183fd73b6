/*
 * Serves one file through two separate readers, one for text and one for raw bytes, each opened
 * when first asked for.
 */
#include "web/document/HFileDocumentSource.h"

#include "foundation/io/HFile.h"
#include "foundation/io/HTabExpandingReader.h"
#include "web/net/HUrl.h"

// The file's own time replaces the construction time set by the base class.
HFileDocumentSource::HFileDocumentSource(const HFileName& path) : path_(path) { setModified(path_.fileTime()); }

// Defined here because the unique_ptr members need the complete reader and file classes, which the
// header only declares.
HFileDocumentSource::~HFileDocumentSource() = default;

HCharStream* HFileDocumentSource::textStream() {
  if (!reader_) reader_ = std::make_unique<HTabExpandingReader>(path_.path());
  return reader_.get();
}

HStream* HFileDocumentSource::dataStream() {
  if (!file_) file_ = std::make_unique<HFile>(path_.path(), HFile::kRead);
  return file_.get();
}

HUrl& HFileDocumentSource::url(HUrl& out) {
  HString path = path_.partsString(HFileName::kWholePath);
  return out = HUrl("file", path.text());
}
