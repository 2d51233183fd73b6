/*
 * Carries one operand of a compiled statement and gives out its contents whatever its kind.
 * Parameters and owned constants are read through resolved_, which resolve or copyOwned sets,
 * while a reference follows its word anew at each read. A parameter must therefore be resolved
 * before it is read, and a read must be followed by release, because a reference keeps its element
 * locked in between. compareSqlValues sets a row's stored element against such an operand.
 */
#include "dbengine/sql/compile/HSqlValue.h"

#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/engineErrors.h"
#include "foundation/io/HMemoryStream.h"
#include "foundation/text/HTextSink.h"

HSqlValue::HSqlValue(std::int32_t type) : type_(type) {}

HSqlValue HSqlValue::parameter(std::int32_t number, std::int32_t type) {
  HSqlValue value(type);
  value.kind_ = kParameter;
  value.number_ = number;
  return value;
}

HSqlValue HSqlValue::reference(const std::uint32_t* word, std::int32_t type) {
  HSqlValue value(type);
  value.kind_ = kReference;
  value.reference_ = word;
  // read and referencedWord go by reference_; the word may change from row to row, so no element
  // number is kept here.
  value.resolved_ = word;
  return value;
}

HSqlValue::HSqlValue(const HTypedValue& value) : type_(value.type) {
  if (!value.data) return;
  kind_ = kOwned;
  switch (type_) {
    case kTypeVarchar: text_ = static_cast<const char*>(value.data); break;
    case kTypeInteger: integer_ = *static_cast<const std::int32_t*>(value.data); break;
    case kTypeReal: real_ = *static_cast<const double*>(value.data); break;
    case kTypeDate: date_ = std::make_unique<HDateTime>(*static_cast<const HDateTime*>(value.data)); break;
    default: foreign_ = value.data; break;
  }
  // Passing the value itself skips the copying and only aims resolved_ at the member just filled.
  copyOwned(*this);
}

// Points the resolved pointer of an owned value at its own copy.
void HSqlValue::copyOwned(const HSqlValue& other) {
  if (this != &other) {
    text_ = other.text_;
    integer_ = other.integer_;
    real_ = other.real_;
    date_ = other.date_ ? std::make_unique<HDateTime>(*other.date_) : nullptr;
    foreign_ = other.foreign_;
  }
  if (kind_ != kOwned) return;
  switch (type_) {
    case kTypeVarchar:
      // VARCHAR gets one more level of pointer, so that an owned text is read exactly like a bound
      // one, whose list entry is the address of a text pointer.
      textPointer_ = text_.c_str();
      resolved_ = &textPointer_;
      break;
    case kTypeInteger: resolved_ = &integer_; break;
    case kTypeReal: resolved_ = &real_; break;
    case kTypeDate: resolved_ = date_.get(); break;
    default: resolved_ = foreign_; break;
  }
}

// For an owned constant the copied resolved_ still aims into the other object until copyOwned
// moves it to this one's members. A lock is not copied, so only the value that read an element
// unlocks it.
HSqlValue::HSqlValue(const HSqlValue& other)
    : kind_(other.kind_),
      type_(other.type_),
      number_(other.number_),
      reference_(other.reference_),
      resolved_(other.resolved_) {
  copyOwned(other);
}

HSqlValue& HSqlValue::operator=(const HSqlValue& other) {
  if (this == &other) return *this;
  kind_ = other.kind_;
  type_ = other.type_;
  number_ = other.number_;
  reference_ = other.reference_;
  resolved_ = other.resolved_;
  locked_ = 0;
  copyOwned(other);
  return *this;
}

HSqlValue::~HSqlValue() = default;

// Kinds other than parameters need nothing from the list and succeed. With two entries, numbers 0
// and 1 resolve, while 2 clears the pointer and gives 0. A null entry still gives 1 here, and read
// then fails on it.
int HSqlValue::resolve(const HParameterList& parameters) {
  if (kind_ != kParameter) return 1;
  if (number_ < 0 || static_cast<std::size_t>(number_) >= parameters.size()) {
    resolved_ = nullptr;
    return 0;
  }
  resolved_ = parameters[static_cast<std::size_t>(number_)];
  return 1;
}

int HSqlValue::read(HStorage& storage, const void*& contents) {
  contents = nullptr;
  switch (kind_) {
    case kParameter:
    case kOwned:
      if (!resolved_) return 0;
      contents = type_ == kTypeVarchar ? *static_cast<const char* const*>(resolved_) : resolved_;
      return 1;
    case kReference: {
      if (!reference_ || !storage.alloc) return 0;
      const std::uint32_t element = *reference_;
      // Element 0 is a stored NULL: the read succeeds with null contents and locks nothing.
      if (element == 0) return 1;
      std::uint8_t* bytes = storage.alloc->lock(element);
      if (!bytes) return 0;
      locked_ = element;
      contents = bytes;
      return 1;
    }
    case kNull: return 1;
    default: return 0;
  }
}

// Does nothing when no lock is held, so it may follow a read of any kind and may be repeated.
void HSqlValue::release(HStorage& storage) {
  if (locked_ != 0 && storage.alloc) storage.alloc->unlock(locked_);
  locked_ = 0;
}

int HSqlValue::pair(HTypedValue& out) const {
  out.type = type_;
  out.data = nullptr;
  if (kind_ == kNull) return 1;
  if ((kind_ != kParameter && kind_ != kOwned) || !resolved_) return 0;
  out.data = type_ == kTypeVarchar ? *static_cast<const char* const*>(resolved_) : resolved_;
  return 1;
}

int compareSqlValues(HStorage& storage, std::int32_t columnWord, std::int32_t type, HSqlValue& operand,
                     const std::uint32_t* row, int& result) {
  // A missing row counts as a NULL column value.
  const std::uint32_t element = row ? row[columnWord] : 0;
  result = -1;
  // NULL is settled before the type is looked at, so a NULL in a RAW column gives 1 with result -1
  // and no message.
  if (element == 0) return 1;
  if (type != kTypeVarchar && type != kTypeInteger && type != kTypeReal && type != kTypeDate && type != kTypeBlob &&
      type != kTypeText) {
    // RAW values are stored and fetched but never compared.
    if (storage.messages) engineMessage(*storage.messages, "Unsupported data type\n", "Неподдерживаемый тип данных\n");
    return 0;
  }
  int compared = 0;
  if (const std::uint32_t* word = operand.referencedWord()) {
    // Stored against stored, so no stored form is read as an in-memory one.
    if (*word == 0) return 1;
    compared = compareStored(storage, type, element, *word, result);
  } else {
    const void* value = nullptr;
    if (!operand.read(storage, value)) return 0;
    if (!value) {
      result = -1;
      return 1;
    }
    compared = compareStoredWith(storage, type, element, value, result);
    operand.release(storage);
  }
  return compared;
}
