#pragma once

#include <cstdint>

// Alignment bits of layouts and cells: bits 0-1 vertical (1 centred,
// 2 bottom, else top), bits 2-3 horizontal (4 centred, 8 right, else left).
constexpr std::uint32_t kAlignVerticalMask = 3;
constexpr std::uint32_t kAlignMiddle = 1;
constexpr std::uint32_t kAlignBottom = 2;
constexpr std::uint32_t kAlignHorizontalMask = 12;
constexpr std::uint32_t kAlignCentre = 4;
constexpr std::uint32_t kAlignRight = 8;

// The offset of a part of the given extent inside the room: centred, at the
// far end or at the start, as the alignment bits (already masked) say.
int alignedOffset(std::uint32_t alignment, std::uint32_t centred, std::uint32_t farEnd, int room, int extent);
