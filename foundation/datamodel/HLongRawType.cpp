#include "foundation/datamodel/HLongRawType.h"

#include <new>

#include "foundation/datamodel/HLongValueHolder.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HString.h"

HLongRawType::HLongRawType(std::int32_t blockSize) : blockSize_(blockSize) {}

HGridCell* HLongRawType::createCell(const void*) const { return nullptr; }

HValueHolderBase* HLongRawType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }

HString& HLongRawType::typeName(HString& out) const { return out = "LongRaw"; }

HValueHolder* HLongRawType::newValueHolder() const { return new (std::nothrow) HLongRawColumnValue(blockSize_); }

void HLongRawType::copyValue(void* target, const void* source) const {
  if (source == target) return;
  HMemoryStream* to = static_cast<HMemoryStream*>(target);
  to->clear();
  if (source)
    to->appendContentsOf(*static_cast<const HMemoryStream*>(source),
                         blockSize_ > 0 ? blockSize_ : HRawType::kBlockSize);
}

int HLongRawType::compareValues(const void*, const void*) const { return 0; }

HRawType::HRawType() : HLongRawType(kBlockSize) {}

HString& HRawType::typeName(HString& out) const { return out = "Raw"; }

HValueHolder* HRawType::newValueHolder() const { return new (std::nothrow) HRawColumnValue(); }
