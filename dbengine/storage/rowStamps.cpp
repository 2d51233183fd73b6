/*
 * Packs marks, session slot and operation number into a row's stamp, takes them apart again and
 * decides from a stamp whether a reader sees the row.
 */
#include "dbengine/storage/rowStamps.h"

std::uint32_t makeStamp(std::uint32_t marks, int slot, std::uint32_t operation) {
  return (marks & (kStampNew | kStampOld | kStampLocked)) |
         ((static_cast<std::uint32_t>(slot) & kStampSlotMask) << kStampSlotShift) | (operation & kStampOperationMask);
}

int stampSlot(std::uint32_t stamp) { return static_cast<int>((stamp >> kStampSlotShift) & kStampSlotMask); }

std::uint32_t stampOperation(std::uint32_t stamp) { return stamp & kStampOperationMask; }

std::uint32_t committedStamp(std::uint32_t stamp) { return stamp & (kStampPinned | kStampLinked); }

HRowVisibility rowVisibility(std::uint32_t stamp, bool hasSession, int readerSlot, bool lockingRead) {
  if (!hasSession) return HRowVisibility::kVisible;
  // A reader in slot 0 also gets here for unmarked rows, which stay visible.
  if (stampSlot(stamp) == (readerSlot & static_cast<int>(kStampSlotMask)))
    return (stamp & kStampOld) != 0 ? HRowVisibility::kInvisible : HRowVisibility::kVisible;
  // Tested before the lock, so a locking read passes over another session's uncommitted row
  // instead of stopping.
  if ((stamp & kStampNew) != 0) return HRowVisibility::kInvisible;
  if (lockingRead && (stamp & (kStampLocked | kStampOld)) != 0) return HRowVisibility::kLockedByOther;
  return HRowVisibility::kVisible;
}
