/*
 * Describes a choice among texts by its index. It owns copies of the texts and hands them to each
 * choicer it makes as an editor.
 */
#include "window/controls/HRadioChoiceType.h"

#include <cstdint>

#include "foundation/containers/comparators.h"
#include "foundation/text/heapStrings.h"
#include "window/controls/HRadioChoicer.h"

HRadioChoiceType::HRadioChoiceType(const HPtrArray<char>& texts) {
  for (int i = 0; i < texts.count(); ++i) texts_.add(strDup(texts.at(i)));
}

HValueHolderBase* HRadioChoiceType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  // The caller gets just the value holder; its owner() leads back to the choicer.
  return (new HRadioChoicer(parent, texts_, x, y, width, height))->valueHolder();
}

void HRadioChoiceType::copyValue(void* target, const void* source) const {
  // A null on either side leaves the target as it was.
  if (target && source) *static_cast<std::int32_t*>(target) = *static_cast<const std::int32_t*>(source);
}

int HRadioChoiceType::compareValues(const void* a, const void* b) const {
  // Orders by index, not by the wording of the texts.
  return compareInts(integerValueAt(a), integerValueAt(b));
}
