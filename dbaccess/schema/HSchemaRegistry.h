#pragma once

#include "foundation/serial/HTypeRegistry.h"

class HTagStream;
class RDBDesc;

// The serializer's registry of the schema description's eight classes:
// their type names and members, and how to make and destroy them when a
// description is read back. References from keys and foreign keys to
// columns, tables and keys come back as references to the same objects.
class HSchemaRegistry : public HTypeRegistry {
 public:
  HSchemaRegistry();

  // The description read, or null; the caller owns it.
  RDBDesc* readDescription(HTagStream& stream);

  void* createObject(HTypeInfo* type) override;
  HPtrArrayBase* createArray(HTypeInfo* elementType, std::uint32_t flags) override;
  // An object the read could not attach: only its own shell goes, since its
  // texts and lists are objects of the read that are destroyed on their own.
  void destroyObject(HTypeInfo* type, void* object) override;

 private:
  HStructType* desc_;
  HStructType* table_;
  HStructType* column_;
  HStructType* unique_;
  HStructType* reference_;
  HStructType* check_;
  HStructType* view_;
  HStructType* sequence_;
};
