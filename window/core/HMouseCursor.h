#pragma once

#include <windows.h>

// A mouse cursor: one made from AND and XOR bit planes, destroyed with the
// object, or a system cursor stored by its owner and never destroyed.
class HMouseCursor {
 public:
  // Monochrome planes of width / 8 bytes per row (cursorPlanes.h builds the
  // framework's 32 x 32 ones). A failed creation leaves a null handle.
  HMouseCursor(int hotX, int hotY, int width, int height, const void* andPlane, const void* xorPlane);
  // Empty, for a system cursor (setSystemCursor).
  HMouseCursor();
  // A new 32 x 32 cursor from a drawing for buildCursorPlanes.
  static HMouseCursor* drawn(const char* const* rows, int rowCount, int hotX, int hotY);
  ~HMouseCursor();
  HMouseCursor(const HMouseCursor&) = delete;
  HMouseCursor& operator=(const HMouseCursor&) = delete;

  // Null when there is none; showing a null cursor does nothing.
  HCURSOR handle() const { return handle_; }
  // A cursor of the system's, such as LoadCursorA(null, IDC_ARROW); a cursor
  // this object made is destroyed first.
  void setSystemCursor(HCURSOR cursor);

 private:
  void destroyMade();

  HCURSOR handle_;
  bool made_;
};
