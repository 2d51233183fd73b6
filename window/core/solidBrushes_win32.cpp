/*
 * Joins the brush cache to GDI: the cache is handed one function that creates and one that
 * deletes, and passes brushes as void*, so the casts to HBRUSH stay here.
 */
#include "window/core/solidBrushes.h"

#include "window/core/HBrushCache.h"

namespace {
void* createBrush(const HColor& colour) { return CreateSolidBrush(colour.colorRef()); }
void deleteBrush(void* brush) { DeleteObject(static_cast<HBRUSH>(brush)); }
}  // namespace

HBRUSH brushFor(const HColor& colour) {
  return static_cast<HBRUSH>(HBrushCache::instance().brushFor(colour, createBrush));
}

void deleteCachedBrushes() { HBrushCache::instance().deleteAll(deleteBrush); }
