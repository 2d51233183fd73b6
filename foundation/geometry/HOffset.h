#pragma once

class HRect;
class HRegistry;
class HRegistryKey;

// A displacement, kept in the registry as the values "dx" and "dy".
class HOffset {
 public:
  HOffset() = default;
  HOffset(int dx, int dy) : dx(dx), dy(dy) {}

  void setFromRectOrigin(const HRect& rect);
  // The values "dx" and "dy" of an owner's key (defined beside the registry); the current values are the
  // defaults of missing ones.
  void read(HRegistry& registry, HRegistryKey* key);
  void write(HRegistry& registry, HRegistryKey* key) const;

  int dx = 0;
  int dy = 0;
};
