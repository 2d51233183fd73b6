/*
 * Turns masked alignment bits into an offset, which can be negative when the part is larger than
 * the room.
 */
#include "window/forms/layoutAlignment.h"

int alignedOffset(std::uint32_t alignment, std::uint32_t centred, std::uint32_t farEnd, int room, int extent) {
  if (alignment == centred) return (room - extent) / 2;
  if (alignment == farEnd) return room - extent;
  return 0;
}
