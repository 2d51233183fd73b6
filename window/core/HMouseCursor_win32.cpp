/*
 * Makes and frees Windows cursors for HMouseCursor. A constructor, drawn or setSystemCursor sets
 * the handle together with made_, which says whether the object must destroy it; destroyMade reads
 * both and clears both.
 */
#include "window/core/HMouseCursor.h"

#include <cstdint>

#include "window/core/cursorPlanes.h"
#include "window/core/startup.h"

// GetModuleHandleA stands in when instanceHandle is still null. made_ is set even if creation
// fails; destroyMade then finds a null handle and skips it.
HMouseCursor::HMouseCursor(int hotX, int hotY, int width, int height, const void* andPlane, const void* xorPlane)
    : handle_(CreateCursor(instanceHandle ? instanceHandle : GetModuleHandleA(nullptr), hotX, hotY, width, height,
                           andPlane, xorPlane)),
      made_(true) {}

HMouseCursor::HMouseCursor() : handle_(nullptr), made_(false) {}

// The planes can live on the stack because CreateCursor copies their bits. The caller owns the
// result.
HMouseCursor* HMouseCursor::drawn(const char* const* rows, int rowCount, int hotX, int hotY) {
  std::uint8_t andPlane[kCursorPlaneBytes];
  std::uint8_t xorPlane[kCursorPlaneBytes];
  buildCursorPlanes(rows, rowCount, andPlane, xorPlane);
  return new HMouseCursor(hotX, hotY, kCursorSide, kCursorSide, andPlane, xorPlane);
}

HMouseCursor::~HMouseCursor() { destroyMade(); }

void HMouseCursor::setSystemCursor(HCURSOR cursor) {
  // Must come before the assignment, or the handle of a cursor made here would be lost.
  destroyMade();
  handle_ = cursor;
  made_ = false;
}

void HMouseCursor::destroyMade() {
  if (made_ && handle_) DestroyCursor(handle_);
  handle_ = nullptr;
  made_ = false;
}
