#pragma once

#include "foundation/containers/HPtrArray.h"
#include "web/html/layout/HHtmlTableLayout.h"

class HFont;
class HPaintContext;
class HTableMapping;

// A table laid out like an HTML table but filled from data objects: a row
// per object, a column per binding of the mapping, each cell the binding's
// layout item for that object, each column as wide as the binding's type
// asks in standard cells.
class HGridTableLayout : public HHtmlTableLayout {
 public:
  // Nothing is kept of the arguments; the font may be null.
  HGridTableLayout(const HPtrArray<void>& rows, const HTableMapping& mapping, HFont* font,
                   const HPaintContext& context);
};
