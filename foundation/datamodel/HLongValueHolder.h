#pragma once

#include <cstdint>
#include <memory>

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/io/HMemoryStream.h"

// A long value kept in a memory stream and moved to and from a driver in
// chunks through a buffer of chunk size + 1 bytes. Long values have no SQL
// literal: they are always bound.
class HLongValueHolder : public HValueHolder {
 public:
  explicit HLongValueHolder(std::int32_t blockSize);

  virtual int columnType() const = 0;

  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  // Empties the stream; 1 when the type is the holder's column type.
  int acceptsColumnType(int type, int size) override;
  void bindInfo(void*& buffer, int& size, int& type, int& flags) override;
  // Direction 0 appends count bytes of the buffer to the stream (a fetch);
  // any other reads the next chunk of the stream into the buffer (a bind).
  int transferChunk(int count, int direction) override;
  // 0 empties the stream, anything else rewinds it.
  void resetStream(int flag) override;
  void clear() override;
  int isNull() override;

  HMemoryStream& stream() { return stream_; }
  std::int32_t chunkSize() const { return chunkSize_; }

 protected:
  void renewBuffer(std::int32_t chunkSize);

  HMemoryStream stream_;
  std::int32_t chunkSize_;
  std::unique_ptr<char[]> buffer_;
};

// A long text; its value block is a text pointer.
class HLongStringColumnValue : public HLongValueHolder {
 public:
  explicit HLongStringColumnValue(std::int32_t blockSize);

  int columnType() const override;
  // The text with its NUL; a null text leaves the stream empty.
  void setValue(const void* block) override;
  // A NUL-terminated heap copy of the stream's bytes.
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;
};

// Long raw bytes; the value block is an HMemoryStream. The holder hands out
// its own stream, which stays the holder's.
class HLongRawColumnValue : public HLongValueHolder {
 public:
  explicit HLongRawColumnValue(std::int32_t blockSize);

  int columnType() const override;
  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;
};

// Raw bytes fetched or bound in one piece: the chunk is as large as the value.
class HRawColumnValue : public HLongRawColumnValue {
 public:
  static constexpr std::int32_t kBlockSize = 512;

  HRawColumnValue();

  int columnType() const override;
  void setValue(const void* block) override;
  int acceptsColumnType(int type, int size) override;
};
