#pragma once

#include <cstdint>

#include "foundation/datamodel/HDataType.h"

// Raw bytes of any length. The value block is an HMemoryStream; the bytes
// travel in pieces of the block size.
class HLongRawType : public HDataType {
 public:
  explicit HLongRawType(std::int32_t blockSize);

  // Raw bytes are neither shown in a grid nor edited.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;

  HString& typeName(HString& out) const override;
  HValueHolder* newValueHolder() const override;
  // Empties the target stream and copies the whole source stream into it.
  void copyValue(void* target, const void* source) const override;
  // Byte streams have no order.
  int compareValues(const void* a, const void* b) const override;

  std::int32_t blockSize() const { return blockSize_; }

 private:
  std::int32_t blockSize_;
};

class HRawType : public HLongRawType {
 public:
  static constexpr std::int32_t kBlockSize = 512;

  HRawType();

  HString& typeName(HString& out) const override;
  HValueHolder* newValueHolder() const override;
};
