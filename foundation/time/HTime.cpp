/*
 * Keeps a time as one signed 32-bit count of milliseconds and converts it to text and to four
 * stored bytes. Clock parts pass through toMilliseconds, while the interval constructor and load
 * fill the count directly. No path checks the range, so the same type holds times of day and
 * intervals.
 */
#include "foundation/time/HTime.h"

#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/time/HDateTime.h"
#include "foundation/time/localClock.h"
#include "foundation/time/storedWords.h"

namespace {

// The sum is formed wide and kept as its low 32 bits, so out-of-range parts
// wrap as the stored word does instead of overflowing.
std::int32_t toMilliseconds(std::int64_t hour, std::int64_t minute, std::int64_t second, std::int64_t millisecond) {
  // Parts past their usual range carry into the larger unit: 0 hours and 90 minutes give 5400000,
  // which reads back as hour 1, minute 30.
  return static_cast<std::int32_t>(millisecond + minute * HTime::kMillisecondsPerMinute +
                                   hour * HTime::kMillisecondsPerHour + second * HTime::kMillisecondsPerSecond);
}
}  // namespace

HTime::HTime() {
  HClockReading now = readLocalClock();
  milliseconds_ = toMilliseconds(now.hour, now.minute, now.second, now.millisecond);
}

HTime::HTime(int hour, int minute, int second, int millisecond)
    : milliseconds_(toMilliseconds(hour, minute, second, millisecond)) {}

// The day difference is scaled in 64 bits because 25 days already make 2160000000 ms, more than 32
// bits can hold signed. From 23:00 to 01:00 the next day gives 86400000 + 3600000 - 82800000 =
// 7200000, two hours.
HTime::HTime(const HDateTime& from, const HDateTime& to)
    : milliseconds_(static_cast<std::int32_t>((std::int64_t{to.date().dayNumber()} - from.date().dayNumber()) *
                                                  kMillisecondsPerDay +
                                              to.time().milliseconds() - from.time().milliseconds())) {}

void HTime::set(int hour, int minute, int second, int millisecond) {
  milliseconds_ = toMilliseconds(hour, minute, second, millisecond);
}

HString& HTime::toText(HString& out, int mode) const {
  HStringBuilder builder;
  if (mode == kTextSeconds)
    formatString(builder, "%02d:%02d:%02d", hour(), minute(), second());
  else
    formatString(builder, "%02d:%02d:%02d.%03d", hour(), minute(), second(), millisecond());
  out = builder.toString();
  return out;
}

// Compares instead of subtracting, since the difference of two counts with opposite signs can
// overflow.
int HTime::compare(const HTime* a, const HTime* b) {
  return a->milliseconds_ < b->milliseconds_ ? -1 : a->milliseconds_ > b->milliseconds_ ? 1 : 0;
}

void HTime::store(std::uint8_t* out) const { storeLittleEndian32(static_cast<std::uint32_t>(milliseconds_), out); }

void HTime::storeBigEndian(std::uint8_t* out) const {
  storeBigEndian32(static_cast<std::uint32_t>(milliseconds_), out);
}

HTime HTime::load(const std::uint8_t* in) {
  // The default constructor would read the clock, so the object starts from zeros that the next
  // line replaces.
  HTime time(0, 0, 0, 0);
  time.milliseconds_ = static_cast<std::int32_t>(loadLittleEndian32(in));
  return time;
}
