/*
 * Turns a value block into the object it points to and leaves the rest to the inner binding.
 * Cells, layout items and comparison take the object itself, while text and number are read from a
 * member that the locator finds and must get back through release().
 */
#include "window/views/lists/HWrappedType.h"

#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/text/HString.h"
#include "window/views/grid/HGridCell.h"

HWrappedType::HWrappedType(HMemberBinding* inner) : inner_(inner) {}

HWrappedType::~HWrappedType() { delete inner_; }

void* HWrappedType::objectOf(const void* block) { return block ? *static_cast<void* const*>(block) : nullptr; }

HGridCell* HWrappedType::createCell(const void* block) const {
  void* object = objectOf(block);
  // An empty value still gets a drop cell, just with no cell inside.
  return new HDropGridCell(object ? inner_->createCell(object) : nullptr);
}

int HWrappedType::columns() const { return inner_->dataType()->columns(); }

int HWrappedType::rows() const { return inner_->dataType()->rows(); }

HString& HWrappedType::toText(HString& out, const void* block) const {
  // Cleared before the checks, so a missing object or member gives an empty text and not the
  // caller's old one.
  out.clear();
  void* object = objectOf(block);
  if (!object) return out;
  void* member = inner_->locator()->locate(object, 0);
  if (!member) return out;
  inner_->dataType()->toText(out, member);
  inner_->locator()->release(member);
  return out;
}

HLayoutItem* HWrappedType::createLayoutItem(const void* block, HFont* font) const {
  void* object = objectOf(block);
  return object ? inner_->createLayoutItem(object, font) : nullptr;
}

HLayoutItem* HWrappedType::createLayoutItemForReal(double value, HFont* font) const {
  return inner_->dataType()->createLayoutItemForReal(value, font);
}

double HWrappedType::toReal(const void* block) const {
  void* object = objectOf(block);
  // No object reads as 0.0, as does a missing member below; callers cannot tell either from a real
  // zero.
  if (!object) return 0.0;
  void* member = inner_->locator()->locate(object, 0);
  if (!member) return 0.0;
  // Read into a local first, because the member must not be used after its release.
  const double value = inner_->dataType()->toReal(member);
  inner_->locator()->release(member);
  return value;
}

void HWrappedType::copyValue(void* target, const void* source) const { copyWordValue(target, source); }

int HWrappedType::compareValues(const void* a, const void* b) const {
  return inner_->compareMembers(objectOf(a), objectOf(b));
}
