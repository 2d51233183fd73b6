/*
 * Keeps the setting's own heap copy of the column name and frees it with the setting; a null name
 * is stored as an empty string.
 */
#include "window/views/grid/HColumnSetting.h"

#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"

HColumnSetting::HColumnSetting(const char* name, std::int32_t sortno, std::int32_t sortorder, std::int32_t width)
    : HSortItem(sortno), sortorder(sortorder), width(width), name_(strDup(name ? name : "")) {}

HColumnSetting::~HColumnSetting() { delete[] name_; }

HString& HColumnSetting::name(HString& out) const {
  out = name_;
  return out;
}
