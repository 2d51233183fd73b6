#pragma once

class HDataType;
class HGridCell;

// The grid cell that shows a value of the type (the caller owns it), or
// null for the types a grid shows no cell for (buttons, radio choices, an
// empty text of the plain types). A null block gives an empty text cell
// where the type shows numbers or dates.
HGridCell* gridCellForValue(const HDataType& type, const void* block);
