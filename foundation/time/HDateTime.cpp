/*
 * Joins a date and a time of day into one value. Most operations pass the work to the two parts,
 * date first, and the stored form follows the same order. The parts influence each other only in
 * add, which works on days and milliseconds in 64 bits and carries whole days from the time into
 * the date.
 */
#include "foundation/time/HDateTime.h"

#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/HDateParser.h"
#include "foundation/time/localClock.h"

namespace {
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

HDateTime fromClock(const HClockReading& now) {
  return HDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second, now.millisecond);
}
}  // namespace

// Both parts come from a single reading; with two, a midnight in between could pair the old day
// with the new day's time.
HDateTime::HDateTime() : HDateTime(fromClock(readLocalClock())) {}

HDateTime::HDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : date_(day, month, year), time_(hour, minute, second, millisecond) {}

// The date is taken by value as a plain HDate, so a partial date passed here loses its precision.
HDateTime::HDateTime(HDate date, HTime time) : date_(date), time_(time) {}

HDateTime::HDateTime(const char* text, const char* pattern) : HDateTime() { HDateParser(text, pattern).result(*this); }

// Members are initialized in the order of their declaration, so date_ must stay declared before
// time_ for the words to be read in stored order.
HDateTime::HDateTime(HStream& stream) : date_(stream), time_(stream) {}

HDateTime& HDateTime::assign(const HDateTime& other) {
  date_.assign(other.date_);
  time_.assign(other.time_);
  return *this;
}

HString& HDateTime::toText(HString& out) const {
  HString dateText, timeText;
  date_.toText(dateText);
  time_.toText(timeText, HTime::kTextSeconds);
  HStringBuilder builder;
  out = formatString(builder, "%s %s", dateText.text(), timeText.text()).toString();
  return out;
}

void HDateTime::add(int amount, int unit) {
  std::int64_t days = date_.dayNumber();
  // 64 bits are needed: 600 hours are already 2,160,000,000 ms, more than a signed 32-bit integer
  // holds.
  std::int64_t milliseconds = time_.milliseconds();
  switch (unit) {
    case kSeconds: milliseconds += std::int64_t{amount} * HTime::kMillisecondsPerSecond; break;
    case kMinutes: milliseconds += std::int64_t{amount} * HTime::kMillisecondsPerMinute; break;
    case kHours: milliseconds += std::int64_t{amount} * HTime::kMillisecondsPerHour; break;
    case kDays: days += amount; break;
    case kWeeks: days += std::int64_t{amount} * 7; break;
    case kMonths:
      // Calendar units change the date itself, so the day count is read again afterwards. 31
      // January plus one month becomes 1 January 1900, as February has no such day.
      date_.addMonths(amount);
      days = date_.dayNumber();
      break;
    case kYears:
      date_.addYears(amount);
      days = date_.dayNumber();
      break;
    // No early return: an unknown unit still brings a time outside its day back into range below.
    default: break;
  }
  // Floor division, so that going back past midnight lands on the previous
  // day instead of leaving a negative time of day.
  std::int64_t carried = floorDiv(milliseconds, HTime::kMillisecondsPerDay);
  // For 00:30 less one hour, 1,800,000 - 3,600,000 = -1,800,000 carries -1 day and leaves
  // 84,600,000 ms, which is 23:30.
  milliseconds -= carried * HTime::kMillisecondsPerDay;
  date_.assign(HDate::fromDayNumber(static_cast<std::int32_t>(days + carried)));
  time_.set(0, 0, 0, static_cast<int>(milliseconds));
}

int HDateTime::compare(const HDateTime* a, const HDateTime* b) {
  // Nulls are settled first, because the comparisons below reach into both objects.
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  int byDate = HDate::compare(&a->date_, &b->date_);
  return byDate != 0 ? byDate : HTime::compare(&a->time_, &b->time_);
}

// If the time fails, the date's 4 bytes have already gone to the stream.
bool HDateTime::write(HStream& stream) const { return date_.write(stream) && time_.write(stream); }

bool HDateTime::writeBigEndian(HStream& stream) const {
  return date_.writeBigEndian(stream) && time_.writeBigEndian(stream);
}

// Needs room for kStoredSize bytes; load relies on the same offset for the time.
void HDateTime::store(std::uint8_t* out) const {
  date_.store(out);
  time_.store(out + HDate::kStoredSize);
}

void HDateTime::storeBigEndian(std::uint8_t* out) const {
  date_.storeBigEndian(out);
  time_.storeBigEndian(out + HDate::kStoredSize);
}

HDateTime HDateTime::load(const std::uint8_t* in) {
  return HDateTime(HDate::load(in), HTime::load(in + HDate::kStoredSize));
}
