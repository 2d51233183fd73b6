/*
 * Answers with the screen's standard cell on Windows.
 */
#include "window/views/diagramCell.h"

#include "window/core/screenMetrics.h"

HSize diagramCellSize() { return standardCellSize(); }
