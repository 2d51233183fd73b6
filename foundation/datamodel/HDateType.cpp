/*
 * Copies, compares and presents date values whose block is an HDate. Ordering goes by day number,
 * while cells and editors are left to the installed type views. Values travel to a driver through
 * the HDateColumnValue that newValueHolder makes.
 */
#include "foundation/datamodel/HDateType.h"

#include <new>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HDateColumnValue.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/geometry/HRect.h"
#include "foundation/text/HString.h"
#include "foundation/time/HDate.h"

HString& HDateType::typeName(HString& out) const { return out = "Date"; }

int HDateType::columns() const { return 0; }

HValueHolder* HDateType::newValueHolder() const { return new (std::nothrow) HDateColumnValue(); }

void HDateType::copyValue(void* target, const void* source) const {
  // A null on either side leaves the target as it was.
  if (!target || !source) return;
  static_cast<HDate*>(target)->assign(*static_cast<const HDate*>(source));
}

int HDateType::compareValues(const void* a, const void* b) const {
  // With a null involved, only presence is compared, 0 against 1, so two nulls are equal.
  if (!a || !b) return compareInts(a != nullptr, b != nullptr);
  return compareInts(static_cast<const HDate*>(a)->dayNumber(), static_cast<const HDate*>(b)->dayNumber());
}

HGridCell* HDateType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HDateType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().dateEditor(*this, parent, HRect(x, y, width, height));
}
