#pragma once

// The drawings of the grid's border-dragging cursors for buildCursorPlanes:
// 32 x 32, hot spot (kResizeHotSpot, kResizeHotSpot), between the bars.
constexpr int kResizeHotSpot = 15;
extern const char* const kColumnResizeRows[];
extern const int kColumnResizeRowCount;
extern const char* const kRowResizeRows[];
extern const int kRowResizeRowCount;
