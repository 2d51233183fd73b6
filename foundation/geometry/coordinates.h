#pragma once

#include <cmath>
#include <cstdint>

// Arcs and maps compute in doubles and truncate back to device units. A
// nearly straight arc has a centre and radius far beyond any screen, so the
// truncation saturates at the 32-bit range instead of overflowing; NaN
// (from degenerate input) gives 0.
inline int toCoordinate(double exact) {
  // The 32-bit Windows build computes in the x87's wider registers; rounding
  // to a double first truncates the same value on both targets (100 / 4e-5
  // is 2,500,000, not 2,499,999.99...).
  volatile double rounded = exact;
  double value = rounded;
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

// Sums of coordinates in 64 bits, kept as their low 32 bits as the 32-bit
// arithmetic of the stored values does, without signed overflow.
inline int wrappedSum(std::int64_t a, std::int64_t b) { return static_cast<int>(static_cast<std::int32_t>(a + b)); }
