#pragma once

#include <cstdint>
#include <string>

class HAllocManager;

// A stored value read into memory, for comparisons that would otherwise
// lock the value's element each time. Only VARCHAR, INTEGER, REAL and DATE
// have a decoded form. The order is that of the stored comparisons: NULL
// before every value, texts by their bytes, reals with NaN last, dates by
// day and then time of day.
struct HDecodedValue {
  static bool decodable(std::int32_t type);

  // Reads the value element of the type (0: NULL); false when it cannot be
  // read as one.
  bool decode(HAllocManager& alloc, std::uint32_t element, std::int32_t type);
  // Against another decoded value of the same type: -1, 0 or 1.
  int compare(const HDecodedValue& other) const;
  // Against an in-memory value in the form of compareStoredWith (null:
  // NULL).
  int compareWith(const void* value) const;

  std::int32_t type = 0;
  bool isNull = true;
  std::int64_t whole = 0;  // INTEGER; DATE as day and time of day
  double real = 0;
  std::string text;
};
