/*
 * Implements integer, id and enumeration fields over one shared value block, a 32-bit integer.
 * Reads of a block go through integerValueAt, so text, streams, comparison and layout items treat
 * a null block alike, as 0. The id and enumeration types inherit this handling and replace the
 * value holder, the cell and the editor. An enumeration also keeps a list of item copies, from
 * which its holders receive their codes.
 */
#include "foundation/datamodel/HIntegerType.h"

#include <cmath>
#include <cstring>
#include <new>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HIntegerColumnValue.h"
#include "foundation/datamodel/HStringColumnValue.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/geometry/HRect.h"
#include "foundation/io/HStream.h"
#include "foundation/math/numbers.h"
#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/storedWords.h"

namespace {

constexpr int kDecimal = 10;

}  // namespace

HIntegerType::HIntegerType(std::uint32_t flags) : flags_(flags) {}

HString& HIntegerType::typeName(HString& out) const { return out = "Integer"; }

HString& HIntegerType::toText(HString& out, const void* block) const {
  HStringBuilder builder;
  builder.printf("%d", integerValueAt(block));
  return out = builder.toString();
}

// The block starts at 0, and a null text leaves it so. A null result means that the allocation
// failed; otherwise deleteValue frees the block.
void* HIntegerType::newValueFromText(const char* text, const char*) const {
  std::int32_t* block = new (std::nothrow) std::int32_t(0);
  if (block && text) *block = strToInt(text, kDecimal);
  return block;
}

double HIntegerType::toReal(const void* block) const { return integerValueAt(block); }

HValueHolder* HIntegerType::newValueHolder() const { return new (std::nothrow) HIntegerColumnValue(); }

void* HIntegerType::newValue() const { return new (std::nothrow) std::int32_t(0); }

void HIntegerType::deleteValue(void* block) const { delete static_cast<std::int32_t*>(block); }

// Writes four bytes, lowest first, whatever the machine's byte order: 258 goes out as 2, 1, 0, 0.
// The result is 1 only when the stream took all four.
int HIntegerType::writeValue(const void* block, HStream& stream) const {
  std::uint8_t bytes[4];
  storeLittleEndian32(static_cast<std::uint32_t>(integerValueAt(block)), bytes);
  return stream.write(bytes, sizeof bytes) == static_cast<int>(sizeof bytes) ? 1 : 0;
}

// The same with the highest byte first: 258 goes out as 0, 0, 1, 2.
int HIntegerType::writeValueBigEndian(const void* block, HStream& stream) const {
  std::uint8_t bytes[4];
  storeBigEndian32(static_cast<std::uint32_t>(integerValueAt(block)), bytes);
  return stream.write(bytes, sizeof bytes) == static_cast<int>(sizeof bytes) ? 1 : 0;
}

void HIntegerType::copyValue(void* target, const void* source) const {
  // The source is read in full before the target is written, so both may be the same block. The
  // target must not be null.
  std::int32_t value = integerValueAt(source);
  std::memcpy(target, &value, sizeof value);
}

// A null block compares equal to a stored 0.
int HIntegerType::compareValues(const void* a, const void* b) const {
  return compareInts(integerValueAt(a), integerValueAt(b));
}

HIdType::HIdType() : HIntegerType(0) {}

HString& HIdType::typeName(HString& out) const { return out = "ID"; }

HValueHolder* HIdType::newValueHolder() const { return new (std::nothrow) HIdColumnValue(); }

void HPtrArrayDeleter<HEnumItem>::destroy(HEnumItem* item) {
  // The text is an array made by strDup in the enumeration's constructor, hence delete[] and the
  // cast away from const.
  delete[] const_cast<char*>(item->text);
  delete item;
}

HEnumIntegerType::HEnumIntegerType(const HEnumItem* table)
    : HIntegerType(0), items_(HPtrArrayBase::kOwning, 10, 10), texts_(0, 10, 10) {
  // A null table gives an empty enumeration, and the entry with the null text ends the walk
  // without being added.
  for (const HEnumItem* item = table; item && item->text; ++item) {
    items_.add(new HEnumItem{item->code, strDup(item->text)});
    // The caller's strings must therefore outlive this type, while the texts in items_ are its
    // own.
    texts_.add(const_cast<char*>(item->text));  // never freed: the list does not own
  }
}

HValueHolder* HEnumIntegerType::newValueHolder() const {
  HEnumColumnValue* holder = new (std::nothrow) HEnumColumnValue();
  if (!holder) return nullptr;
  // Codes are added in item order, so a position in the holder's codes matches the same position
  // in items_.
  for (int i = 0; i < items_.count(); ++i) holder->addCode(items_.at(i)->code);
  return holder;
}

HGridCell* HIntegerType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HIntegerType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().integerEditor(*this, parent, HRect(x, y, width, height));
}

HLayoutItem* HIntegerType::createLayoutItem(const void* block, HFont* font) const {
  return typeViews().numberItem(integerValueAt(block), font);
}

HLayoutItem* HIntegerType::createLayoutItemForReal(double value, HFont* font) const {
  // Truncated toward zero; a value no 32-bit integer holds is clamped (NaN
  // shows as 0) rather than converted into undefined behaviour.
  std::int32_t number = 0;
  // Both bounds are tested before the cast, which also catches the infinities: 3e9 becomes
  // 2147483647, while 2.9 and -2.9 become 2 and -2.
  if (value >= 2147483647.0) {
    number = 2147483647;
  } else if (value <= -2147483648.0) {
    // Written as a subtraction because 2147483648 does not fit a 32-bit int literal.
    number = -2147483647 - 1;
  } else if (!std::isnan(value)) {
    // NaN fails both comparisons above and is kept from the cast by the last test, which leaves
    // number at 0.
    number = static_cast<std::int32_t>(value);
  }
  return typeViews().numberItem(number, font);
}

// Repeated from the base so that the views are handed an HIdType; the inherited body would pass an
// HIntegerType.
HGridCell* HIdType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HIdType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().integerEditor(*this, parent, HRect(x, y, width, height));
}

HGridCell* HEnumIntegerType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HEnumIntegerType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().choiceEditor(*this, parent, HRect(x, y, width, height));
}
