/*
 * Converts between calendar dates and a single day number, which is the only state a date keeps.
 * The free function dayNumber validates and encodes a day, month and year, and getDayMonthYear
 * decodes them again. The setters and the month and year arithmetic decode, change a part and
 * encode anew, so they all share the same validation and fallback. Day numbers that are loaded or
 * given directly skip that check.
 */
#include "foundation/time/HDate.h"

#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/localClock.h"
#include "foundation/time/storedWords.h"

namespace {
// Indexed by month from 1, so entry 0 is only a filler. February stands at 28; isValidDate handles
// the 29th itself.
constexpr int kDaysOfMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMonthsPerYear = 12;

// Floor division, so that day and month arithmetic stays exact for negative values.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  // Division truncates toward zero: -1 / 12 gives 0 with remainder -1, and as the signs differ the
  // result becomes -1.
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// A valid year is positive, so anything outside int gives the fallback date.
int clampYear(std::int64_t year) { return year < 0 ? 0 : year > 0x7FFFFFFF ? 0 : static_cast<int>(year); }

}  // namespace

bool isLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

bool isValidDate(int day, int month, int year) {
  // The month must be known to lie in 1 to 12 before it indexes the table below.
  if (year <= 0 || month < 1 || month > 12 || day >= 32) return false;
  if (month == 2 && day == 29) return isLeapYear(year);
  return day <= kDaysOfMonth[month];
}

std::int32_t dayNumber(int day, int month, int year) {
  if (!isValidDate(day, month, year)) return HDate::kFallbackDayNumber;
  // Days since 1 March of year 0, counted in 400-year eras.
  std::int64_t y = month <= 2 ? std::int64_t{year} - 1 : year;
  // Years begin in March here, so a leap day is the last day of its year and does not shift the
  // months before it.
  std::int64_t era = floorDiv(y, 400);
  std::int64_t yearOfEra = y - era * 400;
  std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // Five months from March span 153 days; the formula gives the days before each month, such as
  // (153 * 1 + 2) / 5 = 31 for April.
  std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1 January 2000, y is 1999, era 4, yearOfEra 399 and dayOfYear 306, so dayOfEra is 146037
  // and the sum 584388 + 146037 + 1721120 = 2451545.
  return static_cast<std::int32_t>(era * 146097 + dayOfEra + 1721120);
}

HDate::HDate() : dayNumber_(kFallbackDayNumber) {
  HClockReading now = readLocalClock();
  // The :: selects the free function; the plain name would find the member without parameters.
  dayNumber_ = ::dayNumber(now.day, now.month, now.year);
}

HDate::HDate(int day, int month, int year) : dayNumber_(::dayNumber(day, month, year)) {}

HDate& HDate::assign(const HDate& other) {
  dayNumber_ = other.dayNumber_;
  return *this;
}

HDate HDate::fromDayNumber(std::int32_t number) { return HDate(DayNumberTag{}, number); }

HString& HDate::toText(HString& out) const {
  int d, m, y;
  getDayMonthYear(d, m, y);
  HStringBuilder builder;
  out = formatString(builder, "%02d/%02d/%04d", d, m, y).toString();
  return out;
}

// The inverse of dayNumber, with the same eras and March-based years.
void HDate::getDayMonthYear(int& day, int& month, int& year) const {
  std::int64_t z = std::int64_t{dayNumber_} - 1721120;
  std::int64_t era = floorDiv(z, 146097);
  std::int64_t dayOfEra = z - era * 146097;
  // The divisions take out the leap days before dividing by 365. On the last day of an era, 146096
  // - 100 + 4 - 1 = 145999 gives year 399; without the last term it would give 400.
  std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  // Months 10 and 11 from March are January and February, which belong to the next calendar year;
  // the line below adds that year.
  month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int HDate::day() const {
  int d, m, y;
  getDayMonthYear(d, m, y);
  return d;
}

int HDate::month() const {
  int d, m, y;
  getDayMonthYear(d, m, y);
  return m;
}

int HDate::year() const {
  int d, m, y;
  getDayMonthYear(d, m, y);
  return y;
}

void HDate::setDate(int day, int month, int year) { dayNumber_ = ::dayNumber(day, month, year); }

// A day of 0 or less is valid and counts back: setDay(0) on a date in March gives the last day of
// February.
void HDate::setDay(int day) {
  int d, m, y;
  getDayMonthYear(d, m, y);
  setDate(day, m, y);
}

void HDate::setMonth(int month) {
  int d, m, y;
  getDayMonthYear(d, m, y);
  setDate(d, month, y);
}

void HDate::setYear(int year) {
  int d, m, y;
  getDayMonthYear(d, m, y);
  setDate(d, m, year);
}

// Sets both parts in one step. Going from 31 March to 28 February by setMonth(2) first would pass
// through 31 February and fall back to 1900.
void HDate::setDayMonth(int day, int month) {
  int d, m, y;
  getDayMonthYear(d, m, y);
  setDate(day, month, y);
}

void HDate::addMonths(int n) {
  int d, m, y;
  getDayMonthYear(d, m, y);
  // Months counted from January of year 0; floor division keeps a negative
  // total in the right year instead of leaving month 0 or below.
  std::int64_t months = std::int64_t{y} * kMonthsPerYear + (m - 1) + n;
  // One month back from January 2004: 2004 * 12 + 0 - 1 = 24047, which is year 2003 with 11 left
  // over, so December.
  std::int64_t year = floorDiv(months, kMonthsPerYear);
  int month = static_cast<int>(months - year * kMonthsPerYear) + 1;
  // A year out of range arrives as 0, which validation rejects, giving the fallback date.
  setDate(d, month, clampYear(year));
}

void HDate::addYears(int n) {
  int d, m, y;
  getDayMonthYear(d, m, y);
  setDate(d, m, clampYear(std::int64_t{y} + n));
}

std::int32_t HDate::difference(const HDate& other) const {
  // Unchecked day numbers may lie far apart; wrap as 32-bit arithmetic does.
  return static_cast<std::int32_t>(std::int64_t{dayNumber_} - other.dayNumber_);
}

// Both pointers must be non-null. Comparing instead of subtracting avoids overflow for day numbers
// far apart.
int HDate::compare(const HDate* a, const HDate* b) {
  return a->dayNumber_ < b->dayNumber_ ? -1 : a->dayNumber_ > b->dayNumber_ ? 1 : 0;
}

bool HDate::setSystemDate() const {
  int d, m, y;
  getDayMonthYear(d, m, y);
  return setLocalDate(d, m, y);
}

void HDate::store(std::uint8_t* out) const { storeLittleEndian32(static_cast<std::uint32_t>(dayNumber_), out); }

void HDate::storeBigEndian(std::uint8_t* out) const { storeBigEndian32(static_cast<std::uint32_t>(dayNumber_), out); }

// The loaded number is taken unchecked, as in fromDayNumber.
HDate HDate::load(const std::uint8_t* in) {
  return HDate(DayNumberTag{}, static_cast<std::int32_t>(loadLittleEndian32(in)));
}
