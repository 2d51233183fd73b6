/*
 * Reduces virtual-key codes to the ones the framework handles, by a range check, one remapping and
 * a table.
 */
#include "window/core/frameKeys.h"

namespace {
constexpr int kLastKey = 123;
constexpr int kPadMinus = 109;
constexpr int kPadMinusArrives = 108;

bool passesUnchanged(int key) {
  switch (key) {
    case 13:   // Enter
    case 27:   // Escape
    case 32:   // blank
    case 45:   // Insert
    case 46:   // Delete
    case 107:  // numeric-pad plus
    case 112:  // F1
    case 114:  // F3
    case 120:  // F9
    case 123:  // F12
      return true;
    // 33 to 40 are Page Up, Page Down, End, Home and the arrows; digit keys have their ASCII
    // codes.
    default: return (key >= 33 && key <= 40) || (key >= '0' && key <= '9');
  }
}
}  // namespace

int frameKeyCode(int virtualKey) {
  if (virtualKey < 1 || virtualKey > kLastKey) return 0;
  // Has to come before the table, which lacks 109 and would drop the key.
  if (virtualKey == kPadMinus) return kPadMinusArrives;
  return passesUnchanged(virtualKey) ? virtualKey : 0;
}
