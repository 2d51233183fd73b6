#pragma once

#include <cstdint>

class HStream;
class HString;

bool isLeapYear(int year);
// Days may be 0 or negative: they count back from the first of the month.
bool isValidDate(int day, int month, int year);
// The Julian day number; an invalid triple gives that of 1 January 1900.
std::int32_t dayNumber(int day, int month, int year);

// A calendar date as a Julian day number (1 January 2000 is 2451545), in the
// proleptic Gregorian calendar, local time. Invalid dates are never stored:
// every operation that builds one from day, month and year stores
// 1 January 1900 instead.
class HDate {
 public:
  static constexpr std::int32_t kFallbackDayNumber = 2415021;  // 1 January 1900
  // Bytes of the stored form: the day number as one 32-bit word.
  static constexpr int kStoredSize = 4;

  // Today, from the local clock.
  HDate();
  HDate(int day, int month, int year);
  // Reads the stored form (machine order); a short read gives 1 January 1900.
  // The stream forms are defined beside the streams, in io/valueStreams.cpp.
  explicit HDate(HStream& stream);
  HDate(const HDate& other) = default;
  virtual ~HDate() = default;
  // Copies the day number only; a partial date assigned a plain date stays
  // a partial date.
  HDate& assign(const HDate& other);
  HDate& operator=(const HDate& other) { return assign(other); }

  // Stores the day number unchecked.
  static HDate fromDayNumber(std::int32_t number);

  // "dd/mm/yyyy"; sets out and returns it.
  virtual HString& toText(HString& out) const;

  std::int32_t dayNumber() const { return dayNumber_; }
  void getDayMonthYear(int& day, int& month, int& year) const;
  int day() const;
  int month() const;
  int year() const;

  void setDate(int day, int month, int year);
  void setDay(int day);
  void setMonth(int month);
  void setYear(int year);
  void setDayMonth(int day, int month);
  // Whole years are carried, also for negative n; the day is kept, so a day
  // the target month lacks gives 1 January 1900.
  void addMonths(int n);
  void addYears(int n);

  // This day number minus the other's.
  std::int32_t difference(const HDate& other) const;
  // -1, 0 or 1 by day number.
  static int compare(const HDate* a, const HDate* b);

  // Sets the computer's local date to this date, keeping the local time of
  // day; false when the system refuses.
  bool setSystemDate() const;

  // The stored form: 4 bytes, machine order (little-endian) or big-endian.
  // The writers are true when all 4 bytes were written.
  bool write(HStream& stream) const;
  bool writeBigEndian(HStream& stream) const;
  void store(std::uint8_t* out) const;
  void storeBigEndian(std::uint8_t* out) const;
  static HDate load(const std::uint8_t* in);

 protected:
  struct DayNumberTag {};
  HDate(DayNumberTag, std::int32_t number) : dayNumber_(number) {}

  std::int32_t dayNumber_;
};
