/*
 * Turns an object graph into tagged records and back with a work list and an index. Writing puts
 * out the type table, then empties pending_, while the type classes call registerObject to queue
 * whatever an object refers to. Reading first fits types_ to the stream's table, then lets the
 * type classes build objects and pass references to resolveReference, which fills them at once or
 * parks them in pending_. Both directions share pending_ and index_ with different meanings and
 * sort orders, so a registry can run only one of them at a time.
 */
#include "foundation/serial/HTypeRegistry.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/containers/comparators.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/serial/HObjectIndex.h"
#include "foundation/serial/HTagStream.h"
#include "foundation/time/HDate.h"

namespace {
constexpr int kListCapacity = 10;
constexpr int kListGrowBy = 10;
constexpr int kPendingCapacity = 1000;
constexpr int kPendingGrowBy = 1000;

// Writing: an object is known by its type and its word, so an Int of value
// w and an object at address w stay two objects.
int compareByTypeAndWord(const HObjectEntry* a, const HObjectEntry* b) {
  // Compared as integers, because < between unrelated pointers has no specified result. The
  // answers are -1 and 1, not a difference, which need not fit an int.
  auto ta = reinterpret_cast<std::uintptr_t>(a->type);
  auto tb = reinterpret_cast<std::uintptr_t>(b->type);
  if (ta != tb) return ta < tb ? -1 : 1;
  if (a->object != b->object) return a->object < b->object ? -1 : 1;
  return 0;
}

// Reading: a reference in the stream carries only an id, so the index is sorted by id alone.
int compareById(const HObjectEntry* a, const HObjectEntry* b) { return compareInts(a->id, b->id); }

// HDate keeps its day number behind its virtual-table pointer, in a place
// no offsetof may name; it is found once from a date of a known number.
int dayNumberOffset() {
  static const int offset = [] {
    constexpr std::int32_t kProbe = 0x5A3C1E27;
    HDate probe = HDate::fromDayNumber(kProbe);
    const char* bytes = reinterpret_cast<const char*>(&probe);
    // Steps through the object one 32-bit word at a time; memcpy reads each word without breaking
    // the aliasing rules.
    for (std::size_t at = 0; at + sizeof kProbe <= sizeof probe; at += sizeof kProbe) {
      std::int32_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      if (word == kProbe) return static_cast<int>(at);
    }
    return 0;
  }();
  return offset;
}
}  // namespace

HTypeRegistry::HTypeRegistry()
    : types_(HPtrArrayBase::kOwning, kListCapacity, kListGrowBy),
      pending_(kPendingCapacity, kPendingGrowBy),
      droppedTypes_(HPtrArrayBase::kOwning),
      droppedMembers_(HPtrArrayBase::kOwning) {
  HObjectEntry none;
  pending_.setDefaultValue(none);
  // The order is fixed: addType numbers by position, and these six must match kStringType to
  // kPointType. Int also has to exist before Date and Point, whose members use it.
  stringType_ = addType(new HStringTypeInfo("String"));
  arrayType_ = addType(new HArrayTypeInfo("Array"));
  HTypeInfo* intType = addType(new HIntTypeInfo("Int"));
  addType(new HIntTypeInfo("Bool"));
  dateType_ = static_cast<HStructType*>(addType(new HStructType("Date")));
  dateType_->addMember("jdate", intType, dayNumberOffset());
  pointType_ = static_cast<HStructType*>(addType(new HStructType("Point")));
  pointType_->addMember("x", intType, static_cast<int>(offsetof(HPoint, x)));
  pointType_->addMember("y", intType, static_cast<int>(offsetof(HPoint, y)));
}

// index_ is null between calls, since write and read clear it when they finish; this delete
// matters only when an exception cut one of them short.
HTypeRegistry::~HTypeRegistry() { delete index_; }

HTypeInfo* HTypeRegistry::addType(HTypeInfo* type) {
  if (!type) return nullptr;
  types_.add(type);
  // Taken after the add, so numbers start at 1 and typeAt(number) finds the type at number - 1.
  // The seventh type gets 7.
  type->number = types_.count();
  return type;
}

HTypeInfo* HTypeRegistry::findType(const char* name) const {
  if (!name) return nullptr;
  for (int i = 0; i < types_.count(); ++i) {
    HTypeInfo* type = types_.at(i);
    if (type->name && std::strcmp(type->name, name) == 0) return type;
  }
  return nullptr;
}

void* HTypeRegistry::createObject(HTypeInfo* type) {
  if (type == dateType_) return new HDate;
  if (type == pointType_) return new HPoint(0, 0);
  return nullptr;
}

HPtrArrayBase* HTypeRegistry::createArray(HTypeInfo* elementType, std::uint32_t flags) {
  if (!elementType) return nullptr;
  // Int and Bool elements are numbers kept in pointer slots. With kOwning left on, the array would
  // try to delete an element of value 7 as if it were an address.
  if (elementType->isValueWord()) return new HPtrArray<char>(flags & ~HPtrArrayBase::kOwning);
  if (elementType == stringType_) return new HPtrArray<char>(flags);
  if (elementType == arrayType_) return new HPtrArray<HPtrArrayBase>(flags);
  if (elementType == dateType_) return new HPtrArray<HDate>(flags);
  if (elementType == pointType_) return new HPtrArray<HPoint>(flags);
  return nullptr;
}

// The type selects the cast, because deleting through void* is undefined. A type not listed here
// is left alone.
void HTypeRegistry::destroyObject(HTypeInfo* type, void* object) {
  if (!object) return;
  if (type == stringType_) {
    delete[] static_cast<char*>(object);
  } else if (type == arrayType_) {
    // The elements are objects of their own, which the graph may still
    // hold: an owning array lets go of them before it goes, since
    // replacing or clearing an owning array's slot deletes what it held.
    auto* array = static_cast<HPtrArrayBase*>(object);
    while (array->count() > 0) array->removeAt(array->count() - 1);
    delete array;
  } else if (type == dateType_) {
    delete static_cast<HDate*>(object);
  } else if (type == pointType_) {
    delete static_cast<HPoint*>(object);
  }
}

int HTypeRegistry::write(void* root, HTagStream& stream) {
  if (!stream.isOpen() || !rootType_) return 0;
  delete index_;
  index_ = new HObjectIndex(compareByTypeAndWord, HObjectIndex::kOwnsEntries);

  stream.writeInt(kTagVersion, kTagFormatRecord);
  stream.writeInt(kTagVersion, stream.version);
  stream.writeInt(kTagTypeCount, types_.count());
  // Names and numbers of all the types go out before any members, since a member names its type by
  // number and may refer to a type later in the list.
  for (int i = 0; i < types_.count(); ++i) {
    stream.writeString(kTagString, types_.at(i)->name);
    stream.writeInt(kTagInt, types_.at(i)->number);
  }
  for (int i = 0; i < types_.count(); ++i) {
    HTypeInfo* type = types_.at(i);
    stream.writeInt(kTagClass, type->members.count());
    stream.writeInt(kTagInt, type->number);
    for (int m = 0; m < type->members.count(); ++m) {
      const HMemberInfo* member = type->members.at(m);
      stream.writeString(kTagMember, member->name);
      stream.writeInt(kTagInt, member->type ? member->type->number : 0);
      stream.writeInt(kTagInt, member->elementTypes.count());
      for (int e = 0; e < member->elementTypes.count(); ++e)
        stream.writeInt(kTagInt, member->elementTypes.at(e)->number);
    }
  }

  // The root is queued directly, not through registerObject, which gives 0 for a null word and
  // would queue nothing. Ids run on from one write to the next, as nextId_ is not reset.
  HObjectEntry first;
  first.id = nextId_++;
  first.type = rootType_;
  first.object = reinterpret_cast<std::uintptr_t>(root);
  pending_.add(&first);
  while (pending_.count() > 0) {
    int last = pending_.count() - 1;
    // A copy, because the type's write may add to pending_ and move its storage. The entry stays
    // queued meanwhile, so a reference back to it finds its id. New entries go behind it, so last
    // still points at it afterwards. With A and B referring to each other, A (1) queues B (2), A
    // moves to the index, and B then finds A there as 1.
    HObjectEntry entry = *pending_.at(last);
    entry.type->write(entry, stream, *this);
    pending_.removeAt(last);
    index_->insert(new HObjectEntry(entry));
  }

  stream.writeInt(kTagEnd, 0);
  delete index_;
  index_ = nullptr;
  return 1;
}

std::int32_t HTypeRegistry::registerObject(std::uintptr_t word, HTypeInfo* type,
                                           const HPtrArray<HTypeInfo>* elementTypes) {
  if (word == 0 || !type) return 0;
  HObjectEntry key;
  key.type = type;
  key.object = word;
  // Objects already written are in the index; those waiting or being written are only in pending_.
  // Both must be searched, or a shared object would get a second id and be written twice.
  if (index_) {
    if (HObjectEntry* known = index_->find(&key)) return known->id;
  }
  for (int i = 0; i < pending_.count(); ++i) {
    const HObjectEntry* waiting = pending_.at(i);
    if (waiting->type == type && waiting->object == word) return waiting->id;
  }
  key.id = nextId_++;
  key.elementTypes = elementTypes;
  pending_.add(&key);
  return key.id;
}

bool HTypeRegistry::accepts(const HObjectEntry& object, const HObjectEntry& reference) {
  if (object.type != reference.type) return false;
  // An Array target that expects Date elements refuses an array of Point, and also one whose
  // element type is unknown.
  return !reference.elementType || object.elementType == reference.elementType;
}

void HTypeRegistry::store(const HObjectEntry& reference, std::uintptr_t word) {
  // An array target is named by array and slot, not by address, so it stays right even if the
  // array's storage moves before the reference is filled.
  if (reference.array) {
    HArrayTypeInfo::setElementAt(*reference.array, reference.slot, reinterpret_cast<void*>(word));
    return;
  }
  // A value member is 32 bits wide. Copying a whole 64-bit word would overwrite what follows it;
  // the cast keeps the sign, so a word holding -1 is stored as -1.
  if (reference.type->isValueWord()) {
    std::int32_t value = static_cast<std::int32_t>(word);
    std::memcpy(reference.address, &value, sizeof value);
  } else {
    void* pointer = reinterpret_cast<void*>(word);
    std::memcpy(reference.address, &pointer, sizeof pointer);
  }
}

void HTypeRegistry::resolveReference(const HObjectEntry& reference) {
  if ((!reference.address && !reference.array) || reference.id <= 0 || !reference.type || !index_) return;
  HObjectEntry key;
  key.id = reference.id;
  // An object that is known but refused leaves the target as it was, and the reference is not
  // queued, since waiting would not change its type.
  if (HObjectEntry* object = index_->find(&key)) {
    if (accepts(*object, reference)) store(reference, object->object);
    return;
  }
  // The object has not been read yet: a copy of the reference waits for the end of read.
  pending_.add(&reference);
}

bool HTypeRegistry::checkTypeTable(HTagStream& stream) {
  // -1 marks a type the stream has not named; those still below 1 after the table is read are
  // taken out.
  for (int i = 0; i < types_.count(); ++i) types_.at(i)->number = -1;
  HTagRecord record;
  stream.read(record);
  if (record.tag != kTagTypeCount) return false;
  const std::int32_t count = record.value;
  // Only registered types can be given numbers: a larger table can never
  // pass, and is refused before anything is sized by it.
  if (count < 0 || count > types_.count()) return false;

  // Indexed by number, so slot 0 is unused. Two names that both claim 1 in a table of two leave
  // slot 2 unset, and the table is refused.
  std::vector<bool> given(static_cast<std::size_t>(count) + 1);
  for (std::int32_t i = 0; i < count; ++i) {
    stream.read(record);
    HTypeInfo* type = record.tag == kTagString ? findType(record.text) : nullptr;
    if (!type) return false;
    stream.read(record);
    if (record.tag != kTagInt || record.value < 1 || record.value > count) return false;
    type->number = record.value;
    given[static_cast<std::size_t>(record.value)] = true;
  }
  for (std::int32_t n = 1; n <= count; ++n)
    if (!given[static_cast<std::size_t>(n)]) return false;

  // Runs backwards, so a removal does not shift the types still to be looked at.
  for (int i = types_.count() - 1; i >= 0; --i)
    if (types_.at(i)->number < 1) droppedTypes_.add(types_.removeAt(i));
  std::vector<HTypeInfo*> ordered;
  while (types_.count() > 0) ordered.push_back(types_.removeAt(0));
  std::stable_sort(ordered.begin(), ordered.end(), [](HTypeInfo* a, HTypeInfo* b) { return a->number < b->number; });
  for (HTypeInfo* type : ordered) types_.add(type);
  // Catches a name listed twice. If Int comes as 1 and again as 2, both numbers are given, but the
  // only type left has number 2 at position 1.
  for (int i = 0; i < types_.count(); ++i)
    if (types_.at(i)->number != i + 1) return false;

  for (std::int32_t t = 0; t < count; ++t) {
    stream.read(record);
    if (record.tag != kTagClass) return false;
    const std::int32_t memberCount = record.value;
    stream.read(record);
    if (record.tag != kTagInt) return false;
    HTypeInfo* type = typeAt(record.value);
    if (!type) return false;
    for (int i = 0; i < type->members.count(); ++i) type->members.at(i)->found = 0;
    for (std::int32_t m = 0; m < memberCount; ++m) {
      stream.read(record);
      if (record.tag != kTagMember || !record.text) return false;
      HMemberInfo* member = nullptr;
      for (int i = 0; i < type->members.count() && !member; ++i)
        if (std::strcmp(type->members.at(i)->name, record.text) == 0) member = type->members.at(i);
      // The two sides are not treated alike: a member in the stream that the registry lacks
      // refuses the stream, while one the registry has and the stream lacks is only taken out
      // below.
      if (!member) return false;
      stream.read(record);
      // Both sides now use the stream's numbering, so plain numbers can be compared. A member
      // whose type was dropped still has -1 there.
      if (record.tag != kTagInt || !member->type || record.value != member->type->number) return false;
      stream.read(record);
      if (record.tag != kTagInt || record.value != member->elementTypes.count()) return false;
      for (int e = 0; e < member->elementTypes.count(); ++e) {
        stream.read(record);
        if (record.tag != kTagInt || record.value != member->elementTypes.at(e)->number) return false;
      }
      member->found = 1;
    }
    for (int i = type->members.count() - 1; i >= 0; --i)
      if (!type->members.at(i)->found) droppedMembers_.add(type->members.removeAt(i));
  }
  return true;
}

void* HTypeRegistry::read(HTagStream& stream) {
  HTagRecord record;
  stream.read(record);
  if (record.tag != kTagVersion || record.value != kTagFormatRecord) return nullptr;
  stream.read(record);
  if (record.tag != kTagVersion) return nullptr;
  stream.version = record.value;
  if (!checkTypeTable(stream)) return nullptr;

  pending_.clear();
  made_.clear();
  delete index_;
  index_ = new HObjectIndex(compareById, HObjectIndex::kOwnsEntries);
  readAbandoned_ = false;
  void* root = nullptr;
  for (;;) {
    stream.read(record);
    if (record.tag == kTagEnd || record.tag == kTagNone) break;
    // Skips forward to the next object record. This also passes over the body of an object whose
    // type number was unknown.
    if (record.tag != kTagObject) continue;
    std::int32_t id = record.value;
    stream.read(record);
    HTypeInfo* type = record.tag == kTagInt ? typeAt(record.value) : nullptr;
    if (!type) continue;
    // The first object is the root and must have the root type. Nothing has been made or queued
    // yet, so leaving here has only the index to free.
    bool first = index_->isEmpty();
    if (first && type != rootType_) {
      delete index_;
      index_ = nullptr;
      return nullptr;
    }
    HObjectEntry* entry = new HObjectEntry;
    entry->id = id;
    entry->type = type;
    // Indexed before its body is read, so that a reference from the body to its own object finds
    // the entry.
    index_->insert(entry);
    type->read(*entry, stream, *this);
    // Kept as copies, because the index and its entries are gone by the time dropUnreached runs.
    // Value words are not heap objects and must not be destroyed.
    if (entry->object != 0 && !type->isValueWord()) made_.push_back(*entry);
    if (first) root = reinterpret_cast<void*>(entry->object);
    if (readAbandoned_) break;
  }

  // Every object record has been read, so forward references can be filled. One whose id never
  // came keeps its target unchanged.
  for (int i = 0; i < pending_.count(); ++i) {
    const HObjectEntry& reference = *pending_.at(i);
    HObjectEntry key;
    key.id = reference.id;
    HObjectEntry* object = index_->find(&key);
    if (object && accepts(*object, reference)) store(reference, object->object);
  }
  pending_.clear();
  delete index_;
  index_ = nullptr;
  // Must come after the pending references are filled, or objects held only through them would
  // look unreached and be destroyed.
  dropUnreached(root);
  return root;
}

void HTypeRegistry::dropUnreached(void* root) {
  std::unordered_map<std::uintptr_t, const HObjectEntry*> byWord;
  for (const HObjectEntry& made : made_) byWord.emplace(made.object, &made);
  std::unordered_set<std::uintptr_t> reached;
  std::vector<std::uintptr_t> work;
  auto reach = [&](std::uintptr_t word) {
    // Only words this read made are followed, and each is queued once, so cycles end. A null root
    // reaches nothing, and everything made is destroyed.
    if (word != 0 && byWord.count(word) && reached.insert(word).second) work.push_back(word);
  };
  reach(reinterpret_cast<std::uintptr_t>(root));
  while (!work.empty()) {
    const HObjectEntry& object = *byWord[work.back()];
    work.pop_back();
    if (object.type == arrayType_) {
      // Numbers are not followed: an Int could happen to equal an object's address and keep an
      // orphan alive.
      if (!object.elementType || object.elementType->isValueWord()) continue;
      const auto& array = *reinterpret_cast<const HPtrArrayBase*>(object.object);
      for (int i = 0; i < array.count(); ++i)
        reach(reinterpret_cast<std::uintptr_t>(HArrayTypeInfo::elementAt(array, i)));
      continue;
    }
    const void* body = reinterpret_cast<const void*>(object.object);
    for (int m = 0; m < object.type->members.count(); ++m) {
      const HMemberInfo& member = *object.type->members.at(m);
      if (member.type && !member.type->isValueWord()) reach(HTypeInfo::memberWord(body, member));
    }
  }
  // Each orphan goes on its own; an array is emptied first, so nothing is
  // deleted twice.
  for (const HObjectEntry& made : made_) {
    if (!reached.count(made.object)) destroyObject(made.type, reinterpret_cast<void*>(made.object));
  }
  made_.clear();
}
