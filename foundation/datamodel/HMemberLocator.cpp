/*
 * Finds a member either at a fixed address or at the end of a chain of pointers, in both cases
 * inside memory that already exists, so release has nothing to undo.
 */
#include "foundation/datamodel/HMemberLocator.h"

#include <cstring>
#include <new>

HMemberLocator::~HMemberLocator() = default;

void HMemberLocator::release(void*) {}

HFixedLocator::HFixedLocator(void* address) : address_(address) {}

void* HFixedLocator::locate(void*, int) { return address_; }

HMemberLocator* HFixedLocator::clone() const { return new (std::nothrow) HFixedLocator(address_); }

HMemberPath::HMemberPath(std::int32_t offset) : offsets_(kOffsetCapacity, kOffsetCapacity) {
  offsets_.addValue(offset);
}

HMemberPath::HMemberPath(const HMemberPath& other) : HMemberLocator(other), offsets_(kOffsetCapacity, kOffsetCapacity) {
  for (int i = 0; i < other.offsets_.count(); ++i) offsets_.add(other.offsets_.at(i));
}

HMemberPath& HMemberPath::addOffset(std::int32_t offset) {
  offsets_.addValue(offset);
  return *this;
}

// With offsets 8 and 4, the pointer stored at object + 8 is read and 4 is added to it; with the
// single offset 8 nothing is read and the result is object + 8.
void* HMemberPath::locate(void* object, int) {
  if (!object) return nullptr;
  char* address = static_cast<char*>(object) + offsetAt(0);
  for (int i = 1; i < offsets_.count(); ++i) {
    char* next;
    // Copying the bytes works even where the address is not aligned for a pointer.
    std::memcpy(&next, address, sizeof next);
    if (!next) return nullptr;
    address = next + offsetAt(i);
  }
  return address;
}

HMemberLocator* HMemberPath::clone() const { return new (std::nothrow) HMemberPath(*this); }
