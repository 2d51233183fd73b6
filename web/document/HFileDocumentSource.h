#pragma once

#include <memory>

#include "foundation/io/HFileName.h"
#include "web/document/HDocumentSource.h"

class HFile;
class HTabExpandingReader;

// A document source over a file. The text reader (TAB as eight blanks, CR
// dropped) and the file opened for reading are made on first use.
class HFileDocumentSource : public HDocumentSource {
 public:
  // Copies the path and takes the file's last-write time as modified.
  explicit HFileDocumentSource(const HFileName& path);
  ~HFileDocumentSource() override;

  HCharStream* textStream() override;
  HStream* dataStream() override;
  // Scheme "file", the whole path as rest, separators as they are.
  HUrl& url(HUrl& out) override;

  const HFileName& path() const { return path_; }

 private:
  HFileName path_;
  std::unique_ptr<HTabExpandingReader> reader_;
  std::unique_ptr<HFile> file_;
};
