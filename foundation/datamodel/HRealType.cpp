/*
 * Treats a value block as the bytes of one double, with a null block read as 0.0, and leaves cells
 * and editors to the installed type views.
 */
#include "foundation/datamodel/HRealType.h"

#include <cstring>
#include <new>

#include "foundation/datamodel/HRealColumnValue.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/geometry/HRect.h"
#include "foundation/text/HString.h"

namespace {

double realAt(const void* block) {
  double value = 0.0;
  if (block) std::memcpy(&value, block, sizeof value);
  return value;
}

}  // namespace

HString& HRealType::typeName(HString& out) const { return out = "Real"; }

double HRealType::toReal(const void* block) const { return realAt(block); }

HValueHolder* HRealType::newValueHolder() const { return new (std::nothrow) HRealColumnValue(); }

// The value passes through a local, so a null source stores 0.0 and a block may be copied onto
// itself.
void HRealType::copyValue(void* target, const void* source) const {
  double value = realAt(source);
  std::memcpy(target, &value, sizeof value);
}

int HRealType::compareValues(const void* a, const void* b) const {
  double x = realAt(a);
  double y = realAt(b);
  // A NaN on either side fails this test and gives -1; 2.0 against 1.0 passes it and gives 1.
  if (!(x >= y)) return -1;
  return x > y ? 1 : 0;
}

HGridCell* HRealType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HRealType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().realEditor(*this, parent, HRect(x, y, width, height));
}
