#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HDateTime;
class HMemoryStream;

// The in-memory side of a comparison with a stored record: one value per
// key column, in key order. Entry i is what the comparison of key i reads:
// a C text (VARCHAR), the address of an int32_t (INTEGER), of a double
// (REAL), of an HDateTime (DATE), or an HMemoryStream (BLOB, TEXT); null is
// NULL. Values are either borrowed from the caller or held by the list.
class HKeyValues {
 public:
  HKeyValues();
  ~HKeyValues();
  HKeyValues(const HKeyValues&) = delete;
  HKeyValues& operator=(const HKeyValues&) = delete;

  void clear();
  int count() const { return static_cast<int>(entries_.size()); }
  const void* at(int i) const;

  // The caller keeps the value alive while the list is used.
  void addBorrowed(const void* value);
  void addNull() { addBorrowed(nullptr); }
  void addText(const char* text, std::size_t length);
  void addInteger(std::int32_t value);
  void addReal(double value);
  void addDate(const HDateTime& value);
  void addStream(std::unique_ptr<HMemoryStream> stream);

 private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> entries_;
};
