#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/containers/HValueArray.h"
#include "foundation/datamodel/HValueHolder.h"

// A text column value. The text is the holder's own heap copy, or null.
class HStringColumnValue : public HValueHolder {
 public:
  HStringColumnValue() = default;
  ~HStringColumnValue() override;

  void setValue(const void* block) override;
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

  // null for a null or empty text; else the text in single quotes with every
  // quote doubled. A line feed stays a raw line feed inside the quotes, which
  // the engine's string literal takes as it is.
  int writeSqlLiteral(HTextSink& sink, HDatabaseLiterals* database) override;
  // Only text columns: the text becomes an empty buffer of size + 1 bytes.
  int acceptsColumnType(int type, int size) override;
  void bindInfo(void*& buffer, int& size, int& type, int& flags) override;
  // Empties the text but keeps its buffer.
  void clear() override;
  int isNull() override;

  const char* text() const { return text_; }

 protected:
  // Takes a copy of the text; null stays null.
  void setText(const char* text);

  char* text_ = nullptr;
  std::int32_t bufferLength_ = 0;
};

// A yes/no value kept as the text "Y" or "N"; its value block is an integer.
class HFlagColumnValue : public HStringColumnValue {
 public:
  void setValue(const void* block) override;
  // 1 only for the exact text "Y".
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;
};

// One code of an enumeration: the first byte is compared, the second and
// third form the one-character text that is stored.
struct HEnumCode {
  char code;
  char text[2];
};

// An item index kept as the one-character code of the item; its value block
// is an integer.
class HEnumColumnValue : public HStringColumnValue {
 public:
  HEnumColumnValue();
  HEnumColumnValue(std::initializer_list<char> codes);

  void addCode(char code);
  int codeCount() const { return codes_.count(); }

  // An index out of range stands for the first code.
  void setValue(const void* block) override;
  // The index of the first code equal to the text's first character; 0 when
  // there is no text or no code matches.
  void* getValueCopy() override;
  void freeValueCopy(void* block) override;

 private:
  HValueArrayOf<HEnumCode> codes_;
};
