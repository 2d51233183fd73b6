/*
 * Supplies the screen's standard cell to the constructor that takes one; a window's new control
 * cell becomes the owned inner cell.
 */
#include "window/core/screenMetrics.h"
#include "window/forms/HControlCell.h"
#include "window/forms/HMarginCell.h"

HMarginCell::HMarginCell(HLayoutCell* inner, int marginX, int marginY)
    : HMarginCell(inner, marginX, marginY, standardCellSize()) {}

HMarginCell::HMarginCell(HWindow* window, int marginX, int marginY)
    : HMarginCell(new HControlCell(window), marginX, marginY, standardCellSize()) {}
