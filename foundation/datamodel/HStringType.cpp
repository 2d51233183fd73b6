/*
 * Implements the operations on text blocks, which hold a pointer to a heap text, and on flag
 * blocks, which hold a 32-bit integer. The flag type derives from the text type but overrides the
 * operations that would follow its integer as a pointer. A block from newValue or newValueFromText
 * has to be freed by deleteValue of the same type. Cells, editors and layout items come from the
 * installed type views.
 */
#include "foundation/datamodel/HStringType.h"

#include <cstring>
#include <new>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HLongValueHolder.h"
#include "foundation/datamodel/HStringColumnValue.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/geometry/HRect.h"
#include "foundation/io/HStream.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"
#include "foundation/time/storedWords.h"

namespace {

// A null block and a block holding a null text give the same result, so callers have one case to
// test.
const char* textAt(const void* block) { return block ? *static_cast<char* const*>(block) : nullptr; }

// Folds any non-zero integer to 1, so blocks holding 5 and 1 compare equal and are written as the
// same bytes.
std::int32_t flagAt(const void* block) {
  std::int32_t value = 0;
  if (block) std::memcpy(&value, block, sizeof value);
  return value != 0 ? 1 : 0;
}

// A short write counts as a failure, not as partial success.
int writeAll(HStream& stream, const void* bytes, int count) { return stream.write(bytes, count) == count ? 1 : 0; }

}  // namespace

HStringType::HStringType(std::int32_t flags, std::int32_t columns, std::int32_t rows)
    : flags_(flags), columns_(columns), rows_(rows) {}

HString& HStringType::typeName(HString& out) const { return out = "String"; }

int HStringType::columns() const { return columns_; }

int HStringType::rows() const { return rows_; }

// The result is the bit itself, 0x1000 or 0, not 1 or 0.
int HStringType::optionFlag() const { return flags_ & kWidenToCell; }

HString& HStringType::toText(HString& out, const void* block) const { return out = HString(textAt(block)); }

// Two allocations make up the block: the pointer, then the text it owns. If the first fails, the
// text is not copied and the result is null.
void* HStringType::newValueFromText(const char* text, const char*) const {
  char** block = new (std::nothrow) char*(nullptr);
  if (block) *block = strDup(text);
  return block;
}

HValueHolder* HStringType::newValueHolder() const { return new (std::nothrow) HStringColumnValue(); }

void* HStringType::newValue() const { return new (std::nothrow) char*(nullptr); }

void HStringType::deleteValue(void* block) const {
  if (!block) return;
  char** text = static_cast<char**>(block);
  // The text goes first, as its address is stored in the block freed next.
  delete[] * text;
  delete text;
}

// The text "ab" takes three bytes. A null text and an empty one write the same single zero byte,
// so the stream does not tell them apart.
int HStringType::writeValue(const void* block, HStream& stream) const {
  const char* text = textAt(block);
  if (!text) return writeAll(stream, "", 1);
  return writeAll(stream, text, static_cast<int>(std::strlen(text)) + 1);
}

// The target must already hold null or a heap text of its own, because its old pointer is deleted;
// raw memory will not do.
void HStringType::copyValue(void* target, const void* source) const {
  char** slot = static_cast<char**>(target);
  // The copy is made before the old text goes, so a block copied onto itself
  // keeps its text.
  char* copy = strDup(textAt(source));
  delete[] * slot;
  *slot = copy;
}

int HStringType::compareValues(const void* a, const void* b) const { return compareStrings(textAt(a), textAt(b)); }

// The 20 and 1 only fill the base class's fields: columns() and rows() are overridden below and
// answer 2 and -1.
HFlagType::HFlagType() : HStringType(0, 20, 1) {}

HValueHolderBase* HFlagType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }

// The inherited version would read the flag's integer as a text pointer, so this override has to
// stay even though it makes nothing.
HLayoutItem* HFlagType::createLayoutItem(const void*, HFont*) const { return nullptr; }

int HFlagType::columns() const { return 2; }

int HFlagType::rows() const { return -1; }

HString& HFlagType::toText(HString& out, const void* block) const { return out = flagAt(block) ? "Y" : "N"; }

// The match is exact: "y" and "Yes" give 0, as does a null text.
void* HFlagType::newValueFromText(const char* text, const char*) const {
  return new (std::nothrow) std::int32_t(text && std::strcmp(text, "Y") == 0 ? 1 : 0);
}

HValueHolder* HFlagType::newValueHolder() const { return new (std::nothrow) HFlagColumnValue(); }

void* HFlagType::newValue() const { return new (std::nothrow) std::int32_t(0); }

void HFlagType::deleteValue(void* block) const { delete static_cast<std::int32_t*>(block); }

int HFlagType::writeValue(const void* block, HStream& stream) const {
  std::uint8_t bytes[4];
  // A set flag is written as 01 00 00 00 here and as 00 00 00 01 by writeValueBigEndian, whatever
  // the machine's own byte order.
  storeLittleEndian32(static_cast<std::uint32_t>(flagAt(block)), bytes);
  return writeAll(stream, bytes, sizeof bytes);
}

int HFlagType::writeValueBigEndian(const void* block, HStream& stream) const {
  std::uint8_t bytes[4];
  storeBigEndian32(static_cast<std::uint32_t>(flagAt(block)), bytes);
  return writeAll(stream, bytes, sizeof bytes);
}

// A null source stores 0. The target needs no earlier value, unlike that of the text type, since
// nothing in it is freed.
void HFlagType::copyValue(void* target, const void* source) const {
  std::int32_t value = flagAt(source);
  std::memcpy(target, &value, sizeof value);
}

int HFlagType::compareValues(const void* a, const void* b) const { return compareInts(flagAt(a), flagAt(b)); }

HLongStringType::HLongStringType(std::int32_t blockSize) : HStringType(0, 20, 1), blockSize_(blockSize) {}

HString& HLongStringType::typeName(HString& out) const { return out = "LongString"; }

HValueHolder* HLongStringType::newValueHolder() const { return new (std::nothrow) HLongStringColumnValue(blockSize_); }

HGridCell* HStringType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HStringType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().stringEditor(*this, parent, HRect(x, y, width, height));
}

HLayoutItem* HStringType::createLayoutItem(const void* block, HFont* font) const {
  return typeViews().textItem(textAt(block), font);
}

HGridCell* HFlagType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HFlagType::createEditorDefault(HWindow* parent) const { return typeViews().checkBox(*this, parent); }

// The body matches the one in HStringType, but here *this has the type HLongStringType, which is
// what the views receive.
HGridCell* HLongStringType::createCell(const void* block) const { return typeViews().cell(*this, block); }

HValueHolderBase* HLongStringType::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return typeViews().stringEditor(*this, parent, HRect(x, y, width, height));
}
