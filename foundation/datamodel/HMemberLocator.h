#pragma once

#include <cstdint>

#include "foundation/containers/HValueArray.h"

// Finds the value block of one member inside an object.
class HMemberLocator {
 public:
  HMemberLocator() = default;
  HMemberLocator& operator=(const HMemberLocator&) = delete;
  virtual ~HMemberLocator();

  // The member's address in the object, or null when it cannot be reached.
  virtual void* locate(void* object, int forWriting) = 0;
  // Ends an access begun by locate.
  virtual void release(void* address);
  virtual HMemberLocator* clone() const = 0;

 protected:
  HMemberLocator(const HMemberLocator&) = default;
};

// A variable outside any object: its address whatever object is given.
class HFixedLocator : public HMemberLocator {
 public:
  explicit HFixedLocator(void* address);

  void* locate(void* object, int forWriting) override;
  HMemberLocator* clone() const override;

 private:
  void* address_;
};

// A chain of byte offsets: the first is added to the object's address; before
// each later one the address is replaced by the pointer stored there.
class HMemberPath : public HMemberLocator {
 public:
  static constexpr int kOffsetCapacity = 20;

  explicit HMemberPath(std::int32_t offset);
  HMemberPath(const HMemberPath& other);

  HMemberPath& addOffset(std::int32_t offset);
  int count() const { return offsets_.count(); }
  std::int32_t offsetAt(int i) const { return *offsets_.at(i); }

  // Null for a null object or when a pointer on the way is null.
  void* locate(void* object, int forWriting) override;
  HMemberLocator* clone() const override;

 private:
  HValueArray offsets_;
};
