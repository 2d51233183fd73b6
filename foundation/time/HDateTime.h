#pragma once

#include <cstdint>

#include "foundation/time/HDate.h"
#include "foundation/time/HTime.h"

class HStream;
class HString;

// A local date and a time of day.
class HDateTime {
 public:
  // Units of add.
  static constexpr int kSeconds = 1;
  static constexpr int kMinutes = 2;
  static constexpr int kHours = 3;
  static constexpr int kDays = 4;
  static constexpr int kWeeks = 5;
  static constexpr int kMonths = 6;
  static constexpr int kYears = 7;
  // Bytes of the stored form: the date's word, then the time's.
  static constexpr int kStoredSize = HDate::kStoredSize + HTime::kStoredSize;

  // Now: date and time from one reading of the local clock.
  HDateTime();
  // The date is validated as a whole (invalid: 1 January 1900), the time is not.
  HDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);
  HDateTime(const HDateTime& other) = default;
  HDateTime(HDate date, HTime time);
  // Today and now, then whatever the date parser reads from text by pattern
  // ("$DAY.$MON.$YEAR $HOUR:$MINUTE") sets both parts.
  HDateTime(const char* text, const char* pattern);
  // Reads the date's stored form, then the time's.
  explicit HDateTime(HStream& stream);
  HDateTime& assign(const HDateTime& other);
  HDateTime& operator=(const HDateTime& other) { return assign(other); }

  HDate& date() { return date_; }
  const HDate& date() const { return date_; }
  HTime& time() { return time_; }
  const HTime& time() const { return time_; }

  // The date's text (through its virtual toText), a blank, "hh:mm:ss". Sets out and returns it.
  HString& toText(HString& out) const;

  // Adds amount of a unit above; any other unit adds nothing. Afterwards the
  // time lies within its day (0 to 86,399,999 ms) and the whole days are
  // carried into the date, also for negative amounts.
  void add(int amount, int unit);

  // Both null 0; a null one is less than any date-time; else by day number,
  // then by milliseconds; -1, 0 or 1.
  static int compare(const HDateTime* a, const HDateTime* b);

  // The stored form: 8 bytes, machine order (little-endian) or with each
  // 32-bit word big-endian. The writers are true only when both words were
  // written; the time is not written after the date failed.
  bool write(HStream& stream) const;
  bool writeBigEndian(HStream& stream) const;
  void store(std::uint8_t* out) const;
  void storeBigEndian(std::uint8_t* out) const;
  static HDateTime load(const std::uint8_t* in);

 private:
  HDate date_;
  HTime time_;
};
