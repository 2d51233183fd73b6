#include "window/controls/dateFields.h"

#include "foundation/time/HDate.h"

bool dateFromFields(std::int32_t day, std::int32_t month, std::int32_t year, HDate& out) {
  // The date rule reads days below 1 as counting back from the first of
  // the month; a field the user left empty or at 0 is no day.
  if (day < 1 || year > kLargestYear || !isValidDate(day, month, year)) return false;
  out = HDate(day, month, year);
  return true;
}

std::int32_t yearAfterTyping(std::int32_t value) { return value > kLargestYear ? value / 10 : value; }
