/*
 * Keeps a column's value as one heap text and converts it to and from the value block of its type:
 * a text pointer, a yes/no integer or an enumeration index. Each setValue ends in setText, so the
 * SQL literal, the bind data and the null test work on the text for all three classes. A block
 * from getValueCopy must return to freeValueCopy of the same class, since the text form frees two
 * allocations and the others one integer.
 */
#include "foundation/datamodel/HStringColumnValue.h"

#include <cstring>
#include <new>
#include <string>

#include "foundation/datamodel/HDataType.h"
#include "foundation/text/HTextSink.h"
#include "foundation/text/heapStrings.h"

namespace {

constexpr int kCodeCapacity = 20;

}  // namespace

HStringColumnValue::~HStringColumnValue() { delete[] text_; }

// The copy is made before the old text goes, so the argument may point into the holder's own text.
// The length set by acceptsColumnType belongs to the old buffer and is reset.
void HStringColumnValue::setText(const char* text) {
  char* copy = strDup(text);
  delete[] text_;
  text_ = copy;
  bufferLength_ = 0;
}

void HStringColumnValue::setValue(const void* block) { setText(block ? *static_cast<char* const*>(block) : nullptr); }

void* HStringColumnValue::getValueCopy() {
  char** block = new (std::nothrow) char*(nullptr);
  if (block) *block = strDup(text_);
  return block;
}

void HStringColumnValue::freeValueCopy(void* block) {
  if (!block) return;
  char** text = static_cast<char**>(block);
  delete[] * text;
  delete text;
}

int HStringColumnValue::writeSqlLiteral(HTextSink& sink, HDatabaseLiterals*) {
  if (isNull()) {
    sink.printf("%s", "null");
    return 1;
  }
  std::string literal(1, '\'');
  // Doubling keeps a quote from ending the literal early: O'Brien becomes 'O''Brien'.
  for (const char* p = text_; *p; ++p) {
    if (*p == '\'') literal += '\'';
    literal += *p;
  }
  literal += '\'';
  sink.printf("%s", literal.c_str());
  return 1;
}

// The old text is replaced only once the new buffer exists, so a result of 0 leaves the holder
// unchanged. Size 5 allocates 6 bytes, the last for the NUL, and bindInfo then reports 6.
int HStringColumnValue::acceptsColumnType(int type, int size) {
  if (type != kColumnText) return 0;
  if (size < 0) size = 0;
  char* buffer = new (std::nothrow) char[static_cast<std::size_t>(size) + 1];
  if (!buffer) return 0;
  buffer[0] = '\0';
  delete[] text_;
  text_ = buffer;
  bufferLength_ = size;
  return 1;
}

void HStringColumnValue::bindInfo(void*& buffer, int& size, int& type, int& flags) {
  buffer = text_;
  size = bufferLength_ + 1;
  type = kColumnText;
  flags = 0;
}

void HStringColumnValue::clear() {
  if (text_) text_[0] = '\0';
}

int HStringColumnValue::isNull() { return text_ == nullptr || text_[0] == '\0'; }

void HFlagColumnValue::setValue(const void* block) { setText(integerValueAt(block) != 0 ? "Y" : "N"); }

void* HFlagColumnValue::getValueCopy() {
  return new (std::nothrow) std::int32_t(text_ && std::strcmp(text_, "Y") == 0 ? 1 : 0);
}

void HFlagColumnValue::freeValueCopy(void* block) { delete static_cast<std::int32_t*>(block); }

HEnumColumnValue::HEnumColumnValue() : codes_(kCodeCapacity, kCodeCapacity) {}

HEnumColumnValue::HEnumColumnValue(std::initializer_list<char> codes) : HEnumColumnValue() {
  for (char code : codes) addCode(code);
}

void HEnumColumnValue::addCode(char code) {
  HEnumCode record{code, {code, '\0'}};
  codes_.add(&record);
}

// With the codes A, B and C, index 1 stores "B" and getValueCopy finds 1 again, while index 7
// stores "A". At least one code must have been added, because entry 0 is the fallback.
void HEnumColumnValue::setValue(const void* block) {
  std::int32_t index = integerValueAt(block);
  if (index < 0 || index >= codes_.count()) index = 0;
  setText(codes_.at(index)->text);
}

void* HEnumColumnValue::getValueCopy() {
  std::int32_t index = 0;
  if (text_) {
    for (int i = 0; i < codes_.count(); ++i) {
      if (codes_.at(i)->code == text_[0]) {
        index = i;
        break;
      }
    }
  }
  return new (std::nothrow) std::int32_t(index);
}

void HEnumColumnValue::freeValueCopy(void* block) { delete static_cast<std::int32_t*>(block); }
