#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"

class HTagStream;
class HTypeInfo;
class HTypeRegistry;
struct HObjectEntry;

// One member of a structure type: a word at a fixed place in the object.
// What the word holds follows from the member's type: the value itself for
// Int and Bool (32 bits), a pointer for every other type (a C string, an
// object, an HPtrArray).
class HMemberInfo {
 public:
  HMemberInfo(const char* name, HTypeInfo* type, int offset);
  ~HMemberInfo();
  HMemberInfo(const HMemberInfo&) = delete;
  HMemberInfo& operator=(const HMemberInfo&) = delete;

  char* name;
  std::int32_t offset;
  HTypeInfo* type;  // not owned
  // Scratch of the reader's type-table check.
  std::int32_t found = 0;
  // For an Array member the first entry is the element type; not owned.
  HPtrArray<HTypeInfo> elementTypes;
};

// A named type of the object serializer. The word of an object (see
// HObjectEntry) is its identity: 0 is no object, equal words of one type
// are the same object.
class HTypeInfo {
 public:
  explicit HTypeInfo(const char* name);
  virtual ~HTypeInfo();
  HTypeInfo(const HTypeInfo&) = delete;
  HTypeInfo& operator=(const HTypeInfo&) = delete;

  // Writes the object record, its type number and its body.
  virtual void write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) = 0;
  // Reads the body and sets the entry's object.
  virtual void read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) = 0;
  // True when an object's word is its 32-bit value rather than a pointer.
  virtual bool isValueWord() const { return false; }

  // The word in the member's place in object.
  static std::uintptr_t memberWord(const void* object, const HMemberInfo& member);

  // Owning; empty except for structure types.
  HPtrArray<HMemberInfo> members;
  // 1-based place in the registry's list; renumbered by a read.
  std::int32_t number = 0;
  char* name;

 protected:
  void writeHead(const HObjectEntry& entry, HTagStream& stream) const;
};

// Int and Bool: the word is the value.
class HIntTypeInfo : public HTypeInfo {
 public:
  using HTypeInfo::HTypeInfo;
  void write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;
  void read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;
  bool isValueWord() const override { return true; }
};

// String: the word points to a NUL-terminated heap text.
class HStringTypeInfo : public HTypeInfo {
 public:
  using HTypeInfo::HTypeInfo;
  void write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;
  void read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;
};

// Array: the word points to an HPtrArray whose elements are objects of the
// element type that comes with the reference.
class HArrayTypeInfo : public HTypeInfo {
 public:
  using HTypeInfo::HTypeInfo;
  void write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;
  void read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;

  // The slots of an array whose element class only the registry knows,
  // through the untyped part every HPtrArray shares.
  static void* elementAt(const HPtrArrayBase& array, int i);
  static void setElementAt(HPtrArrayBase& array, int i, void* element);
};

// A type with members, written and read in member order. Objects of it are
// made by the registry's createObject.
class HStructType : public HTypeInfo {
 public:
  using HTypeInfo::HTypeInfo;
  void write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;
  void read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) override;

  // Appends a member whose word lies offset bytes into the object.
  HMemberInfo* addMember(const char* name, HTypeInfo* type, int offset);
};
