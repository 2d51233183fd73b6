#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HDataType.h"

// An integer field. The value block is one 32-bit signed integer.
class HIntegerType : public HDataType {
 public:
  // The flags are the integer editor's style flags.
  explicit HIntegerType(std::uint32_t flags);

  HString& typeName(HString& out) const override;
  // "%d"; a null block reads as 0.
  HString& toText(HString& out, const void* block) const override;
  // Radix 10; text that is not a number gives 0.
  void* newValueFromText(const char* text, const char* pattern) const override;
  double toReal(const void* block) const override;
  HValueHolder* newValueHolder() const override;
  void* newValue() const override;
  void deleteValue(void* block) const override;
  int writeValue(const void* block, HStream& stream) const override;
  int writeValueBigEndian(const void* block, HStream& stream) const override;
  // A null source gives 0.
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  std::uint32_t flags() const { return flags_; }

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  HLayoutItem* createLayoutItem(const void* block, HFont* font) const override;
  HLayoutItem* createLayoutItemForReal(double value, HFont* font) const override;

 private:
  std::uint32_t flags_;
};

// An object id: an integer whose 0 is the null id.
class HIdType : public HIntegerType {
 public:
  HIdType();

  HString& typeName(HString& out) const override;
  HValueHolder* newValueHolder() const override;

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
};

// One entry of an item table: a code character and its text. A table ends
// with an entry whose text is null.
struct HEnumItem {
  char code;
  const char* text;
};

// The items that an enumeration keeps are its own copies.
template <>
struct HPtrArrayDeleter<HEnumItem> {
  static void destroy(HEnumItem* item);
};

// An integer that indexes a list of items; shown as a choice of the texts.
class HEnumIntegerType : public HIntegerType {
 public:
  explicit HEnumIntegerType(const HEnumItem* table);

  // Holds every item code in table order.
  HValueHolder* newValueHolder() const override;

  const HPtrArray<HEnumItem>& items() const { return items_; }
  // The caller's own texts, in table order (not owned).
  const HPtrArray<char>& texts() const { return texts_; }

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;

 private:
  HPtrArray<HEnumItem> items_;
  HPtrArray<char> texts_;
};
