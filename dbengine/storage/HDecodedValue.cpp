/*
 * Turns a stored element into a plain value and compares such values without further locks. decode
 * chooses the member by type: whole for INTEGER and DATE, real for REAL, text for VARCHAR. compare
 * and compareWith read the same member back, so both sides must have the same type.
 */
#include "dbengine/storage/HDecodedValue.h"

#include <cmath>
#include <cstring>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/time/HDateTime.h"

using dataFile::wordAt;

namespace {

constexpr int kDateBytes = 12;

template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A NaN is neither less nor greater than a number, so threeWay alone would call it equal to all of
// them and a sort would have no consistent order.
int compareReals(double a, double b) {
  const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
  if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
  return threeWay(a, b);
}

// Day first, then the time of day, each as a signed number.
std::int64_t dayAndTime(std::int32_t day, std::int32_t ms) {
  // Adding 0x80000000 moves ms into the range 0 to 0xFFFFFFFF, so it cannot spill into the day.
  // Day 1 with ms -1 gives 0x17FFFFFFF, still above 0xFFFFFFFF, the largest value of day 0.
  return static_cast<std::int64_t>(day) * 0x100000000LL + (static_cast<std::int64_t>(ms) + 0x80000000LL);
}

}  // namespace

bool HDecodedValue::decodable(std::int32_t type) {
  return type == kTypeVarchar || type == kTypeInteger || type == kTypeReal || type == kTypeDate;
}

bool HDecodedValue::decode(HAllocManager& alloc, std::uint32_t element, std::int32_t valueType) {
  type = valueType;
  isNull = element == 0;
  if (!decodable(type)) return false;
  if (isNull) return true;
  HLockedElement value(alloc, element);
  if (!value) return false;
  switch (type) {
    case kTypeInteger:
      if (value.size() < 4) return false;
      whole = static_cast<std::int32_t>(wordAt(value.bytes(), 0));
      return true;
    case kTypeDate:
      if (value.size() < kDateBytes) return false;
      whole = dayAndTime(static_cast<std::int32_t>(wordAt(value.bytes(), 1)),
                         static_cast<std::int32_t>(wordAt(value.bytes(), 2)));
      return true;
    case kTypeReal: {
      if (value.size() < 8) return false;
      // The low half of the double comes first; memcpy then moves the bits without an aliasing
      // cast.
      const std::uint64_t bits = std::uint64_t{wordAt(value.bytes(), 0)} | std::uint64_t{wordAt(value.bytes(), 1)}
                                                                               << 32;
      std::memcpy(&real, &bits, sizeof real);
      return true;
    }
    default: {
      const char* bytes = reinterpret_cast<const char*>(value.bytes());
      // A text that fills its element has no zero byte at the end, so the search for one stops at
      // the element's size.
      text.assign(bytes, strnlen(bytes, static_cast<std::size_t>(value.size())));
      return true;
    }
  }
}

int HDecodedValue::compare(const HDecodedValue& other) const {
  if (isNull || other.isNull) return isNull == other.isNull ? 0 : (isNull ? -1 : 1);
  switch (type) {
    case kTypeReal: return compareReals(real, other.real);
    case kTypeVarchar: {
      const int c = text.compare(other.text);
      // std::string::compare may return a number of any size; only its sign is passed on.
      return (c > 0) - (c < 0);
    }
    default: return threeWay(whole, other.whole);
  }
}

int HDecodedValue::compareWith(const void* value) const {
  if (isNull || value == nullptr) return isNull == (value == nullptr) ? 0 : (isNull ? -1 : 1);
  switch (type) {
    case kTypeReal: return compareReals(real, *static_cast<const double*>(value));
    case kTypeVarchar: {
      const int c = text.compare(static_cast<const char*>(value));
      return (c > 0) - (c < 0);
    }
    case kTypeDate: {
      const auto* date = static_cast<const HDateTime*>(value);
      // Packed by the same function as in decode, otherwise the two numbers could not be compared.
      return threeWay(whole, dayAndTime(date->date().dayNumber(), date->time().milliseconds()));
    }
    default: return threeWay(whole, static_cast<std::int64_t>(*static_cast<const std::int32_t*>(value)));
  }
}
