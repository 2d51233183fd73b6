/*
 * Keeps both counts clamped and compares their whole percentage with the one last shown; a display
 * stores a count, redraws on true and then calls markShown.
 */
#include "foundation/io/HProgress.h"

HProgress::HProgress(std::int32_t total, std::int32_t current)
    : current_(current < 0 ? 0 : current), total_(total <= 0 ? 1 : total) {
  markShown();
}

std::int32_t HProgress::percentOf(std::int32_t current, std::int32_t total) {
  if (total <= 0) total = 1;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(current) * 100 / total);
}

bool HProgress::storeTotal(std::int32_t total) {
  total_ = total <= 0 ? 1 : total;
  return percentOf(current_, total_) != percent_;
}

bool HProgress::storeCurrent(std::int32_t current) {
  current_ = current < 0 ? 0 : current;
  // With a total of 1000 and 1 percent shown, 19 still gives 1 and returns false; 20 returns true.
  return percentOf(current_, total_) != percent_;
}
