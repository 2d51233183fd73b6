/*
 * Returns a constant cell, so native layouts do not depend on a screen.
 */
#include "window/views/diagram/diagramCell.h"

namespace {
constexpr int kCellWidth = 7;
constexpr int kCellHeight = 17;
}  // namespace

HSize diagramCellSize() { return HSize(kCellWidth, kCellHeight); }
