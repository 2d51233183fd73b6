/*
 * Keeps a window size as two registry integers under the given key. Loading passes the current
 * values as defaults, so the size must be set beforehand.
 */
#include "window/forms/HSizedField.h"
#include "foundation/io/HRegistry.h"

namespace {
constexpr const char* kWidthValue = "width";
constexpr const char* kHeightValue = "height";
}  // namespace

void loadWindowSize(HSize& size, HRegistry& registry, HRegistryKey* key) {
  size.cx = registry.getInt(key, kWidthValue, size.cx);
  size.cy = registry.getInt(key, kHeightValue, size.cy);
}

void saveWindowSize(const HSize& size, HRegistry& registry, HRegistryKey* key) {
  registry.setInt(key, kWidthValue, size.cx);
  registry.setInt(key, kHeightValue, size.cy);
}
