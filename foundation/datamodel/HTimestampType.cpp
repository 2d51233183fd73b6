/*
 * Implements the data type operations for date-time values whose blocks travel as untyped
 * pointers. Blocks are created here on the heap as HDateTime objects and go back through
 * deleteValue, while the holder and view factories connect the type to columns and to the
 * installed views. Allocation uses the non-throwing form of new, so the creating methods can
 * return null.
 */
#include "foundation/datamodel/HTimestampType.h"

#include <new>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HTimestampColumnValue.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/geometry/HRect.h"
#include "foundation/text/HString.h"
#include "foundation/time/HDateTime.h"

namespace {

const HDateTime* dateTimeAt(const void* block) { return static_cast<const HDateTime*>(block); }

}  // namespace

HString& HTimestampType::typeName(HString& out) const { return out = "Timestamp"; }

int HTimestampType::columns() const { return 12; }

HString& HTimestampType::toText(HString& out, const void* block) const {
  if (!block) {
    out.clear();
    return out;
  }
  return dateTimeAt(block)->toText(out);
}

void* HTimestampType::newValueFromText(const char* text, const char* pattern) const {
  return new (std::nothrow) HDateTime(text, pattern);
}

HValueHolder* HTimestampType::newValueHolder() const { return new (std::nothrow) HTimestampColumnValue(); }

void* HTimestampType::newValue() const { return new (std::nothrow) HDateTime(); }

// The cast restores the type the block was created with; deleting through a void pointer would be
// undefined. Null is accepted.
void HTimestampType::deleteValue(void* block) const { delete static_cast<HDateTime*>(block); }

void* HTimestampType::readValue(HStream& stream) const { return new (std::nothrow) HDateTime(stream); }

int HTimestampType::writeValue(const void* block, HStream& stream) const {
  // The null test comes first, so a missing block writes nothing and returns 0.
  return block && dateTimeAt(block)->write(stream) ? 1 : 0;
}

int HTimestampType::writeValueBigEndian(const void* block, HStream& stream) const {
  return block && dateTimeAt(block)->writeBigEndian(stream) ? 1 : 0;
}

void HTimestampType::copyValue(void* target, const void* source) const {
  // Assigns into an existing object: the target must already hold a constructed HDateTime, such as
  // one from newValue, not raw memory.
  if (target && source) static_cast<HDateTime*>(target)->assign(*dateTimeAt(source));
}

int HTimestampType::compareValues(const void* a, const void* b) const {
  // With a null on either side only presence is compared, as 0 or 1, so two nulls are equal.
  if (!a || !b) return compareInts(a != nullptr, b != nullptr);
  const HDateTime* x = dateTimeAt(a);
  const HDateTime* y = dateTimeAt(b);
  // The time decides only within one day: 23:00 on day 100 orders before 01:00 on day 101.
  int byDate = compareInts(x->date().dayNumber(), y->date().dayNumber());
  if (byDate != 0) return byDate;
  return compareInts(x->time().milliseconds(), y->time().milliseconds());
}

HGridCell* HTimestampType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HTimestampType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().timestampEditor(*this, parent, HRect(x, y, width, height));
}
