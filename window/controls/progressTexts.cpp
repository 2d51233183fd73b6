/*
 * Builds the progress labels as fixed-width text and estimates the time left. Both time labels go
 * through one helper that turns milliseconds into clock text. The estimate is a plain number the
 * caller can hand to the estimated label, where its -1 for "unknown" is raised to zero time.
 */
#include "window/controls/progressTexts.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/time/HTime.h"

namespace {
constexpr std::int64_t kMillisecondsPerDay = 86400000;

HString timeText(const char* label, std::int64_t milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  // The clock text covers one day; longer runs show the time of day they
  // wrapped to, as a clock would.
  HTime time;
  // The remainder stays below 86400000, so the cast to int cannot overflow: 90000000 ms leaves
  // 3600000, one hour.
  time.set(0, 0, 0, static_cast<int>(milliseconds % kMillisecondsPerDay));
  HString clock;
  time.toText(clock, HTime::kTextSeconds);
  HStringBuilder text;
  formatString(text, "%s%s", label, clock.text());
  return text.toString();
}
}  // namespace

HString progressCurrentText(std::int32_t current) {
  HStringBuilder text;
  return formatString(text, "Current%11d", current).toString();
}

HString progressTotalText(std::int32_t total) {
  HStringBuilder text;
  return formatString(text, "Total  %11d", total).toString();
}

HString progressElapsedText(std::int64_t elapsedMilliseconds) { return timeText("Elapsed   ", elapsedMilliseconds); }

HString progressEstimatedText(std::int64_t remainingMilliseconds) {
  return timeText("Estimated ", remainingMilliseconds);
}

std::int64_t progressRemainingMilliseconds(std::int64_t elapsedMilliseconds, std::int32_t total, std::int32_t current) {
  if (current == 0) return -1;
  // The product is formed in double because it could overflow 64 bits; 3000 ms for 4 of 10 gives
  // 3000 * 6 / 4 = 4500.
  double remaining = static_cast<double>(elapsedMilliseconds) * (static_cast<double>(total) - current) / current;
  return static_cast<std::int64_t>(remaining);
}
