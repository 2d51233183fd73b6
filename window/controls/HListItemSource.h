#pragma once

// Something a selection list takes an item's text from.
class HListItemSource {
 public:
  virtual ~HListItemSource() = default;
  // A new heap text (delete[]).
  virtual char* itemText() = 0;
};
