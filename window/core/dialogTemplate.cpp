/*
 * Writes the fixed header of an in-memory dialog template at explicit byte offsets, little-endian,
 * so struct packing plays no part.
 */
#include "window/core/dialogTemplate.h"

#include "foundation/time/storedWords.h"

namespace {
// Keeps the low 16 bits, so a negative coordinate survives as two's complement: -5 is stored as
// 0xFFFB.
std::uint16_t word(int value) { return static_cast<std::uint16_t>(value); }
}  // namespace

void fillDialogTemplate(std::uint8_t* bytes, const HDialogBaseUnits& units, const HRect& bounds) {
  HSize origin = dialogUnitsFromPixels(units, bounds.x, bounds.y);
  HSize size = dialogUnitsFromPixels(units, bounds.cx, bounds.cy);
  storeLittleEndian32(kDialogTemplateStyle, bytes);
  storeLittleEndian32(0, bytes + 4);
  storeLittleEndian16(0, bytes + 8);
  storeLittleEndian16(word(origin.cx), bytes + 10);
  storeLittleEndian16(word(origin.cy), bytes + 12);
  storeLittleEndian16(word(size.cx), bytes + 14);
  storeLittleEndian16(word(size.cy), bytes + 16);
}
