/*
 * Polls the cursor on a timer and calls mouseLeft on tracked windows that it is no longer over.
 * windows_ and notifiers_ run in parallel, with the same index meaning the same window, so
 * additions and removals must touch both. The timer lives only while something is tracked: track
 * creates it, and removing the last window deletes it.
 */
#include "window/core/HHoverTracker.h"

#include <windows.h>

#include "foundation/notify/HCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HTimer.h"
#include "window/core/HWindow.h"

namespace {
constexpr int kTickMs = 100;

int tickTracker(void* tracker) {
  static_cast<HHoverTracker*>(tracker)->tick();
  return 0;
}
}  // namespace

HHoverTracker& HHoverTracker::instance() {
  static HHoverTracker tracker;
  return tracker;
}

HHoverTracker::~HHoverTracker() { delete timer_; }

void HHoverTracker::track(HWindow* window) {
  if (!window || isTracking(window)) return;
  windows_.add(window);
  notifiers_.add(window);
  window->link(this);
  if (!timer_) timer_ = new HTimer(kTickMs, new HMethodCallback(this, tickTracker));
}

void HHoverTracker::drop(int index) {
  HNotifier* notifier = notifiers_.at(index);
  windows_.removeAt(index);
  notifiers_.removeAt(index);
  notifier->unlink(this);
  if (windows_.count() == 0) {
    delete timer_;
    timer_ = nullptr;
  }
}

void HHoverTracker::tick() {
  POINT cursor;
  GetCursorPos(&cursor);
  int i = 0;
  while (i < windows_.count()) {
    HWindow* window = windows_.at(i);
    POINT origin = {window->client().x, window->client().y};
    if (window->hwnd()) ClientToScreen(window->hwnd(), &origin);
    // The left and top edges are inside, the right and bottom ones outside: origin 100 with width
    // 50 covers 100 to 149.
    bool inside = cursor.x >= origin.x && cursor.y >= origin.y && cursor.x < origin.x + window->width() &&
                  cursor.y < origin.y + window->height();
    if (inside) {
      ++i;
      continue;
    }
    // Dropped first, so that the tracker holds no entry for the window if mouseLeft destroys it.
    // The index stays, because the next window has moved into this slot.
    drop(i);
    window->mouseLeft();
  }
}

int HHoverTracker::handleMessage(HMessage* message) {
  for (int i = 0; i < notifiers_.count(); ++i) {
    if (HNotifyMessage::isDestructionOf(message, notifiers_.at(i))) {
      // The notifier is mid-destruction and unlinks us itself.
      windows_.removeAt(i);
      notifiers_.removeAt(i);
      if (windows_.count() == 0) {
        delete timer_;
        timer_ = nullptr;
      }
      return 1;
    }
  }
  return 0;
}
