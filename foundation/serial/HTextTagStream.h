#pragma once

#include <cstdint>
#include <memory>

#include "foundation/serial/HTagStream.h"

class HLineIndexedFile;
class HTextFile;

// Tagged records as text, one line per record: the tag's letter, a blank and
// the value: a decimal integer, a C-quoted text, or R and a real number.
// Lines end in CR LF as the text file writes them.
class HTextTagStream : public HTagStream {
 public:
  // The longest text a record carries, as in the binary form.
  static constexpr int kMaxTextLength = 1000000;
  // The longest line such a text can be written as (every byte escaped),
  // with the letter, the blank, the quotes and the line end.
  static constexpr int kMaxLineLength = 2 * kMaxTextLength + 16;

  // For writing: creates (or replaces) the file; for reading: indexes its
  // lines.
  HTextTagStream(const char* path, bool forWriting);
  ~HTextTagStream() override;

  // Tags without a letter (below 0 or above 12) and streams opened for
  // reading write nothing and return 0; otherwise 1. Texts are cut to
  // kMaxTextLength bytes.
  int writeInt(std::int32_t tag, std::int32_t value) override;
  int writeString(std::int32_t tag, const char* text) override;
  int writeReal(std::int32_t tag, double value) override;
  // Sets the tag and only the value the line carries; the other fields keep
  // what they held. A line longer than kMaxLineLength is refused unread and
  // reads as tag 0, as does a text longer than kMaxTextLength.
  void read(HTagRecord& record) override;

  bool isOpen() const override;
  int maxRecordsLeft() const override;

 private:
  static bool hasLetter(std::int32_t tag) { return tag >= 0 && tag < kTagLetterCount; }

  std::unique_ptr<HTextFile> sink_;
  std::unique_ptr<HLineIndexedFile> lines_;
};
