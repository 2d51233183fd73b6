#pragma once

#include <cstdint>

#include "foundation/time/HDate.h"

// A date known only to a precision: a day, a month, a year, or no more than
// the decade, century or millennium it lies in, or nothing at all.
class HPartialDate : public HDate {
 public:
  static constexpr std::int32_t kExact = 0;
  static constexpr std::int32_t kMonth = 1;
  static constexpr std::int32_t kYear = 2;
  static constexpr std::int32_t kDecade = 3;
  static constexpr std::int32_t kCentury = 4;
  static constexpr std::int32_t kMillenium = 5;
  static constexpr std::int32_t kUnknown = 6;
  static constexpr int kPrecisionCount = 7;

  // 1 January 1900, precision unknown.
  HPartialDate();
  HPartialDate(const HPartialDate& other) = default;
  HPartialDate& assign(const HPartialDate& other);
  HPartialDate& operator=(const HPartialDate& other) { return assign(other); }

  std::int32_t precision() const { return precision_; }
  void setPrecision(std::int32_t precision) { precision_ = precision; }

  // "Exact" .. "Unknown", the names the precision choice shows; null for a
  // code outside them.
  static const char* precisionName(std::int32_t precision);

  // By the low four bits of the precision: exact "dd/mm/yyyy", month
  // "MAR 2004", year "2004"; empty for every other precision.
  HString& toText(HString& out) const override;

 private:
  std::int32_t precision_ = kUnknown;
};
