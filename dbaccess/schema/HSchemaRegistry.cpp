/*
 * Describes the schema classes to the serializer and supplies their objects while a description is
 * read. The constructor registers the types, then their members with byte offsets measured on
 * short-lived probe objects. During a read, the create methods turn the registered type pointers
 * into real objects and typed lists, and destroyObject takes back single objects without touching
 * their members. Types are matched by pointer identity, so the eight type fields must stay as the
 * constructor set them. Reading ends with completeLists, which turns lists that are still null
 * into empty ones.
 */
#include "dbaccess/schema/HSchemaRegistry.h"

#include <new>

#include "dbaccess/schema/RDBDesc.h"

namespace {

// Distance in bytes from the start of a live object to one of its members. Measuring on an object
// works for classes with a virtual table too, whose pointer takes up room that the offset has to
// include.
template <typename Object>
int offsetIn(const Object& object, const void* member) {
  return static_cast<int>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&object));
}

}  // namespace

HSchemaRegistry::HSchemaRegistry() {
  // All eight types are made before any member is added, because the members refer to each other
  // in a circle: a table lists references, and a reference points back to a table and a key.
  desc_ = static_cast<HStructType*>(addType(new HStructType("RDBDesc")));
  table_ = static_cast<HStructType*>(addType(new HStructType("RDBDescTable")));
  column_ = static_cast<HStructType*>(addType(new HStructType("RDBDescColumn")));
  unique_ = static_cast<HStructType*>(addType(new HStructType("RDBDescUnique")));
  reference_ = static_cast<HStructType*>(addType(new HStructType("RDBDescReference")));
  check_ = static_cast<HStructType*>(addType(new HStructType("RDBDescCheck")));
  view_ = static_cast<HStructType*>(addType(new HStructType("RDBDescView")));
  sequence_ = static_cast<HStructType*>(addType(new HStructType("RDBDescSequence")));
  HTypeInfo* text = typeAt(kStringType);
  HTypeInfo* array = typeAt(kArrayType);
  HTypeInfo* integer = typeAt(kIntType);
  HTypeInfo* flag = typeAt(kBoolType);
  // Each list member has the same general array type, so the element type has to be recorded
  // beside it. It is the element type that createArray uses to choose the class of the list.
  auto arrayOf = [&](HStructType* owner, const char* name, int offset, HTypeInfo* element) {
    owner->addMember(name, array, offset)->elementTypes.add(element);
  };
  {
    // The ForReading constructors make no lists, so a probe costs no allocation of lists and its
    // destructor finds only null pointers. The probe lives just for its block; only the computed
    // offsets outlast it. heldBlocks is not registered here, which keeps it out of the serialized
    // form.
    RDBDesc probe{RDBDesc::ForReading{}};
    desc_->addMember("version", integer, offsetIn(probe, &probe.version));
    arrayOf(desc_, "tables", offsetIn(probe, &probe.tables), table_);
    arrayOf(desc_, "views", offsetIn(probe, &probe.views), view_);
    arrayOf(desc_, "seqs", offsetIn(probe, &probe.seqs), sequence_);
  }
  {
    RDBDescTable probe{RDBDescTable::ForReading{}};
    table_->addMember("name", text, offsetIn(probe, &probe.name));
    arrayOf(table_, "columns", offsetIn(probe, &probe.columns), column_);
    arrayOf(table_, "uniques", offsetIn(probe, &probe.uniques), unique_);
    arrayOf(table_, "refs", offsetIn(probe, &probe.refs), reference_);
    arrayOf(table_, "checks", offsetIn(probe, &probe.checks), check_);
    table_->addMember("comments", text, offsetIn(probe, &probe.comments));
  }
  {
    RDBDescColumn probe;
    column_->addMember("name", text, offsetIn(probe, &probe.name));
    column_->addMember("type", integer, offsetIn(probe, &probe.type));
    column_->addMember("parm1", integer, offsetIn(probe, &probe.parm1));
    column_->addMember("parm2", integer, offsetIn(probe, &probe.parm2));
    column_->addMember("isnull", flag, offsetIn(probe, &probe.isnull));
    column_->addMember("comments", text, offsetIn(probe, &probe.comments));
  }
  {
    RDBDescUnique probe{RDBDescUnique::ForReading{}};
    unique_->addMember("name", text, offsetIn(probe, &probe.name));
    unique_->addMember("primary", flag, offsetIn(probe, &probe.primary));
    // The columns of a key are registered with the same element type as those of a table, so a
    // key's list can name the very column objects that the table holds.
    arrayOf(unique_, "cols", offsetIn(probe, &probe.cols), column_);
  }
  {
    RDBDescReference probe{RDBDescReference::ForReading{}};
    reference_->addMember("name", text, offsetIn(probe, &probe.name));
    arrayOf(reference_, "cols", offsetIn(probe, &probe.cols), column_);
    // The target table and key are single pointers, not lists, so they are registered with the
    // struct type itself.
    reference_->addMember("table", table_, offsetIn(probe, &probe.table));
    reference_->addMember("unique", unique_, offsetIn(probe, &probe.unique));
  }
  {
    RDBDescCheck probe;
    check_->addMember("name", text, offsetIn(probe, &probe.name));
    check_->addMember("check", text, offsetIn(probe, &probe.check));
  }
  {
    RDBDescView probe{RDBDescView::ForReading{}};
    view_->addMember("name", text, offsetIn(probe, &probe.name));
    arrayOf(view_, "columns", offsetIn(probe, &probe.columns), column_);
    view_->addMember("body", text, offsetIn(probe, &probe.body));
  }
  {
    RDBDescSequence probe;
    sequence_->addMember("name", text, offsetIn(probe, &probe.name));
    sequence_->addMember("last", integer, offsetIn(probe, &probe.last));
    sequence_->addMember("delta", integer, offsetIn(probe, &probe.delta));
  }
  setRootType(desc_);
}

// The cast depends on the root type that the constructor set to desc_. A null result of the read
// is passed on as null. The unregistered heldBlocks list is null after each read and is also
// created by completeLists.
RDBDesc* HSchemaRegistry::readDescription(HTagStream& stream) {
  RDBDesc* description = static_cast<RDBDesc*>(read(stream));
  // A file that lacks a list member leaves it missing.
  if (description) description->completeLists();
  return description;
}

// The base class is asked first and answers for the types it knows itself; only when it returns
// null are the schema types tried. Null therefore means either an unknown type or a failed
// allocation, and the caller cannot tell which.
void* HSchemaRegistry::createObject(HTypeInfo* type) {
  if (void* object = HTypeRegistry::createObject(type)) return object;
  // Without lists: the reader sets every member it finds.
  if (type == desc_) return new (std::nothrow) RDBDesc(RDBDesc::ForReading{});
  if (type == table_) return new (std::nothrow) RDBDescTable(RDBDescTable::ForReading{});
  if (type == column_) return new (std::nothrow) RDBDescColumn();
  if (type == unique_) return new (std::nothrow) RDBDescUnique(RDBDescUnique::ForReading{});
  if (type == reference_) return new (std::nothrow) RDBDescReference(RDBDescReference::ForReading{});
  if (type == check_) return new (std::nothrow) RDBDescCheck();
  if (type == view_) return new (std::nothrow) RDBDescView(RDBDescView::ForReading{});
  if (type == sequence_) return new (std::nothrow) RDBDescSequence();
  return nullptr;
}

// Follows the same order as createObject, but chooses by element type. The flags go into the new
// list unchanged, so it is the caller who decides whether the list owns its elements.
HPtrArrayBase* HSchemaRegistry::createArray(HTypeInfo* elementType, std::uint32_t flags) {
  if (HPtrArrayBase* array = HTypeRegistry::createArray(elementType, flags)) return array;
  if (elementType == table_) return new (std::nothrow) HPtrArray<RDBDescTable>(flags);
  if (elementType == column_) return new (std::nothrow) HPtrArray<RDBDescColumn>(flags);
  if (elementType == unique_) return new (std::nothrow) HPtrArray<RDBDescUnique>(flags);
  if (elementType == reference_) return new (std::nothrow) HPtrArray<RDBDescReference>(flags);
  if (elementType == check_) return new (std::nothrow) HPtrArray<RDBDescCheck>(flags);
  if (elementType == view_) return new (std::nothrow) HPtrArray<RDBDescView>(flags);
  if (elementType == sequence_) return new (std::nothrow) HPtrArray<RDBDescSequence>(flags);
  return nullptr;
}

void HSchemaRegistry::destroyObject(HTypeInfo* type, void* object) {
  // The members must be forgotten before the delete, or the destructor would free texts and lists
  // that the read also destroys, and they would be freed twice. The lambda is generic because the
  // classes share no base, and each delete needs the exact class. A new schema class therefore
  // needs a forgetMembers of its own.
  auto shell = [](auto* item) {
    item->forgetMembers();
    delete item;
  };
  if (type == desc_) return shell(static_cast<RDBDesc*>(object));
  if (type == table_) return shell(static_cast<RDBDescTable*>(object));
  if (type == column_) return shell(static_cast<RDBDescColumn*>(object));
  if (type == unique_) return shell(static_cast<RDBDescUnique*>(object));
  if (type == reference_) return shell(static_cast<RDBDescReference*>(object));
  if (type == check_) return shell(static_cast<RDBDescCheck*>(object));
  if (type == view_) return shell(static_cast<RDBDescView*>(object));
  if (type == sequence_) return shell(static_cast<RDBDescSequence*>(object));
  // Here the schema types are tested first and the base gets what remains, since a void function
  // could not report back that it did not know the type.
  HTypeRegistry::destroyObject(type, object);
}
