/*
 * Supplies the defaults of a field type, so a concrete type overrides just the operations it
 * supports. Unsupported ones answer with null, zero or an empty text. A few defaults forward
 * instead: createEditorDefault to createEditor, writeValueBigEndian to writeValue, and createCell
 * to the installed type views. dataTypeForCode picks the concrete type for a binding code.
 */
#include "foundation/datamodel/HDataType.h"

#include <cstring>
#include <new>

#include "foundation/datamodel/HDateType.h"
#include "foundation/datamodel/HIntegerType.h"
#include "foundation/datamodel/HRealType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/text/HString.h"

HDataType::~HDataType() = default;

HValueHolderBase* HDataType::createEditorDefault(HWindow* parent) const { return createEditor(parent, 0, 0, 0, 0); }

HString& HDataType::typeName(HString& out) const {
  // Cleared so that text the caller left in out is not taken for a result.
  out.clear();
  return out;
}

int HDataType::columns() const { return 8; }

int HDataType::rows() const { return 1; }

int HDataType::optionFlag() const { return 0; }

HLayoutItem* HDataType::createLayoutItem(const void*, HFont*) const { return nullptr; }

HString& HDataType::toText(HString& out, const void*) const {
  out.clear();
  return out;
}

HLayoutItem* HDataType::createLayoutItemForReal(double, HFont*) const { return nullptr; }

void* HDataType::newValueFromText(const char*, const char*) const { return nullptr; }

double HDataType::toReal(const void*) const { return 0.0; }

HValueHolder* HDataType::newValueHolder() const { return nullptr; }

void* HDataType::newValue() const { return nullptr; }

// Does nothing, matching newValue, which creates nothing; a type that allocates its values must
// override both.
void HDataType::deleteValue(void*) const {}

void* HDataType::readValue(HStream&) const { return nullptr; }

int HDataType::writeValue(const void*, HStream&) const { return 0; }

// Keeps the byte order of writeValue, so a type whose bytes depend on the order needs its own
// version.
int HDataType::writeValueBigEndian(const void* block, HStream& stream) const { return writeValue(block, stream); }

HDataType* dataTypeForCode(int code) {
  switch (code) {
    case kBindingString: return new (std::nothrow) HStringType(0, 20, 1);
    case kBindingFlag: return new (std::nothrow) HFlagType();
    case kBindingId: return new (std::nothrow) HIdType();
    case kBindingDate: return new (std::nothrow) HDateType();
    case kBindingReal: return new (std::nothrow) HRealType();
    default: return new (std::nothrow) HIntegerType(0);
  }
}

// Copies the pointer, not what it points to: afterwards both blocks refer to the same object.
void copyWordValue(void* target, const void* source) { std::memcpy(target, source, sizeof(void*)); }

std::int32_t integerValueAt(const void* block) {
  std::int32_t value = 0;
  // Copying bytes puts no alignment demand on the block.
  if (block) std::memcpy(&value, block, sizeof value);
  return value;
}

HGridCell* HDataType::createCell(const void* block) const { return typeViews().cell(*this, block); }
