/*
 * Moves dates between heap HDate blocks and a control's getDate and setDate; freeValueCopy
 * releases what getValueCopy made.
 */
#include "window/controls/HDateValue.h"

void HDateValue::setValue(const void* block) {
  if (block) setDate(*static_cast<const HDate*>(block));
}

void* HDateValue::getValueCopy() {
  if (!holdsValidValue()) return nullptr;
  return new HDate(getDate());
}

void HDateValue::freeValueCopy(void* block) { delete static_cast<HDate*>(block); }
