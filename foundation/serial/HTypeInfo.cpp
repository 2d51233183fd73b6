/*
 * Writes and reads objects according to their type. Each write method puts out the object's id and
 * type number, then the body; the read methods start at the body, so the caller has to consume
 * those two records first. Structures and arrays write their contents as the ids given by
 * registerObject, and on reading pass each id with its destination to resolveReference. The order
 * of records in a write method and its read counterpart has to stay the same.
 */
#include "foundation/serial/HTypeInfo.h"

#include <cstring>

#include "foundation/serial/HTagStream.h"
#include "foundation/serial/HTypeRegistry.h"
#include "foundation/text/heapStrings.h"

namespace {
constexpr int kListCapacity = 10;
constexpr int kListGrowBy = 10;

// Reaches the protected untyped slot operations of HPtrArrayBase.
struct ArraySlots : HPtrArrayBase {
  // Naming the protected member through the derived class satisfies the access check, and the
  // resulting member pointer still applies to any HPtrArrayBase.
  static void* get(const HPtrArrayBase& array, int i) { return (array.*&ArraySlots::atUntyped)(i); }
  static void set(HPtrArrayBase& array, int i, void* p) { (array.*&ArraySlots::setAtUntyped)(i, p); }
};

// Sign extension gives one word per value at any pointer width: -1 becomes all ones, both from an
// object's memory and from a record.
std::uintptr_t valueWord(std::int32_t value) { return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value)); }
}  // namespace

// The name is a copy freed by the destructor, while elementTypes has no owning flag because the
// types belong to others.
HMemberInfo::HMemberInfo(const char* name, HTypeInfo* type, int offset)
    : name(strDup(name)), offset(offset), type(type), elementTypes(0, kListCapacity, kListGrowBy) {}

HMemberInfo::~HMemberInfo() { delete[] name; }

HTypeInfo::HTypeInfo(const char* name)
    : members(HPtrArrayBase::kOwning, kListCapacity, kListGrowBy), name(strDup(name)) {}

HTypeInfo::~HTypeInfo() { delete[] name; }

std::uintptr_t HTypeInfo::memberWord(const void* object, const HMemberInfo& member) {
  const char* at = static_cast<const char*>(object) + member.offset;
  // Value members occupy 32 bits, so reading a whole pointer there could take in neighbouring
  // bytes on a 64-bit build. A member without a type is read as a pointer.
  if (member.type && member.type->isValueWord()) {
    std::int32_t value;
    std::memcpy(&value, at, sizeof value);
    return valueWord(value);
  }
  void* pointer;
  std::memcpy(&pointer, at, sizeof pointer);
  return reinterpret_cast<std::uintptr_t>(pointer);
}

void HTypeInfo::writeHead(const HObjectEntry& entry, HTagStream& stream) const {
  stream.writeInt(kTagObject, entry.id);
  stream.writeInt(kTagInt, number);
}

void HIntTypeInfo::write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry&) {
  writeHead(entry, stream);
  stream.writeInt(kTagInt, static_cast<std::int32_t>(entry.object));
}

void HIntTypeInfo::read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry&) {
  HTagRecord record;
  stream.read(record);
  // With any other tag the record is used up and the entry's object stays as it was.
  if (record.tag == kTagInt) entry.object = valueWord(record.value);
}

void HStringTypeInfo::write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry&) {
  writeHead(entry, stream);
  stream.writeString(kTagString, reinterpret_cast<const char*>(entry.object));
}

void HStringTypeInfo::read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry&) {
  HTagRecord record;
  stream.read(record);
  // The record frees its text when this method returns, so the entry gets its own copy.
  if (record.tag == kTagString) entry.object = reinterpret_cast<std::uintptr_t>(strDup(record.text));
}

void HStructType::write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) {
  writeHead(entry, stream);
  const void* object = reinterpret_cast<const void*>(entry.object);
  for (int i = 0; i < members.count(); ++i) {
    const HMemberInfo& member = *members.at(i);
    std::uintptr_t word = memberWord(object, member);
    // A member is written as a reference, not in place; the element types go along because an
    // array does not know its own.
    stream.writeInt(kTagPointer, registry.registerObject(word, member.type, &member.elementTypes));
  }
}

void HStructType::read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) {
  void* object = registry.createObject(this);
  // Set before the members are read, so the entry already has its address while their references
  // are resolved.
  entry.object = reinterpret_cast<std::uintptr_t>(object);
  HTagRecord record;
  for (int i = 0; i < members.count(); ++i) {
    stream.read(record);
    if (record.tag != kTagPointer) break;
    // Without an object the member records are still consumed, which keeps the stream in step for
    // what follows.
    if (!object) continue;
    const HMemberInfo& member = *members.at(i);
    HObjectEntry reference;
    reference.id = record.value;
    reference.type = member.type;
    reference.elementType = member.elementTypes.at(0);
    // The place inside the object that the reference is for, found by the same offset memberWord
    // uses when writing.
    reference.address = static_cast<char*>(object) + member.offset;
    registry.resolveReference(reference);
  }
}

HMemberInfo* HStructType::addMember(const char* name, HTypeInfo* type, int offset) {
  return members.add(new HMemberInfo(name, type, offset));
}

void HArrayTypeInfo::write(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) {
  writeHead(entry, stream);
  const HPtrArrayBase& array = *reinterpret_cast<const HPtrArrayBase*>(entry.object);
  // The body is the flags, the element type's number (0 for none), the count, and then one
  // reference per element.
  stream.writeInt(kTagInt, static_cast<std::int32_t>(array.flags()));
  HTypeInfo* elementType = entry.elementTypes ? entry.elementTypes->at(0) : nullptr;
  stream.writeInt(kTagArray, elementType ? elementType->number : 0);
  // Without an element type the elements cannot be written; the array goes
  // out empty rather than with elements of no type.
  int count = elementType ? array.count() : 0;
  stream.writeInt(kTagArray, count);
  for (int i = 0; i < count; ++i) {
    std::uintptr_t word = reinterpret_cast<std::uintptr_t>(elementAt(array, i));
    stream.writeInt(kTagPointer, registry.registerObject(word, elementType, nullptr));
  }
}

void HArrayTypeInfo::read(HObjectEntry& entry, HTagStream& stream, HTypeRegistry& registry) {
  HTagRecord record;
  stream.read(record);
  if (record.tag != kTagInt) return;
  std::uint32_t flags = static_cast<std::uint32_t>(record.value);
  stream.read(record);
  HTypeInfo* elementType = record.tag == kTagArray ? registry.typeAt(record.value) : nullptr;
  if (!elementType) return;
  HPtrArrayBase* array = registry.createArray(elementType, flags);
  entry.object = reinterpret_cast<std::uintptr_t>(array);
  entry.elementType = elementType;

  stream.read(record);
  if (record.tag != kTagArray || record.value < 0) return;
  // Each element is one record: a count the rest of the input cannot hold
  // is not allocated for, and nothing after it is believed.
  if (record.value > stream.maxRecordsLeft()) {
    registry.abandonRead();
    return;
  }
  int count = record.value;
  // Sized before the loop, so slot i exists when its reference is resolved.
  if (array) array->setSize(count);
  for (int i = 0; i < count; ++i) {
    stream.read(record);
    if (record.tag != kTagPointer) break;
    // As with structures, the references are consumed even when no array could be made.
    if (!array) continue;
    HObjectEntry reference;
    reference.id = record.value;
    reference.type = elementType;
    // An element is located by array and slot, where a structure member is located by its address.
    reference.array = array;
    reference.slot = i;
    registry.resolveReference(reference);
  }
}

void* HArrayTypeInfo::elementAt(const HPtrArrayBase& array, int i) { return ArraySlots::get(array, i); }

void HArrayTypeInfo::setElementAt(HPtrArrayBase& array, int i, void* element) { ArraySlots::set(array, i, element); }
