/*
 * Copies raw byte values from stream to stream and makes the holders that carry them to a driver.
 * The block size given to the constructor sets both the copy's piece size and the holder's chunk;
 * the Raw variant fixes it at 512. There is no cell, no editor and no order.
 */
#include "foundation/datamodel/HLongRawType.h"

#include <memory>
#include <new>

#include "foundation/datamodel/HLongValueHolder.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HString.h"

namespace {

// Copies every byte of the source in pieces of the block size. The source's
// read position is left alone: the copy reads by offset.
void copyStream(HMemoryStream& target, const HMemoryStream& source, int blockSize) {
  if (blockSize <= 0) blockSize = HRawType::kBlockSize;
  std::unique_ptr<unsigned char[]> piece(new (std::nothrow) unsigned char[static_cast<std::size_t>(blockSize)]);
  if (!piece) return;
  for (int offset = 0; offset < source.contentSize();) {
    int n = source.copyOut(offset, piece.get(), blockSize);
    // A failed read or a short write ends the copy, and the target keeps what it has so far. 1200
    // bytes in blocks of 512 go as 512, 512 and 176.
    if (n <= 0 || target.write(piece.get(), n) != n) return;
    offset += n;
  }
}

}  // namespace

HLongRawType::HLongRawType(std::int32_t blockSize) : blockSize_(blockSize) {}

HGridCell* HLongRawType::createCell(const void*) const { return nullptr; }

HValueHolderBase* HLongRawType::createEditor(HWindow*, int, int, int, int) const { return nullptr; }

HString& HLongRawType::typeName(HString& out) const { return out = "LongRaw"; }

HValueHolder* HLongRawType::newValueHolder() const { return new (std::nothrow) HLongRawColumnValue(blockSize_); }

void HLongRawType::copyValue(void* target, const void* source) const {
  // Must come before the clear, which would otherwise empty the source too.
  if (source == target) return;
  HMemoryStream* to = static_cast<HMemoryStream*>(target);
  to->clear();
  if (source) copyStream(*to, *static_cast<const HMemoryStream*>(source), blockSize_);
}

int HLongRawType::compareValues(const void*, const void*) const { return 0; }

HRawType::HRawType() : HLongRawType(kBlockSize) {}

HString& HRawType::typeName(HString& out) const { return out = "Raw"; }

HValueHolder* HRawType::newValueHolder() const { return new (std::nothrow) HRawColumnValue(); }
