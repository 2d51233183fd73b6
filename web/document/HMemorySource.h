#pragma once

#include "foundation/io/HCharReader.h"
#include "foundation/io/HMemoryStream.h"
#include "web/document/HDocumentSource.h"
#include "web/net/HUrl.h"

// A document source held in memory: the copies that loading a document and
// cutting a part out of a page make. Whoever makes it writes the content
// once through memoryStream(), right after construction.
class HMemorySource : public HDocumentSource {
 public:
  // The memory stream is named "scheme://rest" after the URL.
  HMemorySource(const HUrl& url, int blockSize);
  ~HMemorySource() override;

  // Characters are the stream's bytes, its length the stream's size.
  HCharStream* textStream() override { return &reader_; }
  HStream* dataStream() override { return &stream_; }
  HUrl& url(HUrl& out) override { return out = url_; }

  // The sequential face that fills the source.
  HMemoryStream& memoryStream() { return stream_; }

 private:
  // Reads the memory stream's bytes in place, without moving its position.
  class Reader : public HCharReader {
   public:
    explicit Reader(const HMemoryStream& stream) : stream_(stream) {}
    int sourceLength() const override { return stream_.contentSize(); }
    char charAt() const override;

   private:
    const HMemoryStream& stream_;
  };

  static HString streamName(const HUrl& url);

  HUrl url_;
  HMemoryStream stream_;
  Reader reader_;
};
