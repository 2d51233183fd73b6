/*
 * Moves values between a member of an object and the cells, editors, layout items and value
 * holders that show or store it. The locator turns an object into the address of a value block,
 * and the data type works on that block without knowing where it came from. Each access runs
 * locate, use, release, and a null from locate leaves nothing to release. A column binding adds a
 * name of its own to this.
 */
#include "foundation/datamodel/HMemberBinding.h"

#include <new>

#include "foundation/containers/comparators.h"
#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HValueHolder.h"
#include "foundation/text/HString.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/heapStrings.h"

HMemberBinding::HMemberBinding(HMemberLocator* locator, HDataType* dataType) : locator_(locator), dataType_(dataType) {}

HMemberBinding::HMemberBinding(std::int32_t offset, int code)
    : locator_(new (std::nothrow) HMemberPath(offset)), dataType_(dataTypeForCode(code)) {}

// Both are deleted here even when the caller handed them in, so two bindings must not share a
// locator or a data type.
HMemberBinding::~HMemberBinding() {
  delete locator_;
  delete dataType_;
}

HGridCell* HMemberBinding::createCell(void* object) const {
  void* block = locator_->locate(object, 0);
  // The data type is asked even for a null block, so an unreachable member still gets whatever the
  // type makes for one.
  HGridCell* cell = dataType_->createCell(block);
  if (block) locator_->release(block);
  return cell;
}

HValueHolderBase* HMemberBinding::createEditor(HWindow* parent, int x, int y, int width, int height) const {
  return dataType_->createEditor(parent, x, y, width, height);
}

HValueHolderBase* HMemberBinding::createEditorDefault(HWindow* parent) const {
  return dataType_->createEditorDefault(parent);
}

HLayoutItem* HMemberBinding::createLayoutItem(void* object, HFont* font) const {
  void* block = locator_->locate(object, 0);
  HLayoutItem* item = dataType_->createLayoutItem(block, font);
  if (block) locator_->release(block);
  return item;
}

HValueHolder* HMemberBinding::newValueHolder() const { return dataType_->newValueHolder(); }

void HMemberBinding::transferValue(void* object, HValueHolderBase* holder, int direction) const {
  // Buttons are columns that stand for no member: nothing moves.
  if (!locator_) return;
  if (direction == 0) {
    void* block = locator_->locate(object, 0);
    // The holder keeps its earlier value when the member cannot be reached.
    if (!block) return;
    holder->setValue(block);
    locator_->release(block);
    return;
  }
  // The copy must go back to the same holder, which alone knows its layout: a text holder gives a
  // pointer to a heap text, a real holder a plain double.
  void* copy = holder->getValueCopy();
  if (!copy) return;
  setMember(object, copy);
  holder->freeValueCopy(copy);
}

void HMemberBinding::setMember(void* object, const void* block) const {
  // The 1 announces a write; the reads in this class pass 0.
  void* address = locator_->locate(object, 1);
  if (!address) return;
  dataType_->copyValue(address, block);
  locator_->release(address);
}

int HMemberBinding::compareMembers(void* a, void* b) const {
  void* x = locator_->locate(a, 0);
  void* y = locator_->locate(b, 0);
  // With only b reachable the call is compareInts(0, 1), which puts a first.
  int result = x && y ? dataType_->compareValues(x, y) : compareInts(x != nullptr, y != nullptr);
  if (x) locator_->release(x);
  if (y) locator_->release(y);
  return result;
}

HColumnBinding::HColumnBinding(const char* name, HMemberLocator* locator, HDataType* dataType)
    : HMemberBinding(locator, dataType), name_(strDup(name)) {}

HColumnBinding::HColumnBinding(const char* name, std::int32_t offset, int code)
    : HMemberBinding(offset, code), name_(strDup(name)) {}

HColumnBinding::~HColumnBinding() { delete[] name_; }

HString& HColumnBinding::describe(HString& out) const {
  HString type;
  dataType()->typeName(type);
  HStringBuilder builder;
  builder.printf("%s %s", type.text(), name_);
  return out = builder.toString();
}
