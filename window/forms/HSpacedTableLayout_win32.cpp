/*
 * Reads the base units once, at construction, for both directions.
 */
#include "window/forms/HSpacedTableLayout.h"

#include "window/core/screenMetrics.h"

HSpacedTableLayout::HSpacedTableLayout() {
  int spacing = dialogBaseUnits().spacing;
  setSpacing(HSize(spacing, spacing));
}
