/*
 * Reads the local time from the real-time clock, and changes the date by editing the calendar
 * fields of a fresh reading and converting them back to seconds.
 */
#include "foundation/time/localClock.h"

#include <ctime>

HClockReading readLocalClock() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / 1000000)};
}

bool setLocalDate(int day, int month, int year) {
  timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  tm local;
  if (!localtime_r(&now.tv_sec, &local)) return false;
  // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  // Let mktime decide daylight saving for the new date.
  local.tm_isdst = -1;
  time_t target = mktime(&local);
  if (target == static_cast<time_t>(-1)) return false;
  // The nanoseconds of the reading go back in, which keeps the fraction of the current second.
  timespec set = {target, now.tv_nsec};
  return clock_settime(CLOCK_REALTIME, &set) == 0;
}
