/*
 * Adds a precision to a plain date and lets it decide how much of the date is printed. The full
 * day number is kept whatever the precision, so changing the precision later brings the hidden
 * parts back.
 */
#include "foundation/time/HPartialDate.h"

#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"

namespace {
const char* const kPrecisionNames[HPartialDate::kPrecisionCount] = {"Exact",   "Month",     "Year",   "Decade",
                                                                    "Century", "Millenium", "Unknown"};
const char* const kMonthAbbreviations[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::int32_t kFormBits = 0xF;
}  // namespace

HPartialDate::HPartialDate() : HDate(DayNumberTag{}, kFallbackDayNumber) {}

HPartialDate& HPartialDate::assign(const HPartialDate& other) {
  // The base copies the day number only, so the precision has to be copied here.
  HDate::assign(other);
  precision_ = other.precision_;
  return *this;
}

const char* HPartialDate::precisionName(std::int32_t precision) {
  // Tests the whole code, while toText looks at its low four bits: 17 has no name but prints in
  // the month form.
  return precision >= 0 && precision < kPrecisionCount ? kPrecisionNames[precision] : nullptr;
}

HString& HPartialDate::toText(HString& out) const {
  int d, m, y;
  getDayMonthYear(d, m, y);
  HStringBuilder builder;
  // The four bits reach past the seven precisions; the codes beyond them
  // have no form and print nothing, like the coarse ones.
  switch (precision_ & kFormBits) {
    case kExact: out = formatString(builder, "%02d/%02d/%04d", d, m, y).toString(); break;
    // The decoded month lies in 1 to 12, so the index stays within the table.
    case kMonth: out = formatString(builder, "%s %04d", kMonthAbbreviations[m - 1], y).toString(); break;
    case kYear: out = formatString(builder, "%04d", y).toString(); break;
    default: out = HString(); break;
  }
  return out;
}
