#pragma once

// The drawings of the drag manager's two cursors for buildCursorPlanes,
// 32 x 32: an arrow with a dotted box below it while the window under the
// mouse takes the dragged data (hot spot at the arrow's tip, the top-left
// corner), a barred circle otherwise (hot spot at its centre).
constexpr int kDropHotSpot = 0;
constexpr int kNoDropHotSpot = 15;
extern const char* const kDropCursorRows[];
extern const int kDropCursorRowCount;
extern const char* const kNoDropCursorRows[];
extern const int kNoDropCursorRowCount;
