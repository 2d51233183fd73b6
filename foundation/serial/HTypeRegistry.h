#pragma once

#include <cstdint>
#include <vector>

#include "foundation/containers/HPtrArray.h"
#include "foundation/containers/HValueArray.h"
#include "foundation/serial/HTypeInfo.h"

class HObjectIndex;
class HTagStream;

// An object known to a write or a read, or a reference waiting to be
// resolved.
struct HObjectEntry {
  std::int32_t id = -1;
  // The object's type; in a pending reference the type the target expects.
  HTypeInfo* type = nullptr;
  // The object's word: the value for Int and Bool (sign-extended), else the
  // pointer.
  std::uintptr_t object = 0;
  // Writing: the element types that came with the reference (arrays).
  const HPtrArray<HTypeInfo>* elementTypes = nullptr;
  // Reading: the element type of an Array object; in a pending reference
  // the element type an Array target expects (null: any).
  HTypeInfo* elementType = nullptr;
  // A pending reference's target: the word at address, or slot of array.
  void* address = nullptr;
  HPtrArrayBase* array = nullptr;
  std::int32_t slot = 0;
};

// The registry of named types through which the serializer writes a graph of
// objects to a tagged record stream and reads it back. Every distinct object
// is written once under a numeric id and references are ids, so shared
// objects and cycles survive. A derived registry registers its structure
// types, names the root type and creates instances of its classes.
class HTypeRegistry {
 public:
  // The built-in types, numbered 1 to 6 in this order.
  static constexpr std::int32_t kStringType = 1;
  static constexpr std::int32_t kArrayType = 2;
  static constexpr std::int32_t kIntType = 3;
  static constexpr std::int32_t kBoolType = 4;
  static constexpr std::int32_t kDateType = 5;
  static constexpr std::int32_t kPointType = 6;

  HTypeRegistry();
  virtual ~HTypeRegistry();
  HTypeRegistry(const HTypeRegistry&) = delete;
  HTypeRegistry& operator=(const HTypeRegistry&) = delete;

  // Appends the type (owned from then on) and numbers it; null is ignored.
  HTypeInfo* addType(HTypeInfo* type);
  // Byte-wise, case-sensitive; null when none.
  HTypeInfo* findType(const char* name) const;
  // The type of number n (1-based), or null.
  HTypeInfo* typeAt(int n) const { return n >= 1 && n <= types_.count() ? types_.at(n - 1) : nullptr; }
  int typeCount() const { return types_.count(); }
  HTypeInfo* rootType() const { return rootType_; }
  void setRootType(HTypeInfo* type) { rootType_ = type; }
  std::int32_t nextId() const { return nextId_; }
  HStructType* dateType() const { return dateType_; }
  HStructType* pointType() const { return pointType_; }

  // Writes the whole graph from root. Returns 0 and writes nothing when the
  // stream is not open or no root type is set; 1 otherwise (the stream's own
  // failures are not seen).
  virtual int write(void* root, HTagStream& stream);
  // A new object of type for the reader: today's HDate for Date, HPoint
  // (0, 0) for Point, null for the others. A derived registry asks the base
  // first, then makes its own classes.
  virtual void* createObject(HTypeInfo* type);
  // A new array for elements of elementType with the stored flags word:
  // HPtrArray<char> for String, <HDate> for Date, <HPoint> for Point,
  // <HPtrArrayBase> for Array; Int and Bool elements are values, so their
  // array never owns them. Null for other types: a derived registry makes
  // the arrays of its own classes.
  virtual HPtrArrayBase* createArray(HTypeInfo* elementType, std::uint32_t flags);
  // Deletes an object a read made that no reference from the root reaches
  // (an orphan record, a repeated id, a reference refused for its type):
  // String, Date, Point and arrays here, an array without its elements (they
  // are dropped, or not, on their own). A derived registry deletes its own
  // classes and passes the others on.
  virtual void destroyObject(HTypeInfo* type, void* object);

  // Reads a graph and returns the root object, or null. The caller owns
  // every object reachable from the root; the others are destroyed. The registry's types and members become those of
  // the file; those the file lacks are kept alive until the registry goes.
  void* read(HTagStream& stream);

  // For the type classes. The id under which the object of the given word
  // and type is written, registering it to be written when it is new; 0 for
  // a word of 0.
  std::int32_t registerObject(std::uintptr_t word, HTypeInfo* type, const HPtrArray<HTypeInfo>* elementTypes);
  // Fills the reference's target with the object of id, now or at the end of
  // the read. An object of another type than the target expects is not
  // stored.
  void resolveReference(const HObjectEntry& reference);
  // Ends the read after the current object: its input cannot be trusted.
  void abandonRead() { readAbandoned_ = true; }

 protected:
  HPtrArray<HTypeInfo>& types() { return types_; }

 private:
  bool checkTypeTable(HTagStream& stream);
  // Destroys what the read made that the root does not reach.
  void dropUnreached(void* root);
  static bool accepts(const HObjectEntry& object, const HObjectEntry& reference);
  static void store(const HObjectEntry& reference, std::uintptr_t word);

  HPtrArray<HTypeInfo> types_;
  HTypeInfo* rootType_ = nullptr;
  std::int32_t nextId_ = 1;
  HObjectIndex* index_ = nullptr;
  HValueArrayOf<HObjectEntry> pending_;
  HTypeInfo* stringType_;
  HTypeInfo* arrayType_;
  HStructType* dateType_;
  HStructType* pointType_;
  // Types and members a read took out of the lists; other types' members
  // may still point at them.
  HPtrArray<HTypeInfo> droppedTypes_;
  HPtrArray<HMemberInfo> droppedMembers_;
  bool readAbandoned_ = false;
  // Every object the current read made, in the order made.
  std::vector<HObjectEntry> made_;
};
