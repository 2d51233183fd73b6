#pragma once

#include <cstdint>

#include "window/core/HChildWindow.h"

class HListItemSource;

// A native COMBOBOX of items, each carrying a 32-bit datum. Flags
// (controlStyles.h): sorted, editable. It keeps the system font and its own
// window procedure.
class HSelectionList : public HChildWindow {
 public:
  HSelectionList(HWindow* parent, std::uint32_t flags, int x, int y, int width, int height);

  void clear();
  // Adds the source's text with the datum; the source is deleted in every
  // case.
  void addItem(std::int32_t datum, HListItemSource* source);
  // Selects the first item with the datum; nothing when none has it.
  void selectByData(std::int32_t datum);
  // -1 when nothing is selected or there is no window.
  std::int32_t selectedData() const;
  int itemCount() const;
};
