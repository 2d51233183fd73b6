#include "foundation/time/HDate.h"

namespace {
constexpr int kDaysOfMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Floor division, so that day arithmetic stays exact for negative values.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
}  // namespace

bool isLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

bool isValidDate(int day, int month, int year) {
  if (year <= 0 || month < 1 || month > 12 || day >= 32) return false;
  if (month == 2 && day == 29) return isLeapYear(year);
  return day <= kDaysOfMonth[month];
}

std::int32_t dayNumber(int day, int month, int year) {
  if (!isValidDate(day, month, year)) return HDate::kFallbackDayNumber;
  // Days since 1 March of year 0, counted in 400-year eras.
  std::int64_t y = month <= 2 ? std::int64_t{year} - 1 : year;
  std::int64_t era = floorDiv(y, 400);
  std::int64_t yearOfEra = y - era * 400;
  std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int32_t>(era * 146097 + dayOfEra + 1721120);
}

HDate::HDate(int day, int month, int year) : dayNumber_(::dayNumber(day, month, year)) {}

HDate HDate::fromDayNumber(std::int32_t number) {
  HDate date;
  date.dayNumber_ = number;
  return date;
}

void HDate::getDayMonthYear(int& day, int& month, int& year) const {
  std::int64_t z = std::int64_t{dayNumber_} - 1721120;
  std::int64_t era = floorDiv(z, 146097);
  std::int64_t dayOfEra = z - era * 146097;
  std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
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
