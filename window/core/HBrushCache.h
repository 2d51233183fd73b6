#pragma once

#include <vector>

#include "foundation/geometry/HColor.h"

// One solid brush per colour, made on first use and kept until the message
// loop ends. The cache makes a brush from the very colour it later finds
// it under, so it never holds two brushes of one colour. The brushes are
// the platform's handles, made and deleted through the two functions.
class HBrushCache {
 public:
  using Create = void* (*)(const HColor& colour);
  using Delete = void (*)(void* brush);

  static HBrushCache& instance();
  HBrushCache() = default;
  HBrushCache(const HBrushCache&) = delete;
  HBrushCache& operator=(const HBrushCache&) = delete;

  // The brush of the colour (HColor::equals), made by create on a miss.
  void* brushFor(const HColor& colour, Create create);
  // Deletes every brush and empties the cache.
  void deleteAll(Delete destroy);
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    void* brush;
    HColor colour;
  };
  std::vector<Entry> entries_;
};
