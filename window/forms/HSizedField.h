#pragma once

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/geometry/HSize.h"

class HRegistry;
class HRegistryKey;

// The value interface of a form row that hosts a whole window and
// remembers its size in a size record of its owner's.
class HSizedField : public HValueHolderBase {
 public:
  // The size may be null: then nothing is remembered.
  HSizedField(HWindow* window, HSize* size) : window_(window), size_(size) {}

  // 0: the window's size into the record; 1: the record into the window,
  // where a size of 0 or less keeps the window's own.
  void transfer(int direction);
  HWindow* owner() override { return window_; }

 protected:
  HWindow* window_;
  HSize* size_;
};

// "width" and "height" as integers; what is missing keeps its current value.
void loadWindowSize(HSize& size, HRegistry& registry, HRegistryKey* key);
void saveWindowSize(const HSize& size, HRegistry& registry, HRegistryKey* key);
