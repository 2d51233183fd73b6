/*
 * Passes a new window cell to the base class, which deletes it; a standard cell of 8 by 16 gives
 * insets of 16 and 8.
 */
#include "window/forms/HInsetWindowCell.h"

#include "window/core/screenMetrics.h"
#include "window/forms/HWindowCell.h"
#include "window/forms/layoutAlignment.h"

HInsetWindowCell::HInsetWindowCell(HWindow* window)
    : HInsetItem(new HWindowCell(window, kAlignMiddle), 2 * standardCellSize().cx, standardCellSize().cy / 2) {}
