/*
 * Reads the local time from Windows and sets a date by overwriting three fields of a fresh
 * reading.
 */
#include "foundation/time/localClock.h"

#include <windows.h>

HClockReading readLocalClock() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

bool setLocalDate(int day, int month, int year) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  now.wYear = static_cast<WORD>(year);
  now.wMonth = static_cast<WORD>(month);
  now.wDay = static_cast<WORD>(day);
  // The weekday field still holds the old day, which SetLocalTime ignores.
  return SetLocalTime(&now) != 0;
}
