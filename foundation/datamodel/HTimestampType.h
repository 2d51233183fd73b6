#pragma once

#include "foundation/datamodel/HDataType.h"

// A date and time of day. The value block is an HDateTime.
class HTimestampType : public HDataType {
 public:
  HString& typeName(HString& out) const override;
  int columns() const override;
  // A null block gives the empty string.
  HString& toText(HString& out, const void* block) const override;
  // Parts missing from the text take the parser's defaults.
  void* newValueFromText(const char* text, const char* pattern) const override;
  HValueHolder* newValueHolder() const override;
  // The current local time.
  void* newValue() const override;
  void deleteValue(void* block) const override;
  void* readValue(HStream& stream) const override;
  int writeValue(const void* block, HStream& stream) const override;
  int writeValueBigEndian(const void* block, HStream& stream) const override;
  // Copies only when both blocks exist.
  void copyValue(void* target, const void* source) const override;
  // A null block orders before any other; then date, then time of day.
  int compareValues(const void* a, const void* b) const override;

  // Made by the installed type views.
  HGridCell* createCell(const void* block) const override;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const override;
};
