#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/typedValues.h"
#include "foundation/time/HDateTime.h"

class HStorage;

// The values of a statement's bind parameters by number, each in the form a
// value of its type is read in: for VARCHAR the address of a word holding
// the text pointer, for the other types the address of the value itself
// (RAW an HRawBytes, BLOB and TEXT an HMemoryStream). Not owned.
using HParameterList = std::vector<const void*>;

// A constant, a bind parameter, a value stored in another row, or NULL, as
// compiled statements carry them.
class HSqlValue {
 public:
  static constexpr std::int32_t kParameter = 0;
  static constexpr std::int32_t kOwned = 1;
  static constexpr std::int32_t kReference = 2;
  static constexpr std::int32_t kNull = 3;

  // A NULL of the type.
  explicit HSqlValue(std::int32_t type = kNoValueType);
  // Bind parameter number of the type.
  static HSqlValue parameter(std::int32_t number, std::int32_t type);
  // The value stored in whatever element the word holds when it is read (a
  // slot of another row source's current row); the word is not owned.
  static HSqlValue reference(const std::uint32_t* word, std::int32_t type);
  // An owned constant holding a copy of the descriptor's value: VARCHAR,
  // INTEGER, REAL and DATE are copied, other types keep the caller's data.
  // Null data gives NULL.
  explicit HSqlValue(const HTypedValue& value);
  // Owned constants are copied deeply.
  HSqlValue(const HSqlValue& other);
  HSqlValue& operator=(const HSqlValue& other);
  ~HSqlValue();

  std::int32_t kind() const { return kind_; }
  std::int32_t type() const { return type_; }
  std::int32_t parameterNumber() const { return number_; }
  bool isNull() const { return kind_ == kNull; }
  // The word a reference reads, null for the other kinds.
  const std::uint32_t* referencedWord() const { return kind_ == kReference ? reference_ : nullptr; }

  // Points a parameter at its entry; 0 when the list has none.
  int resolve(const HParameterList& parameters);
  // The contents: for VARCHAR the text, for the other types the value bytes
  // (a referenced element's stored bytes, locked until release); null for
  // NULL. 0 when unresolved or the element cannot be locked.
  int read(HStorage& storage, const void*& contents);
  void release(HStorage& storage);
  // {type, contents} for storing the value; 0 for a reference, which has no
  // contents of its own before it is read.
  int pair(HTypedValue& out) const;

 private:
  void copyOwned(const HSqlValue& other);

  std::int32_t kind_ = kNull;
  std::int32_t type_ = kNoValueType;
  std::int32_t number_ = -1;
  const std::uint32_t* reference_ = nullptr;
  // The resolved pointer: for VARCHAR the address of the text pointer.
  const void* resolved_ = nullptr;
  std::uint32_t locked_ = 0;

  // The owned copies.
  std::string text_;
  const char* textPointer_ = nullptr;
  std::int32_t integer_ = 0;
  double real_ = 0;
  std::unique_ptr<HDateTime> date_;
  const void* foreign_ = nullptr;
};

// The row value at a column word against an operand, by the type: 1 with a
// negative, zero or positive result, -1 when either side is NULL; 0 and
// "Unsupported data type\n" for a type that has no comparison.
int compareSqlValues(HStorage& storage, std::int32_t columnWord, std::int32_t type, HSqlValue& operand,
                     const std::uint32_t* row, int& result);
