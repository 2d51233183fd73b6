/*
 * Takes the diagram cell from the screen metrics on Windows.
 */
#include "window/views/diagram/diagramCell.h"

#include "window/core/screenMetrics.h"

HSize diagramCellSize() { return standardCellSize(); }
