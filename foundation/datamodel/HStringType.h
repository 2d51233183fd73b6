#pragma once

#include <cstdint>

#include "foundation/datamodel/HDataType.h"

// A text field. The value block is one pointer to a heap text owned by the
// block, or null.
class HStringType : public HDataType {
 public:
  // Text editor style flags in bits 0-7.
  static constexpr std::int32_t kRichTextCell = 0x200;
  static constexpr std::int32_t kWidenToCell = 0x1000;

  HStringType(std::int32_t flags, std::int32_t columns, std::int32_t rows);

  HString& typeName(HString& out) const override;
  int columns() const override;
  int rows() const override;
  int optionFlag() const override;
  // A null block or a null text gives the empty string.
  HString& toText(HString& out, const void* block) const override;
  void* newValueFromText(const char* text, const char* pattern) const override;
  HValueHolder* newValueHolder() const override;
  void* newValue() const override;
  void deleteValue(void* block) const override;
  // The text with its NUL; a null text writes one zero byte.
  int writeValue(const void* block, HStream& stream) const override;
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  std::int32_t flags() const { return flags_; }

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  HLayoutItem* createLayoutItem(const void* block, HFont* font) const override;

 private:
  std::int32_t flags_;
  std::int32_t columns_;
  std::int32_t rows_;
};

// A yes/no field. Its value block is one 32-bit integer, 0 or 1, never a text
// pointer, so every operation that the text type would run on a text is
// replaced here by one on the integer.
class HFlagType : public HStringType {
 public:
  HFlagType();

  // A flag's check box is made only without a position: this gives null.
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
  HLayoutItem* createLayoutItem(const void* block, HFont* font) const override;

  int columns() const override;
  int rows() const override;
  // "Y" or "N", the form in which the flag's value holder keeps it.
  HString& toText(HString& out, const void* block) const override;
  // 1 for a text "Y", else 0.
  void* newValueFromText(const char* text, const char* pattern) const override;
  HValueHolder* newValueHolder() const override;
  void* newValue() const override;
  void deleteValue(void* block) const override;
  // The four bytes of the integer, as an integer type writes them.
  int writeValue(const void* block, HStream& stream) const override;
  int writeValueBigEndian(const void* block, HStream& stream) const override;
  // Any non-zero source stores 1.
  void copyValue(void* target, const void* source) const override;
  int compareValues(const void* a, const void* b) const override;

  // Made by the installed type views: a yes/no cell and a check box.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditorDefault(HWindow* parent) const override;
};

// A text that travels to a database in pieces of the block size.
class HLongStringType : public HStringType {
 public:
  explicit HLongStringType(std::int32_t blockSize);

  HString& typeName(HString& out) const override;
  HValueHolder* newValueHolder() const override;

  std::int32_t blockSize() const { return blockSize_; }

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;

 private:
  std::int32_t blockSize_;
};
