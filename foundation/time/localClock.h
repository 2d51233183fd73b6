#pragma once

// The computer's local clock: the one place where dates and times meet the
// operating system.

struct HClockReading {
  int year;
  int month;  // 1 to 12
  int day;
  int hour;
  int minute;
  int second;
  int millisecond;
};

HClockReading readLocalClock();
// Sets the local date and keeps the current local time of day; false when
// the system refuses (no privilege, unrepresentable date).
bool setLocalDate(int day, int month, int year);
