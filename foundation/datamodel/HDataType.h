#pragma once

#include <cstdint>

class HFont;
class HGridCell;
class HLayoutItem;
class HStream;
class HString;
class HValueHolder;
class HValueHolderBase;
class HWindow;

// The type of one field: how its value block is laid out, created, copied,
// compared, written and shown. Values are always passed as untyped pointers to
// their value blocks; the objects that hold the values own the blocks.
class HDataType {
 public:
  HDataType() = default;
  HDataType(const HDataType&) = delete;
  HDataType& operator=(const HDataType&) = delete;
  virtual ~HDataType();

  // The operations that show a value (grid cells, editors, layout items)
  // make what the installed type views make (HTypeViews).
  virtual HGridCell* createCell(const void* block) const;
  // The new editor control's value interface, or null.
  virtual HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const = 0;
  virtual HValueHolderBase* createEditorDefault(HWindow* parent) const;
  virtual HString& typeName(HString& out) const;
  // Editor width in characters and height in lines; -1 or 0 keeps the size
  // the control gives itself.
  virtual int columns() const;
  virtual int rows() const;
  // Non-zero when a form widens the field's control to its layout cell.
  virtual int optionFlag() const;
  virtual HLayoutItem* createLayoutItem(const void* block, HFont* font) const;
  virtual HString& toText(HString& out, const void* block) const;
  virtual HLayoutItem* createLayoutItemForReal(double value, HFont* font) const;
  virtual void* newValueFromText(const char* text, const char* pattern) const;
  virtual double toReal(const void* block) const;
  virtual HValueHolder* newValueHolder() const;
  virtual void* newValue() const;
  virtual void deleteValue(void* block) const;
  virtual void* readValue(HStream& stream) const;
  // 1 when every byte was written, else 0.
  virtual int writeValue(const void* block, HStream& stream) const;
  virtual int writeValueBigEndian(const void* block, HStream& stream) const;
  virtual void copyValue(void* target, const void* source) const = 0;
  virtual int compareValues(const void* a, const void* b) const = 0;
};

// Binding codes of the offset-and-code binding constructors.
constexpr int kBindingString = 2;
constexpr int kBindingFlag = 3;
constexpr int kBindingId = 4;
constexpr int kBindingDate = 5;
constexpr int kBindingReal = 6;

// A new data type for a binding code (any unknown code is an integer); null
// when memory runs out.
HDataType* dataTypeForCode(int code);

// The copy of types whose value block is one word (a pointer).
void copyWordValue(void* target, const void* source);

// The 32-bit value of an integer value block; 0 for a null block.
std::int32_t integerValueAt(const void* block);
