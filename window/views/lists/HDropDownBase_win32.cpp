/*
 * Runs a row with an arrow button and the popup it opens. The arrow calls openPopup, which makes
 * the popup window, has the subclass fill it and links both to this object, so that their keys and
 * destruction notices reach handleMessage. An accept key there takes the value, tells the
 * listeners and closes the popup. content_ marks the popup as open; forgetPopup clears it together
 * with the other popup pointers.
 */
#include "window/views/lists/HDropDownBase.h"

#include <algorithm>

#include "foundation/notify/HMemberCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/core/HImage.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HKeyState.h"
#include "window/core/HPopupWindow.h"
#include "window/core/screenMetrics.h"
#include "window/forms/HBoxLayout.h"
#include "window/views/panels/HImageButton.h"

namespace {
constexpr std::uint32_t kRowBorderMask = 0x3;
constexpr int kPopupStyleShift = 4;
constexpr std::uint32_t kPopupStyleMask = 0x3;
constexpr int kPopupCellRows = 8;
}  // namespace

// Flags of 18 give row border 2 (18 & 3) and popup style 1 (18 >> 4).
HDropDownBase::HDropDownBase(HWindow* parent, std::uint32_t flags)
    : HRowPanel(parent, static_cast<int>(flags & kRowBorderMask)),
      popupStyle_((flags >> kPopupStyleShift) & kPopupStyleMask) {
  arrow_ =
      addImageButton(&imageDropDown, new HMemberCallback<HDropDownBase>(this, &HDropDownBase::openPopup), kAppendIndex);
  // The subclass part does not exist yet, so shownWindow gives null here and only the arrow
  // counts.
  relayout();
}

// popupClosed reaches only the empty base version here, because the subclass part is already
// destroyed.
HDropDownBase::~HDropDownBase() { closePopup(); }

void HDropDownBase::openPopup() {
  if (content_ || !enabled_) return;
  HPoint corner(0, height());
  mapPoint(nullptr, corner);
  // An open list without a frame would run into whatever lies below it: a
  // style that asks for none gets the thin one.
  const int border = popupStyle_ ? static_cast<int>(popupStyle_) : 1;
  // Stored before createPopup runs, because the subclass makes its content inside popupWindow().
  popup_ = new HPopupWindow(corner.x, corner.y, width(), kPopupCellRows * standardCellSize().cy, border);
  popupNotifier_ = popup_;
  content_ = createPopup();
  if (!content_) {
    closePopup();
    return;
  }
  contentNotifier_ = content_;
  content_->link(this);
  popup_->link(this);
  content_->setFocus();
}

// Also runs when no popup is open, so an override of popupClosed must accept repeated calls.
void HDropDownBase::forgetPopup() {
  popup_ = nullptr;
  content_ = nullptr;
  popupNotifier_ = nullptr;
  contentNotifier_ = nullptr;
  popupClosed();
}

void HDropDownBase::closePopup() {
  HPopupWindow* popup = popup_;
  // Forgotten first: the popup's and the content's destruction notices
  // must find nothing left to forget.
  forgetPopup();
  delete popup;
}

void HDropDownBase::relayout() {
  HWindow* shown = shownWindow();
  const int arrowWidth = arrow_ ? arrow_->bounds.cx : 0;
  const int arrowHeight = arrow_ ? arrow_->bounds.cy : 0;
  const int shownWidth = shown ? shown->width() : 0;
  const int shownHeight = shown ? shown->height() : 0;
  // A control of 200 by 20 and an arrow of 16 by 16 make 216 by 20.
  const HSize natural(shownWidth + arrowWidth, std::max(shownHeight, arrowHeight));
  // Only a change of what the row holds resizes it: a size set from
  // outside (a layout cell) is kept, or the two would resize each other
  // for ever.
  if (natural.cx != naturalSize_.cx || natural.cy != naturalSize_.cy) {
    naturalSize_ = natural;
    setClientSize(natural.cx, natural.cy);
  }
  placeRow();
}

void HDropDownBase::notifySized() {
  HRowPanel::notifySized();
  placeRow();
}

void HDropDownBase::placeRow() {
  const HRect& area = client();
  if (arrow_) {
    arrow_->bounds.x = area.cx - arrow_->bounds.cx;
    arrow_->bounds.y = area.cy / 2 - arrow_->bounds.cy / 2;
  }
  HWindow* shown = shownWindow();
  if (!shown) return;
  int width = shown->width();
  if (stretchesShownWindow()) {
    const int left = area.cx - (arrow_ ? arrow_->bounds.cx : 0);
    // A row no wider than its arrow leaves no room, and the control keeps its own width.
    if (left > 0) width = left;
  }
  const int y = area.cy / 2 - shown->height() / 2;
  if (shown->x() != 0 || shown->y() != y || shown->width() != width) shown->move(0, y, width, shown->height());
  invalidate();
}

void HDropDownBase::shown(int visible) {
  HRowPanel::shown(visible);
  if (!visible && content_) closePopup();
}

int HDropDownBase::handleMessage(HMessage* message) {
  int result = HRowPanel::handleMessage(message);
  if (message->type == kNotifyMessageType) {
    HNotifyMessage* notify = static_cast<HNotifyMessage*>(message);
    // Without a popup both stored notifiers are null, so a notice without a sender must be ruled
    // out first.
    if (notify->code == kNotifyDestroyed && notify->sender &&
        (notify->sender == popupNotifier_ || notify->sender == contentNotifier_)) {
      forgetPopup();
    }
  } else if (message->type == kKeyEventType) {
    HKeyEvent* key = static_cast<HKeyEvent*>(message);
    if (key->key == kKeyAccept && key->sender && key->sender == contentNotifier_) {
      // The value is taken while the content still exists; closing first would clear the
      // subclass's pointer to it.
      accept();
      HNotifyMessage changed(kNotifyChanged, this);
      post(&changed);
      HKeyEvent accepted(kKeyAccept, HKeyState::instance().modifierState(), this);
      post(&accepted);
      closePopup();
    }
  }
  return result;
}
