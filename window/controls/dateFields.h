#pragma once

#include <cstdint>

class HDate;

// What the day, month and year fields of a date editor mean.

// The year field holds four digits: a fifth typed one is dropped.
constexpr std::int32_t kLargestYear = 9999;

// The date the three fields show; false, leaving out alone, when they make
// none: an empty field, day 0, 31/02, 29/02 of a common year, month 13.
bool dateFromFields(std::int32_t day, std::int32_t month, std::int32_t year, HDate& out);

// The year field's value once a digit has been typed into it: a value of
// more than four digits loses its last one.
std::int32_t yearAfterTyping(std::int32_t value);
