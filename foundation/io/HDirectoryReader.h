#pragma once

#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HFileFinder.h"
#include "foundation/io/HFileName.h"

// A folder listing that can be read again and backwards: the walk of a
// character stream, yielding file names instead of characters. Entries are
// taken from the finder as the walk first reaches them and kept.
class HDirectoryReader {
 public:
  static constexpr int kForwards = 0;
  static constexpr int kBackwards = ~0;

  explicit HDirectoryReader(const char* pattern);
  virtual ~HDirectoryReader() = default;
  HDirectoryReader(const HDirectoryReader&) = delete;
  HDirectoryReader& operator=(const HDirectoryReader&) = delete;

  virtual int position() const { return index_; }
  virtual int tell() const { return position(); }
  // Listings cannot be entered in the middle.
  virtual bool seek(int /*position*/) { return false; }
  // Forwards back to the first entry; backwards to after the last one, which
  // reads the rest of the listing.
  virtual void rewind();
  virtual int toggleDirection() { return direction_ = ~direction_; }
  virtual int direction() const { return direction_; }
  virtual int length() const { return 0; }
  // The next entry in the current direction, owned by the reader; null at
  // the end.
  virtual HFileName* nextEntry();

 private:
  HFileFinder finder_;
  HPtrArray<HFileName> entries_{HPtrArrayBase::kOwning, 10, 10};
  int index_ = 0;
  int direction_ = kForwards;
};
