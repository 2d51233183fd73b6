/*
 * Finds a brush by searching the list from the front and appends a new one on a miss, leaving
 * creation and deletion to the caller's functions.
 */
#include "window/core/HBrushCache.h"

HBrushCache& HBrushCache::instance() {
  static HBrushCache cache;
  return cache;
}

void* HBrushCache::brushFor(const HColor& colour, Create create) {
  for (const Entry& entry : entries_) {
    if (entry.colour.equals(colour)) return entry.brush;
  }
  void* brush = create(colour);
  // A null result is stored too, which is why deleteAll tests each brush.
  entries_.push_back({brush, colour});
  return brush;
}

void HBrushCache::deleteAll(Delete destroy) {
  for (const Entry& entry : entries_) {
    if (entry.brush) destroy(entry.brush);
  }
  entries_.clear();
}
