#pragma once

#include <cstdint>

#include "window/views/sort/HSortItem.h"

// One column's stored settings: width and place and direction among the
// sort keys. Matched to the grid's columns by name.
class HColumnSetting : public HSortItem {
 public:
  static constexpr std::int32_t kNoWidth = -1;

  HColumnSetting(const char* name, std::int32_t sortno, std::int32_t sortorder, std::int32_t width);
  ~HColumnSetting() override;

  HString& name(HString& out) const override;
  // One radio field, "Descending" or "Ascending", bound to sortorder of
  // the setting a form transfers with; none where there are no forms.
  HForm* directionForm() override;

  const char* columnName() const { return name_; }
  std::int32_t sortno() const { return sortNumber; }

  // 1 ascending, 0 descending.
  std::int32_t sortorder;
  // Pixels; kNoWidth when none is stored.
  std::int32_t width;
  // Kept for the session only; the registry does not hold it.
  std::int32_t readOnly = 0;

 private:
  char* name_;
};
