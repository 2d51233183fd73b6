/*
 * Keeps the values of a search key behind untyped pointers, so that a reader gets borrowed and
 * held values alike through at. Each add call appends one Entry, and the order of the calls is the
 * order of the keys. For a held value, data points into the same Entry or at an object it owns.
 */
#include "dbengine/storage/HKeyValues.h"

#include "foundation/io/HMemoryStream.h"
#include "foundation/time/HDateTime.h"

// Entries are allocated one by one, so a growing list does not move them. Stored directly in the
// vector, an integer or a short text would change its address and leave data dangling.
struct HKeyValues::Entry {
  const void* data = nullptr;
  std::string text;
  std::int32_t integer = 0;
  double real = 0;
  std::unique_ptr<HDateTime> date;
  std::unique_ptr<HMemoryStream> stream;
};

HKeyValues::HKeyValues() = default;
HKeyValues::~HKeyValues() = default;

void HKeyValues::clear() { entries_.clear(); }

// Null means either a NULL value or a position outside the list; count tells the two apart.
const void* HKeyValues::at(int i) const {
  return i >= 0 && i < count() ? entries_[static_cast<std::size_t>(i)]->data : nullptr;
}

void HKeyValues::addBorrowed(const void* value) {
  auto entry = std::make_unique<Entry>();
  entry->data = value;
  entries_.push_back(std::move(entry));
}

void HKeyValues::addText(const char* text, std::size_t length) {
  auto entry = std::make_unique<Entry>();
  entry->text.assign(text, length);
  // Taken after the assignment, which may move the text's buffer; c_str also adds the closing zero
  // that the source need not have.
  entry->data = entry->text.c_str();
  entries_.push_back(std::move(entry));
}

void HKeyValues::addInteger(std::int32_t value) {
  auto entry = std::make_unique<Entry>();
  entry->integer = value;
  entry->data = &entry->integer;
  entries_.push_back(std::move(entry));
}

void HKeyValues::addReal(double value) {
  auto entry = std::make_unique<Entry>();
  entry->real = value;
  entry->data = &entry->real;
  entries_.push_back(std::move(entry));
}

void HKeyValues::addDate(const HDateTime& value) {
  auto entry = std::make_unique<Entry>();
  entry->date = std::make_unique<HDateTime>(value);
  entry->data = entry->date.get();
  entries_.push_back(std::move(entry));
}

void HKeyValues::addStream(std::unique_ptr<HMemoryStream> stream) {
  auto entry = std::make_unique<Entry>();
  entry->stream = std::move(stream);
  entry->data = entry->stream.get();
  entries_.push_back(std::move(entry));
}
