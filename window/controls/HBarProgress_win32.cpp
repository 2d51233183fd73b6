/*
 * A stored count that reports a change goes to the bar as a fraction, and then waiting messages
 * are processed.
 */
#include "window/controls/HBarProgress.h"

#include "window/controls/HProgressBar.h"
#include "window/core/busyPump.h"

HBarProgress::HBarProgress(HProgressBar* bar, std::int32_t total, std::int32_t current)
    : HProgress(total, current), bar_(bar) {}

void HBarProgress::setTotal(std::int32_t total) {
  if (!storeTotal(total)) return;
  update();
  processPendingMessages();
}

void HBarProgress::setCurrent(std::int32_t current) {
  if (!storeCurrent(current)) return;
  update();
  processPendingMessages();
}

void HBarProgress::update() {
  markShown();
  // The cast makes the division real: 1 of 4 gives 0.25, not 0.
  if (bar_) bar_->setFraction(static_cast<double>(current()) / total());
}
