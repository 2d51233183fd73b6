#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/io/HMemoryStream.h"

// One value exchanged between a caller and the engine: a statement parameter
// (slot i is ":i") or an output column of a query.
struct HBindSlot {
  // A value type code, kTypeRowId for a row identifier; 0 when not yet known
  // (the engine fills output slots).
  std::int32_t type = 0;
  // VARCHAR a character buffer, INTEGER an int32_t, REAL a double, DATE an
  // HDateTime, RAW a byte buffer, BLOB and TEXT an int32_t long-data buffer
  // number, a row identifier an HRowId.
  void* data = nullptr;
  // Bytes available at data for outputs; an input RAW value's length.
  std::int32_t capacity = 0;
  // Bytes written by the last fetch.
  std::int32_t length = 0;
  std::int32_t isNull = 0;
};

// A fixed number of bind slots and the buffers of their long values.
class HBindList {
 public:
  explicit HBindList(int count) : slots_(static_cast<std::size_t>(count < 0 ? 0 : count)) {}

  int count() const { return static_cast<int>(slots_.size()); }
  HBindSlot* slot(int i) { return i >= 0 && i < count() ? &slots_[static_cast<std::size_t>(i)] : nullptr; }
  const HBindSlot* slot(int i) const { return i >= 0 && i < count() ? &slots_[static_cast<std::size_t>(i)] : nullptr; }
  // Writes the first three words of slot i; 0 when i is out of range.
  int set(int i, std::int32_t type, void* data, std::int32_t capacity) {
    HBindSlot* s = slot(i);
    if (!s) return 0;
    s->type = type;
    s->data = data;
    s->capacity = capacity;
    return 1;
  }

  // The number of a new empty long-data buffer.
  int addLongData(int blockSize) {
    longData.push_back(std::make_unique<HMemoryStream>(blockSize));
    return static_cast<int>(longData.size()) - 1;
  }
  HMemoryStream* longBuffer(int number) const {
    return number >= 0 && number < static_cast<int>(longData.size()) ? longData[static_cast<std::size_t>(number)].get()
                                                                     : nullptr;
  }

  std::vector<std::unique_ptr<HMemoryStream>> longData;

 private:
  std::vector<HBindSlot> slots_;
};
