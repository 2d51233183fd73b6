/*
 * Builds the list of texts an enumeration offers and copies a chosen value into a target. The
 * texts are made once, at construction, so entry i + 1 belongs to value i as the list stood then.
 */
#include "window/views/lists/HEnumType.h"

#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"

HEnumType::HEnumType(HMemberBinding* inner, const HPtrArray<void>* values, std::uint32_t fieldFlags, int copyByMember)
    : HWrappedType(inner), values_(values), fieldFlags_(fieldFlags), copyByMember_(copyByMember) {
  texts_.add(strDup(""));
  for (int i = 0; values_ && i < values_->count(); ++i) {
    void* value = values_->at(i);
    HString text;
    // The source is the address of an object pointer, as in copyValue, not the object itself.
    toText(text, &value);
    texts_.add(strDup(text.text() ? text.text() : ""));
  }
}

void HEnumType::copyValue(void* target, const void* source) const {
  if (!copyByMember_) {
    HWrappedType::copyValue(target, source);
    return;
  }
  void* value = objectOf(source);
  void* member = value ? inner_->locator()->locate(value, 0) : nullptr;
  // No chosen value or no member leaves the target unchanged.
  if (!member) return;
  inner_->setMember(target, member);
  inner_->locator()->release(member);
}
