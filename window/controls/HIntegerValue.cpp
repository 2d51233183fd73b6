/*
 * Carries one 32-bit integer between a caller's block and getInt and setInt; a null block changes
 * nothing.
 */
#include "window/controls/HIntegerValue.h"

void HIntegerValue::setValue(const void* block) {
  if (block) setInt(*static_cast<const std::int32_t*>(block));
}

void* HIntegerValue::getValueCopy() { return new std::int32_t(getInt()); }

void HIntegerValue::freeValueCopy(void* block) { delete static_cast<std::int32_t*>(block); }
