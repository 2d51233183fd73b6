#include "foundation/geometry/HOffset.h"

#include "foundation/geometry/HRect.h"
#include "foundation/io/HRegistry.h"

void HOffset::setFromRectOrigin(const HRect& rect) {
  dx = rect.x;
  dy = rect.y;
}

void HOffset::read(HRegistry& registry, HRegistryKey* key) {
  dx = registry.getInt(key, "dx", dx);
  dy = registry.getInt(key, "dy", dy);
}

void HOffset::write(HRegistry& registry, HRegistryKey* key) const {
  registry.setInt(key, "dx", dx);
  registry.setInt(key, "dy", dy);
}
