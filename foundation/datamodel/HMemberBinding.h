#pragma once

#include <cstdint>

class HDataType;
class HFont;
class HGridCell;
class HLayoutItem;
class HMemberLocator;
class HString;
class HValueHolder;
class HValueHolderBase;
class HWindow;

// A member of an object and the type of its value.
class HMemberBinding {
 public:
  // Takes over both.
  HMemberBinding(HMemberLocator* locator, HDataType* dataType);
  // A one-step member path and the data type of the binding code.
  HMemberBinding(std::int32_t offset, int code);
  HMemberBinding(const HMemberBinding&) = delete;
  HMemberBinding& operator=(const HMemberBinding&) = delete;
  virtual ~HMemberBinding();

  HGridCell* createCell(void* object) const;
  HValueHolderBase* createEditor(HWindow* parent, int x, int y, int width, int height) const;
  HValueHolderBase* createEditorDefault(HWindow* parent) const;
  HLayoutItem* createLayoutItem(void* object, HFont* font) const;
  HValueHolder* newValueHolder() const;

  // Direction 0 moves the member into the holder, any other the holder's
  // value into the member. A member that cannot be reached is left alone.
  void transferValue(void* object, HValueHolderBase* holder, int direction) const;
  void setMember(void* object, const void* block) const;
  // A member that cannot be reached orders before one that can; two such
  // members are equal.
  int compareMembers(void* a, void* b) const;

  HMemberLocator* locator() const { return locator_; }
  HDataType* dataType() const { return dataType_; }

 private:
  HMemberLocator* locator_;
  HDataType* dataType_;
};

// A member binding with the name of its column or form row.
class HColumnBinding : public HMemberBinding {
 public:
  HColumnBinding(const char* name, HMemberLocator* locator, HDataType* dataType);
  HColumnBinding(const char* name, std::int32_t offset, int code);
  ~HColumnBinding() override;

  // The type name and the binding's name, for example "Integer object_id".
  HString& describe(HString& out) const;

  const char* name() const { return name_; }

 private:
  char* name_;
};
