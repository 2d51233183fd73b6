#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/text/HString.h"

// One entry of a named list. Copies share the name's block and copy the
// object pointer.
struct HNamedEntry {
  HString name;
  void* object = nullptr;
};

// The untyped part of every named list: the entries and the look-ups by
// name. Names compare as HString::compare does, so a null name and an empty
// one are the same name.
class HNamedListBase {
 public:
  static constexpr std::uint32_t kOwning = 1;

  HNamedListBase(const HNamedListBase&) = delete;
  HNamedListBase& operator=(const HNamedListBase&) = delete;

  int count() const { return entries_.count(); }
  bool isOwning() const { return (flags_ & kOwning) != 0; }
  // The entry at i, or the default entry (null name, null object).
  HNamedEntry* at(int i) { return entries_.at(i); }
  const HNamedEntry* at(int i) const { return entries_.at(i); }
  // Index of the first entry of that name, or -1.
  int indexOf(const char* name) const;
  int indexOf(const HString& name) const { return indexOf(name.text()); }
  // Appends a copy of the entry, also when its name is already present.
  void append(const HNamedEntry& entry) { entries_.add(&entry); }

 protected:
  HNamedListBase(std::uint32_t flags, int capacity, int growBy) : entries_(capacity, growBy), flags_(flags) {}
  ~HNamedListBase() = default;

  HValueArrayOf<HNamedEntry> entries_;
  std::uint32_t flags_;
};

// A list of {name, object} entries with look-up by name. An owning list
// deletes its objects when an entry's object is replaced and when the list
// is destroyed.
template <typename T, typename Deleter = HPtrArrayDeleter<T>>
class HNamedList : public HNamedListBase {
 public:
  HNamedList(std::uint32_t flags, int capacity, int growBy) : HNamedListBase(flags, capacity, growBy) {}
  ~HNamedList() {
    if (!isOwning()) return;
    for (int i = 0; i < entries_.count(); ++i) {
      T* object = static_cast<T*>(entries_.at(i)->object);
      // Cleared first: an object's destructor may look the list up.
      entries_.at(i)->object = nullptr;
      if (object) Deleter::destroy(object);
    }
  }

  // Gives the name the object: a new name is appended, a present one gets
  // the new object (an owned old object is deleted) unless noReplace is
  // set. 1 on success; 0 for a null object or a refused replacement.
  int set(const HString& name, T* object, bool noReplace) {
    if (!object) return 0;
    int i = indexOf(name);
    if (i < 0) {
      append(HNamedEntry{name, object});
      return 1;
    }
    if (noReplace) return 0;
    HNamedEntry* entry = entries_.at(i);
    T* old = static_cast<T*>(entry->object);
    entry->object = object;
    // Setting the object an entry already holds must not delete it.
    if (old && old != object && isOwning()) Deleter::destroy(old);
    return 1;
  }

  // The object of the first entry of that name, or null.
  T* find(const char* name) const { return objectAt(indexOf(name)); }
  T* find(const HString& name) const { return find(name.text()); }
  // The object of the entry at i; null out of range.
  T* objectAt(int i) const { return static_cast<T*>(at(i)->object); }
};

// Order of two named objects by their names (HString::compare), for classes
// that keep their name as the string member `name`.
template <typename T>
int compareNamedObjects(const T* a, const T* b) {
  return HString::compare(a->name, b->name);
}
