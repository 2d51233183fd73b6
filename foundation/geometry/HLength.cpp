/*
 * Reads a length from text and resolves it against a reference, with kind deciding how value
 * counts.
 */
#include "foundation/geometry/HLength.h"

#include <cstring>

#include "foundation/geometry/coordinates.h"
#include "foundation/math/numbers.h"

void HLength::parse(const char* text) {
  if (!text || !*text) {
    kind = kUnset;
    value = 0;
    return;
  }
  value = strToInt(text, 10);
  kind = text[std::strlen(text) - 1] == '%' ? kPercent : kAbsolute;
}

int HLength::resolve(int reference) const {
  switch (kind) {
    case kAbsolute: return value;
    // Multiplied as double, so a large reference cannot overflow: 50 percent of 301 is 150.5,
    // truncated to 150.
    case kPercent: return toCoordinate(static_cast<double>(reference) * value / 100);
    default: return reference;
  }
}
