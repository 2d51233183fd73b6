#pragma once

#include <cstdint>

#include "foundation/serial/HTagStream.h"

class HStream;

// Tagged records as little-endian binary over a random-access stream; the
// form of the setup program's uninstall log, which a separate uninstaller
// reads, so the layout is fixed:
//   header word: tag in the low 16 bits, kind in bits 16 to 19;
//   integer (kind 0): the value word;
//   text (0x10000): byte count (at most 1,000,000), the bytes, no NUL;
//   real (0x20000): the 8 bytes of the double;
//   block (0x30000): byte count, the bytes.
// Records follow one another without padding.
class HBinaryTagStream : public HTagStream {
 public:
  static constexpr std::uint32_t kKindInt = 0x00000;
  static constexpr std::uint32_t kKindText = 0x10000;
  static constexpr std::uint32_t kKindReal = 0x20000;
  static constexpr std::uint32_t kKindBlock = 0x30000;
  static constexpr std::uint32_t kKindMask = 0xF0000;
  static constexpr std::int32_t kMaxTextLength = 1000000;
  // The smallest record (a header and one word).
  static constexpr int kMinRecordSize = 8;

  // Creates and owns a file on path: replaced and opened for writing when
  // forWriting is set, else opened for reading. Whether it opened is told by
  // isOpen; a file that delivers nothing reads as tag 0.
  HBinaryTagStream(const char* path, bool forWriting);
  // Uses stream without owning it, from its start.
  explicit HBinaryTagStream(HStream* stream);
  ~HBinaryTagStream() override;

  // The writes return the byte count of the last write on the stream.
  int writeInt(std::int32_t tag, std::int32_t value) override;
  // The text is cut to kMaxTextLength bytes; a null text is written empty.
  int writeString(std::int32_t tag, const char* text) override;
  int writeReal(std::int32_t tag, double value) override;
  // A negative size is written as 0.
  int writeBlock(std::int32_t tag, const void* data, std::int32_t size);
  // The whole content of source as one block record.
  int writeStreamBlock(std::int32_t tag, HStream* source);

  // A stored text or block count that is negative, above the text limit or
  // larger than what remains of the stream is refused before anything is
  // allocated: the record reads as tag 0. A block's bytes are followed by a
  // NUL that its count does not include.
  void read(HTagRecord& record) override;

  bool isOpen() const override;
  int maxRecordsLeft() const override;

  HStream* stream() const { return stream_; }

 private:
  int remainingBytes() const;
  // Reads a word; bytes missing at the end of the stream read as zero.
  std::uint32_t readWord(bool* complete = nullptr);

  HStream* stream_;
  bool ownsStream_;
};
