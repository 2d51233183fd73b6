/*
 * Wraps the derived class's string access in a block of one pointer.
 */
#include "window/controls/HStringValue.h"

void HStringValue::setValue(const void* block) {
  if (block) setString(*static_cast<char* const*>(block));
}

void* HStringValue::getValueCopy() { return new char*(getString()); }

void HStringValue::freeValueCopy(void* block) {
  if (!block) return;
  char** cell = static_cast<char**>(block);
  // The text goes first, because the cell holds the pointer to it.
  delete[] * cell;
  delete cell;
}
