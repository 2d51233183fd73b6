/*
 * Judges a message by its number alone and keeps no state: first the open range upwards, then
 * three single numbers below it.
 */
#include "window/core/pumpFilter.h"

namespace {
constexpr unsigned kFirstUserMessage = 0x400;  // WM_USER
constexpr unsigned kPaint = 0x0F;              // WM_PAINT
constexpr unsigned kPaintIcon = 0x3F;
constexpr unsigned kSyncPaint = 0x88;  // WM_SYNCPAINT
}  // namespace

bool pumpDispatches(unsigned message) {
  if (message >= kFirstUserMessage) return true;
  return message == kPaint || message == kPaintIcon || message == kSyncPaint;
}
