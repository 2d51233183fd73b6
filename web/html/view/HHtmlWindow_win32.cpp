#include "web/html/view/HHtmlWindow.h"

#include <windows.h>

#include <algorithm>

#include "foundation/geometry/HBox.h"
#include "foundation/notify/HCallback.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HGuardedCallback.h"
#include "web/html/view/HHtmlViewChange.h"
#include "window/core/HCanvas.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HScrollBar.h"
#include "window/core/HWindowCanvas.h"
#include "window/core/frameKeys.h"
#include "window/core/screenMetrics.h"
#include "window/views/scene/HLayoutItem.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr int kSunkenBorder = 2;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;

// Gives the window its first content once the window is made. The call is
// guarded by the window, so a window deleted before the call runs is not
// touched.
class HViewContentCall : public HCallback {
 public:
  explicit HViewContentCall(HHtmlWindow* window) : window_(window) {}
  int invoke() override {
    window_->takeFirstContent();
    return 1;
  }
  HCallback* clone() const override { return new HViewContentCall(window_); }

 private:
  HHtmlWindow* window_;
};
}  // namespace

HHtmlWindow::HHtmlWindow(HWindow* parent, HLayoutItem* firstContent, int x, int y, int width, int height)
    : HChildWindow(parent, x, y, width, height, kSunkenBorder), firstContent_(firstContent) {
  HDeferredCalls::instance().add(new HGuardedCallback(static_cast<HNotifier*>(this), new HViewContentCall(this)));
}

HHtmlWindow::~HHtmlWindow() {
  if (viewFlags & kOwnsContent) {
    delete content_;
    // A first content that never arrived was meant for this window too.
    if (!contentSet_) delete firstContent_;
  }
  content_ = nullptr;
}

void HHtmlWindow::takeFirstContent() {
  if (contentSet_) return;
  HLayoutItem* first = firstContent_;
  firstContent_ = nullptr;
  setContent(first);
}

HScrollBar* HHtmlWindow::horizontalScroll() const { return static_cast<HScrollBar*>(horizontalBar()); }

HScrollBar* HHtmlWindow::verticalScroll() const { return static_cast<HScrollBar*>(verticalBar()); }

HPoint HHtmlWindow::scrollOffset() const {
  return HPoint(horizontalScroll() ? horizontalScroll()->position() : 0,
                verticalScroll() ? verticalScroll()->position() : 0);
}

void HHtmlWindow::setContent(HLayoutItem* item) {
  if (!contentSet_ && (viewFlags & kOwnsContent) && firstContent_ != item) delete firstContent_;
  firstContent_ = nullptr;
  contentSet_ = true;
  if ((viewFlags & kOwnsContent) && content_ != item) delete content_;
  content_ = item;
  relayout();
}

void HHtmlWindow::relayout() {
  if (!(viewFlags & kRelayoutOnSize)) layoutContent();
  updateRanges();
  notifyChanged();
}

void HHtmlWindow::layoutContent() { layoutAt(client().cx, client().cy); }

void HHtmlWindow::layoutAt(int width, int height) {
  if (!content_) return;
  HWindowCanvas canvas(this);
  HPaintContext context(&canvas);
  context.cell = standardCellSize();
  context.area = HRect(0, 0, width, height);
  content_->layout(context);
  content_->setArea(HBox(content_->bounds));
}

void HHtmlWindow::updateRanges() {
  // A bar that appears or goes changes the client size while its range is
  // set; that size change comes back here. The loop below takes it up
  // instead, so the page is laid out once per size it is shown at, not once
  // more for every bar and every nested call.
  if (updatingRanges_) return;
  updatingRanges_ = true;
  // Two bars can each change the size once; a page that needs a bar only
  // when it has none stops here with the last size.
  constexpr int kMostPasses = 4;
  // A page that re-flows is laid out first as if its vertical bar were
  // there: most pages are taller than the view, and the bar then costs no
  // second layout. A short page is laid out again at the full width.
  int width = client().cx;
  if (content_ && (viewFlags & kRelayoutOnSize) && verticalScroll() && hwnd() &&
      !(GetWindowLongW(hwnd(), GWL_STYLE) & WS_VSCROLL))
    width = std::max(1, width - GetSystemMetrics(SM_CXVSCROLL));
  // A page flows by its width alone: a bar that only takes height from it
  // needs no new layout.
  int laidOutWidth = -1;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    const int height = client().cy;
    if (content_ && (viewFlags & kRelayoutOnSize) && width != laidOutWidth) {
      layoutAt(width, height);
      laidOutWidth = width;
    }
    setRanges(width, height);
    if (client().cx == width && client().cy == height) break;
    width = client().cx;
  }
  updatingRanges_ = false;
  invalidate();
}

void HHtmlWindow::setRanges(int width, int height) {
  HScrollBar* horizontal = horizontalScroll();
  HScrollBar* vertical = verticalScroll();
  if (content_) {
    if (horizontal) horizontal->setRange(0, content_->bounds.cx - 1 + ((viewFlags & kWideRange) ? width : 0), width);
    if (vertical) vertical->setRange(0, content_->bounds.cy - 1 + ((viewFlags & kTallRange) ? height : 0), height);
  } else {
    // An empty view has nothing to scroll.
    if (horizontal) horizontal->setRange(0, 0, 1);
    if (vertical) vertical->setRange(0, 0, 1);
  }
}

void HHtmlWindow::notifyChanged() {
  const HSize& cell = standardCellSize();
  if (HScrollBar* horizontal = horizontalScroll()) horizontal->setLineStep(cell.cx);
  if (HScrollBar* vertical = verticalScroll()) vertical->setLineStep(cell.cy);
  HHtmlViewChange change(static_cast<HNotifier*>(this));
  post(&change);
}

HLayoutItem* HHtmlWindow::hitTest(const HPoint& point, int exact) {
  if (!content_) return nullptr;
  const HPoint offset = scrollOffset();
  return content_->hitTest(HPoint(point.x + offset.x, point.y + offset.y), exact);
}

void HHtmlWindow::repaint(const HRect* box) {
  HWindowCanvas canvas(this);
  const HPoint offset = scrollOffset();
  HBox clip = box ? HBox(*box) : HBox(HRect(offset.x, offset.y, client().cx, client().cy));
  clip.offset(-offset.x, -offset.y);
  canvas.setClip(&clip);
  paint(canvas);
}

void HHtmlWindow::scrollIntoView(const HRect* rect) {
  if (!content_ || !rect) return;
  HScrollBar* horizontal = horizontalScroll();
  HScrollBar* vertical = verticalScroll();
  const HPoint offset = scrollOffset();
  const int width = client().cx;
  const int height = client().cy;
  if (horizontal && (rect->x < offset.x || rect->x + rect->cx > offset.x + width)) {
    int position = offset.x;
    if (rect->x + rect->cx > offset.x + width) position = rect->x + rect->cx - width;
    if (rect->x < position) position = rect->x;
    horizontal->setPosition(position);
  }
  if (vertical && (rect->y < offset.y || rect->y + rect->cy > offset.y + height)) {
    int position = offset.y;
    if (rect->y + rect->cy > offset.y + height) position = rect->y + rect->cy - height;
    if (rect->y < position) position = rect->y;
    vertical->setPosition(position);
  }
  invalidate();
  notifyChanged();
}

void HHtmlWindow::scrollTo(const HPoint& point) {
  if (HScrollBar* horizontal = horizontalScroll()) horizontal->setPosition(point.x);
  if (HScrollBar* vertical = verticalScroll()) vertical->setPosition(point.y);
  invalidate();
  notifyChanged();
}

void HHtmlWindow::notifySized() {
  HChildWindow::notifySized();
  updateRanges();
}

int HHtmlWindow::onCommand(HWindow* source, HMessage* message) {
  HChildWindow::onCommand(source, message);
  if (source && (source == verticalBar() || source == horizontalBar())) {
    invalidate();
    notifyChanged();
  }
  return 0;
}

void HHtmlWindow::onKey(int key) {
  HChildWindow::onKey(key);
  HScrollBar* horizontal = horizontalScroll();
  HScrollBar* vertical = verticalScroll();
  if (!horizontal || !vertical) return;
  switch (key) {
    case kKeyPageUp: vertical->pageUp(); break;
    case kKeyPageDown: vertical->pageDown(); break;
    case kKeyEnd: vertical->toBottom(); break;
    case kKeyHome: vertical->toTop(); break;
    case kKeyLeft: horizontal->lineUp(); break;
    case kKeyUp: vertical->lineUp(); break;
    case kKeyRight: horizontal->lineDown(); break;
    case kKeyDown: vertical->lineDown(); break;
    default: return;
  }
  invalidate();
  notifyChanged();
}

void HHtmlWindow::paint(HCanvas& canvas) {
  HChildWindow::paint(canvas);
  if (!content_ || !canvas.context()) return;
  const HPoint offset = scrollOffset();
  const HPoint origin = canvas.context()->origin;
  const HBox clip = canvas.clip();
  const bool clipped = clip.left > -HPaintContext::kUnbounded;
  canvas.setOrigin(origin.x - offset.x, origin.y - offset.y);
  // A clip box is kept in canvas coordinates: the same pixels, counted
  // from the moved origin.
  if (clipped) {
    HBox moved = clip;
    moved.offset(offset.x, offset.y);
    canvas.setClip(&moved);
  }
  content_->draw(canvas, HRect(offset.x, offset.y, client().cx, client().cy));
  // Whoever painted through this canvas before finds it as it was.
  canvas.setOrigin(origin.x, origin.y);
  canvas.setClip(clipped ? &clip : nullptr);
}
