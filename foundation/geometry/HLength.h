#pragma once

// A length that is unset, absolute, or a percentage of a reference.
class HLength {
 public:
  static constexpr int kUnset = 0;
  static constexpr int kAbsolute = 1;
  static constexpr int kPercent = 2;

  HLength() = default;
  HLength(int kind, int value) : kind(kind), value(value) {}

  // "50%" is 50 percent, "20" is 20 units; null or empty is unset.
  void parse(const char* text);
  // Absolute: the value; percent: that share of reference, truncated;
  // unset: the reference itself.
  int resolve(int reference) const;

  int kind = kUnset;
  int value = 0;
};
