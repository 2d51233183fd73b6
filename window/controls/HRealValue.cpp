/*
 * Carries a real number in and out of untyped blocks through the derived getReal and setReal.
 */
#include "window/controls/HRealValue.h"

void HRealValue::setValue(const void* block) {
  if (block) setReal(*static_cast<const double*>(block));
}

void* HRealValue::getValueCopy() { return new double(getReal()); }

void HRealValue::freeValueCopy(void* block) { delete static_cast<double*>(block); }
