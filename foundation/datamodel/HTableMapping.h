#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/datamodel/HMemberBinding.h"

class HDataType;
class HMemberLocator;

// An ordered, owning list of column bindings: the columns of generated SQL
// or the rows of a form, in the order they were added.
class HTableMapping {
 public:
  static constexpr int kDragFormatWords = 4;

  HTableMapping();
  HTableMapping(const HTableMapping&) = delete;
  HTableMapping& operator=(const HTableMapping&) = delete;

  // Takes over the binding. Every column added passes through here, so a
  // derived mapping sees each one; what it returns is what its callers need
  // (a form gives its new form field), so the result is untyped.
  virtual void* addBinding(HColumnBinding* binding);
  virtual ~HTableMapping();

  void* addColumn(const char* name, HMemberLocator* locator, HDataType* dataType);
  void* addColumn(const char* name, std::int32_t offset, int code);

  int count() const { return bindings_.count(); }
  HColumnBinding* binding(int i) const { return bindings_.at(i); }

  // A grid offers its rows for dragging only when these are not all zero.
  std::uint32_t* dragFormat() { return dragFormat_; }
  const std::uint32_t* dragFormat() const { return dragFormat_; }

 private:
  HPtrArray<HColumnBinding> bindings_;
  std::uint32_t dragFormat_[kDragFormatWords] = {};
};
