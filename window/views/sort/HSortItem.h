#pragma once

#include <cstdint>

class HForm;
class HString;

// Something a sort-order list can rank: its place among the sort keys and
// a name to show for it.
class HSortItem {
 public:
  explicit HSortItem(std::int32_t number) : sortNumber(number) {}
  virtual ~HSortItem() = default;
  HSortItem(const HSortItem&) = delete;
  HSortItem& operator=(const HSortItem&) = delete;

  virtual HString& name(HString& out) const = 0;
  // A form that edits the item's direction; null when it has none. The
  // caller owns the form.
  virtual HForm* directionForm() { return nullptr; }

  // 0 = not sorted; keys are taken in increasing number.
  std::int32_t sortNumber;
};
