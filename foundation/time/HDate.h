#pragma once

#include <cstdint>

class HString;

bool isLeapYear(int year);
// Days may be 0 or negative: they count back from the first of the month.
bool isValidDate(int day, int month, int year);
// The Julian day number; an invalid triple gives that of 1 January 1900.
std::int32_t dayNumber(int day, int month, int year);

// A calendar date as a Julian day number (1 January 2000 is 2451545), in the
// proleptic Gregorian calendar. Invalid dates are never stored: they become
// 1 January 1900.
class HDate {
 public:
  static constexpr std::int32_t kFallbackDayNumber = 2415021;  // 1 January 1900

  HDate(int day, int month, int year);
  HDate(const HDate& other) = default;
  virtual ~HDate() = default;
  HDate& operator=(const HDate& other) = default;

  // Stores the day number unchecked.
  static HDate fromDayNumber(std::int32_t number);

  std::int32_t dayNumber() const { return dayNumber_; }
  void getDayMonthYear(int& day, int& month, int& year) const;
  int day() const;
  int month() const;
  int year() const;

 protected:
  HDate() = default;
  std::int32_t dayNumber_ = kFallbackDayNumber;
};
