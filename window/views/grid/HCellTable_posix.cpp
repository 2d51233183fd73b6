#include "window/views/grid/HCellTable.h"

// Natively nothing is painted (no canvas is ever made there).
void HCellTable::paintRange(HCanvas&, int, int, int, int, int, int) {}
