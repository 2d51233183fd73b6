#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/time/HDateTime.h"

class HBindList;

// The driver's side of a bind list: the heap words that hold long-data
// buffer numbers and the intermediate buffers of fetched values that a
// holder cannot take as they come. They live as long as the statement or
// cursor that made them.
class HBindBuffers {
 public:
  std::int32_t* newNumberWord(std::int32_t number);
  std::int32_t* newInteger();
  HDateTime* newDateTime();

  // The piece of a long-data buffer, written or read at the offset; 0 for a
  // buffer number the list does not have.
  static int writeSegment(HBindList& list, int number, int offset, const void* bytes, int length);
  static int readSegment(const HBindList& list, int number, int offset, void* buffer, int length);

 private:
  std::vector<std::unique_ptr<std::int32_t>> words_;
  std::vector<std::unique_ptr<HDateTime>> dateTimes_;
};
