#pragma once

#include <cstdint>
#include <initializer_list>

// How an owning array deletes its elements: through the element's (virtual)
// destructor, or as a plain heap block for C strings.
template <typename T>
struct HPtrArrayDeleter {
  static void destroy(T* p) {
    // Deleting through a mere declaration would free the block without
    // running the element's destructor.
    static_assert(sizeof(T) > 0, "an owning array needs the full definition of its element class");
    delete p;
  }
};
template <>
struct HPtrArrayDeleter<char> {
  static void destroy(char* p) { delete[] p; }
};
// Untyped pointers (a grid's rows, dragged objects) have no destructor to
// call: an array of them only lists objects that others own.
template <>
struct HPtrArrayDeleter<void> {
  static void destroy(void*) {}
};

// The untyped part of every pointer array: storage, growth and removal.
// Invariants: 0 <= count <= capacity, and every slot at or beyond count is
// null. An owning array deletes an element when it is dropped by setSize,
// replaced by setAt, or when the array is cleared or destroyed; removeAt
// never deletes.
class HPtrArrayBase {
 public:
  static constexpr std::uint32_t kOwning = 1;

  virtual ~HPtrArrayBase();
  HPtrArrayBase(const HPtrArrayBase&) = delete;
  HPtrArrayBase& operator=(const HPtrArrayBase&) = delete;

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  int growBy() const { return growBy_; }
  // Lists that may grow large switch to a larger step.
  void setGrowBy(int growBy) { growBy_ = growBy; }
  bool isOwning() const { return (flags_ & kOwning) != 0; }
  std::uint32_t flags() const { return flags_; }

  // Removes the element at i and returns it alive; null when out of range.
  void* removeAt(int i);
  bool discardAt(int i) { return removeAt(i) != nullptr; }
  // Removes the element and deletes it whatever the owning flag; false when
  // i is out of range or the slot held null (which is still removed).
  bool deleteAt(int i);
  int indexOf(const void* p) const;
  bool removeItem(const void* p) { return discardAt(indexOf(p)); }
  int setSize(int n);
  void removeAll() { setSize(0); }
  void clear() { setSize(0); }

 protected:
  HPtrArrayBase(std::uint32_t flags, int capacity, int growBy);
  HPtrArrayBase(HPtrArrayBase&& other) noexcept;

  virtual void deleteElement(void* p) = 0;

  void* atUntyped(int i) const { return i >= 0 && i < count_ ? items_[i] : nullptr; }
  void addUntyped(void* p);
  void insertAtUntyped(int i, void* p);
  void setAtUntyped(int i, void* p);

 private:
  void reallocate(int newCapacity);
  void makeItems();

  void** items_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
  int growBy_ = 0;
  std::uint32_t flags_ = 0;
};

// Growable array of pointers to T, owning or not.
template <typename T>
class HPtrArray : public HPtrArrayBase {
 public:
  // A negative capacity or grow-by means 10.
  explicit HPtrArray(std::uint32_t flags = 0, int capacity = 10, int growBy = 10)
      : HPtrArrayBase(flags, capacity, growBy) {}
  HPtrArray(HPtrArray&& other) noexcept = default;
  ~HPtrArray() override { setSize(0); }

  T* at(int i) const { return static_cast<T*>(atUntyped(i)); }
  T* getAtTyped(int i) const { return at(i); }
  T* operator[](int i) const { return at(i); }
  T* last() const { return at(count() - 1); }
  T* add(T* p) {
    addUntyped(p);
    return p;
  }
  void insertAt(int i, T* p) { insertAtUntyped(i, p); }
  void setAt(int i, T* p) { setAtUntyped(i, p); }
  T* removeAt(int i) { return static_cast<T*>(HPtrArrayBase::removeAt(i)); }

 protected:
  void deleteElement(void* p) override { HPtrArrayDeleter<T>::destroy(static_cast<T*>(p)); }
};

// A non-owning array of capacity 16 and grow-by 16 holding the items up to
// the first null (the keyword lists of the SQL dialect are built this way).
template <typename T>
HPtrArray<T> makePtrArray(std::initializer_list<T*> items) {
  HPtrArray<T> array(0, 16, 16);
  for (T* item : items) {
    if (!item) break;
    array.add(item);
  }
  return array;
}
