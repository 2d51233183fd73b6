/*
 * Connects a scroll model with a Windows scroll bar in both directions. Each setter or step
 * changes the model and then calls update, which copies the numbers to Windows and broadcasts the
 * change. In the other direction, scrollWindowBar turns a scroll message into one of those steps
 * and then calls the window's onCommand, which therefore sees the new position.
 */
#include "window/core/HScrollBar.h"

#include "foundation/notify/HMessage.h"

namespace {
constexpr UINT kScrollInfoSize = 28;
// SIF_DISABLENOSCROLL greys out a bar that has nothing to scroll; without it Windows would hide
// the bar and the client area would change size.
constexpr UINT kScrollInfoMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
constexpr const char* kScrollBarKind = "SCROLLBAR";
}  // namespace

HScrollBar::HScrollBar(HWindow* owner, bool vertical) : HChildWindow(owner, 0, 0, kNoWindowWidth, 0, 0) {
  setKindName(kScrollBarKind);
  // The owner holds its bars apart: as children they would count among its
  // controls and take part in its layout and focus.
  if (owner) owner->removeChild(this);
  if (owner && owner->handle() && handle_) {
    // Borrowed from the owner; the destructor clears it again.
    handle_->window = owner->hwnd();
    handle_->controlId = vertical ? SB_VERT : SB_HORZ;
  }
}

HScrollBar::~HScrollBar() {
  if (handle_ && parent() && handle_->window == parent()->hwnd()) handle_->window = nullptr;
}

void HScrollBar::setRange(std::int32_t min, std::int32_t max, std::int32_t page) {
  model_.setRange(min, max, page);
  update();
}

void HScrollBar::setPosition(std::int32_t position) {
  model_.setPosition(position);
  update();
}

void HScrollBar::lineUp() {
  model_.lineUp();
  update();
}

void HScrollBar::lineDown() {
  model_.lineDown();
  update();
}

void HScrollBar::pageUp() {
  model_.pageUp();
  update();
}

void HScrollBar::pageDown() {
  model_.pageDown();
  update();
}

void HScrollBar::toTop() {
  model_.toTop();
  update();
}

void HScrollBar::toBottom() {
  model_.toBottom();
  update();
}

void HScrollBar::update() {
  // Without a record or a parent window the listeners aren't told either, though the model has
  // already changed.
  if (!handle_ || !parent() || !parent()->handle()) return;
  if (HWND window = handle_->window) {
    // The owner's window means one of its built-in bars, chosen by controlId; another window is a
    // scroll bar control itself.
    int type = window == parent()->hwnd() ? handle_->controlId : SB_CTL;
    SCROLLINFO info = {};
    info.cbSize = kScrollInfoSize;
    info.fMask = kScrollInfoMask;
    // When everything is visible the zeroed info goes out as it is: an empty range, which disables
    // the bar.
    if (!model_.allVisible()) {
      info.nMin = model_.min();
      info.nMax = model_.max();
      info.nPage = static_cast<UINT>(model_.page());
      info.nPos = model_.position();
    }
    SetScrollInfo(window, type, &info, TRUE);
  }
  HChangeMessage message(this);
  broadcast(&message);
}

bool scrollWindowBar(HWindow* window, UINT message, WPARAM request) {
  HWindow* model = message == WM_VSCROLL ? window->verticalBar() : window->horizontalBar();
  if (!model) return false;
  HScrollBar* bar = static_cast<HScrollBar*>(model);
  switch (LOWORD(request)) {
    case SB_LINEUP: bar->lineUp(); break;
    case SB_LINEDOWN: bar->lineDown(); break;
    case SB_PAGEUP: bar->pageUp(); break;
    case SB_PAGEDOWN: bar->pageDown(); break;
    case SB_THUMBPOSITION: {
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      // Only a fallback, as the message carries 16 bits: position 70,000 would arrive as 70,000 -
      // 65,536 = 4,464.
      int position = HIWORD(request);
      if (window->hwnd() && GetScrollInfo(window->hwnd(), message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info)) {
        position = info.nTrackPos;
      }
      bar->setPosition(position);
      break;
    }
    // SB_THUMBTRACK ends here, so a dragged thumb moves the model only when it is released.
    default: return false;
  }
  HChangeMessage command(bar);
  window->onCommand(bar, &command);
  return true;
}
