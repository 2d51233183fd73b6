#pragma once

#include <cstdint>

// The progress of a long operation, as its worker reports it: a total and a
// current count. A display built on it redraws only when the whole
// percentage changes, so that counting stays cheap; the counter itself
// draws nothing.
class HProgress {
 public:
  HProgress() = default;
  // A total of 0 or less counts as 1, a negative current as 0.
  HProgress(std::int32_t total, std::int32_t current);
  virtual ~HProgress() = default;
  HProgress(const HProgress&) = delete;
  HProgress& operator=(const HProgress&) = delete;

  virtual void setTotal(std::int32_t total) = 0;
  virtual void setCurrent(std::int32_t current) = 0;
  void step() { setCurrent(current_ + 1); }

  std::int32_t current() const { return current_; }
  std::int32_t total() const { return total_; }
  // The whole percentage last shown.
  std::int32_t percent() const { return percent_; }

  // current * 100 / total in 64 bits, so that counts above 21,474,836 stay
  // right; a total of 0 or less counts as 1.
  static std::int32_t percentOf(std::int32_t current, std::int32_t total);

 protected:
  // Store the clamped number; true when the whole percentage now differs
  // from the one shown, that is when the display is due.
  bool storeTotal(std::int32_t total);
  bool storeCurrent(std::int32_t current);
  // The display now shows the current percentage.
  void markShown() { percent_ = percentOf(current_, total_); }

 private:
  std::int32_t current_ = 0;
  std::int32_t total_ = 1;
  std::int32_t percent_ = 0;
};
