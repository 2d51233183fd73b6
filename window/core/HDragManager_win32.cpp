/*
 * Runs one drag at a time between child windows: beginDrag finds the window that offers data,
 * dragMove tells the window under the mouse about it and picks the cursor, drop delivers the
 * offer, and endDrag clears the state. Calls into windows can end the drag or destroy the source
 * or target, and windowGone then clears the matching field. That is why source_, target_ and
 * offer_ are tested again after such calls.
 */
#include "window/core/HDragManager.h"

#include <windows.h>

#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HChildWindow.h"
#include "window/core/HDragData.h"
#include "window/core/HDragOffer.h"
#include "window/core/HMouseCursor.h"
#include "window/core/dragCursors.h"
#include "window/core/screenMetrics.h"

namespace {
HDragManager* theManager = nullptr;

// Deletes the manager when the program ends.
struct ManagerHolder {
  ~ManagerHolder() { delete theManager; }
};

HMouseCursor* arrowCursor() {
  HApplication* application = currentApplication();
  HAppSettings* settings = application ? application->settings() : nullptr;
  return settings ? settings->defaultCursor() : nullptr;
}

bool samePoint(const HPoint& a, const HPoint& b) { return a.x == b.x && a.y == b.y; }

HChildWindow* childWindowOf(HWindow* window) {
  return window && window->kind() == kChildKind ? static_cast<HChildWindow*>(window) : nullptr;
}
}  // namespace

HDragManager& HDragManager::instance() {
  static ManagerHolder holder;
  if (!theManager) theManager = new HDragManager;
  return *theManager;
}

// Unlike instance(), this does not create the manager, so the result is null until the first
// instance() call.
HDragManager* HDragManager::existing() { return theManager; }

HDragManager::HDragManager()
    : dropCursor_(HMouseCursor::drawn(kDropCursorRows, kDropCursorRowCount, kDropHotSpot, kDropHotSpot)),
      noDropCursor_(HMouseCursor::drawn(kNoDropCursorRows, kNoDropCursorRowCount, kNoDropHotSpot, kNoDropHotSpot)) {}

HDragManager::~HDragManager() {
  // Ending the drag first takes the source window off the two cursors before they are deleted
  // below.
  endDrag();
  if (theManager == this) theManager = nullptr;
  delete dropCursor_;
  delete noDropCursor_;
}

// A null receiver means that the point is in the source window's coordinates; a null target asks
// for screen coordinates.
HPoint HDragManager::mapped(const HWindow* receiver, const HPoint& point, const HWindow* target) const {
  HPoint out = point;
  const HWindow* from = receiver ? receiver : source_;
  if (from) from->mapPoint(target, out);
  return out;
}

void HDragManager::beginDrag(HChildWindow* window, const HPoint& point) {
  endDrag();
  HPoint at = point;
  HDragOffer* offer = window ? window->dragData(at) : nullptr;
  // Climbs through the parents until one offers data, converting the point to each parent's
  // coordinates before asking it. The window that made the offer, not the one first pressed,
  // becomes the source.
  while (window && !offer) {
    HChildWindow* parent = childWindowOf(window->parent());
    if (!parent) return;
    window->mapPoint(parent, at);
    window = parent;
    offer = window->dragData(at);
  }
  if (!offer) return;
  offer_.reset(offer);
  source_ = window;
  start_ = at;
  source_->mapPoint(nullptr, start_);
  source_->setCapture(true);
}

void HDragManager::dragMove(const HWindow* receiver, const HPoint& point) {
  if (!source_ || !offer_) return;
  const HPoint screen = mapped(receiver, point, nullptr);
  // Stays set once the mouse has left the start point, so coming back there is still a drag. A
  // click without movement never gets past the next line.
  if (!samePoint(screen, start_)) moved_ = 1;
  if (!moved_) return;
  HChildWindow* found = childWindowOf(windowUnderPoint(screen));
  if (target_ && target_ != found) {
    HChildWindow* left = target_;
    // Cleared before dragLeft, so that an endDrag reached from inside that call does not notify
    // the same window twice.
    target_ = nullptr;
    left->dragLeft();
    // A window under the mouse may have gone with what dragLeft did.
    found = childWindowOf(windowUnderPoint(screen));
    if (!source_ || !offer_) return;
  }
  target_ = found;
  if (!target_) {
    source_->setCursor(noDropCursor_);
    return;
  }
  // Keeps the offer alive through acceptsDrop even if that call ends the drag and resets offer_.
  std::shared_ptr<HDragOffer> keep = offer_;
  const int accepts = target_->acceptsDrop(keep.get(), mapped(receiver, point, target_));
  if (source_) source_->setCursor(accepts && target_ ? dropCursor_ : noDropCursor_);
}

void HDragManager::drop(const HWindow* receiver, const HPoint& point) {
  // Brings target_ up to date for the release point before it is used.
  dragMove(receiver, point);
  if (target_ && offer_ && source_ && moved_) {
    std::shared_ptr<HDragOffer> keep = offer_;
    HChildWindow* target = target_;
    const int taken = target->drop(keep.get(), mapped(receiver, point, target));
    // The drop may have destroyed either window; the announcement needs
    // the source still there, and names a target only while it lives.
    if (taken && source_) source_->postToSubscribers(new HDragData(source_, target_, keep), nullptr);
  }
  endDrag();
}

// The fields are cleared before any window is called, so a nested call finds no drag in progress.
// A target that survives a successful drop still gets dragLeft here.
void HDragManager::endDrag() {
  offer_.reset();
  HChildWindow* source = source_;
  HChildWindow* target = target_;
  source_ = nullptr;
  target_ = nullptr;
  moved_ = 0;
  if (source) {
    source->setCapture(false);
    source->setCursor(arrowCursor());
  }
  if (target) target->dragLeft();
}

void HDragManager::windowGone(const HWindow* window) {
  if (!window) return;
  if (window == target_) target_ = nullptr;
  if (window != source_) return;
  // The dying window keeps its handle until its HWindow part is gone, so
  // its capture can still be given up; its cursor no longer matters.
  HChildWindow* source = source_;
  source_ = nullptr;
  source->setCapture(false);
  endDrag();
}
