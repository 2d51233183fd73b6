#pragma once

#include <cstdint>

// Growable byte buffer: the storage of string builders, byte filters and
// every temporary text the library assembles. Reading out of range yields
// the default byte instead of failing.
class HByteBuffer {
 public:
  static constexpr std::uint32_t kPlainCopy = 1;  // growth moves raw bytes

  // A negative capacity or grow-by means 20.
  HByteBuffer(int capacity, int growBy);
  ~HByteBuffer();
  HByteBuffer(const HByteBuffer&) = delete;
  HByteBuffer& operator=(const HByteBuffer&) = delete;

  // Deleting destructor of a heap buffer.
  static void destroy(HByteBuffer* buffer) { delete buffer; }

  HByteBuffer& add(const char* byte) { return addChar(*byte); }
  HByteBuffer& addChar(char byte);
  // Appends n bytes; the capacity grows exactly as n single appends would.
  HByteBuffer& append(const char* bytes, int n);

  // The byte at i, or the default byte when i is out of range.
  char* at(int i) { return i >= 0 && i < count_ ? items_ + i : &defaultValue_; }
  const char* at(int i) const { return i >= 0 && i < count_ ? items_ + i : &defaultValue_; }

  void clear() { count_ = 0; }
  // 1 after removing the byte at i and shifting the tail down, 0 when i is
  // out of range.
  int removeAt(int i);
  // n < 0 changes nothing; growing past the capacity allocates exactly n.
  void setSize(int n, bool fill);

  char* data() { return items_; }
  const char* data() const { return items_; }
  int length() const { return count_; }
  int capacity() const { return capacity_; }
  int growBy() const { return growBy_; }
  void setGrowBy(int growBy) { growBy_ = growBy; }
  std::uint32_t flags() const { return flags_; }
  void setFlags(std::uint32_t flags) { flags_ = flags; }
  char defaultValue() const { return defaultValue_; }
  void setDefaultValue(char value) { defaultValue_ = value; }

 private:
  void reallocate(int newCapacity);
  void growToHold(int needed);

  char* items_ = nullptr;
  std::uint32_t flags_ = 0;
  int count_ = 0;
  int capacity_ = 0;
  int growBy_ = 0;
  char defaultValue_ = 0;
};
