#pragma once

#include <cstdint>

// The stamp word that begins every stored table row: which open transaction
// last marked the row and how. Bits 27 and 28 belong to the row's link word
// and survive commits and rollbacks; the others are cleared when the
// transaction ends.

constexpr std::uint32_t kStampNew = 0x80000000u;     // inserted by an open transaction
constexpr std::uint32_t kStampOld = 0x40000000u;     // deleted or superseded by an open transaction
constexpr std::uint32_t kStampLocked = 0x20000000u;  // SELECT ... FOR UPDATE
constexpr std::uint32_t kStampPinned = 0x10000000u;  // link word = first page of the reference chain
constexpr std::uint32_t kStampLinked = 0x08000000u;  // link word = newer version's element
constexpr int kStampSlotShift = 19;
constexpr std::uint32_t kStampSlotMask = 0xFFu;
constexpr std::uint32_t kStampOperationMask = 0x7FFFFu;
// An operation is refused once a transaction's counter has reached it.
constexpr std::uint32_t kMaxOperationNumber = 0x7FFFFu;

// A stamp of the marks in bits 29-31 for the session slot and operation
// number; both are cut to their fields.
std::uint32_t makeStamp(std::uint32_t marks, int slot, std::uint32_t operation);
int stampSlot(std::uint32_t stamp);
std::uint32_t stampOperation(std::uint32_t stamp);
// What a commit or rollback leaves of a stamp: only the link word's bits.
std::uint32_t committedStamp(std::uint32_t stamp);

enum class HRowVisibility {
  kVisible,
  kInvisible,
  // A locking read of another session's locked, deleted or superseded row
  // must stop ("Row locked by another session\n", error code 5).
  kLockedByOther,
};

// Whether a row with this stamp exists for the session in readerSlot;
// hasSession false is the engine's own catalog read, which sees every row.
HRowVisibility rowVisibility(std::uint32_t stamp, bool hasSession, int readerSlot, bool lockingRead);
