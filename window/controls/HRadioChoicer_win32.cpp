/*
 * Keeps a frame and a column of sibling buttons in step with one index. The constructor makes the
 * buttons, sizes them through getSize and stacks them with placeButtons; later moves and resizes
 * of the frame stack them again. A click returns through the value holder to select, which moves
 * the check mark.
 */
#include "window/controls/HRadioChoicer.h"

#include <algorithm>

#include "window/controls/HRadioButton.h"
#include "window/controls/nativeControls.h"

namespace {
constexpr DWORD kFrameStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD kFrameExStyle = WS_EX_CLIENTEDGE;
// The room the frame's edge takes on each side.
constexpr int kFrameInset = 2;
}  // namespace

HRadioChoicer::HRadioChoicer(HWindow* parent, const HPtrArray<char>& texts, int x, int y, int width, int height)
    : HChildWindow(parent, x, y, kNoWindowWidth, height, 0) {
  // The frame keeps the system font: it shows no text.
  if (createControlWindow(this, parent, width, {kFrameExStyle, "STATIC", nullptr, kFrameStyle, false, false}))
    subclassControl(hwnd());
  // Each button adds itself to buttons_. The first is checked to match selected_, which starts at
  // 0.
  for (int i = 0; i < texts.count(); ++i) new HRadioButton(this, texts.at(i), i == 0, 0, 0, 0, 0);
  // A choicer made at its place hears no move: its buttons are laid on it
  // now, each at its own size.
  HSize size;
  // Called for its effect on the buttons: placeButtons stacks them by the heights set here.
  getSize(size);
  placeButtons();
}

HRadioChoicer::~HRadioChoicer() {
  while (HRadioButton* button = buttons_.last()) {
    // Taken out of the list and told to forget the choicer first, so the button's destructor does
    // not reach back into the list.
    buttons_.removeAt(buttons_.count() - 1);
    button->forgetChoicer();
    delete button;
  }
}

void HRadioChoicer::select(std::int32_t index) {
  if (index == selected_ || index < 0 || index >= buttons_.count()) return;
  if (HRadioButton* old = buttons_.at(selected_)) old->setChecked(0);
  selected_ = index;
  buttons_.at(index)->setChecked(1);
}

void HRadioChoicer::notifySized() {
  HChildWindow::notifySized();
  placeButtons();
}

void HRadioChoicer::notifyMoved() {
  HChildWindow::notifyMoved();
  placeButtons();
}

void HRadioChoicer::placeButtons() {
  // The buttons are the parent's children, so the frame's own position is part of theirs.
  int x = this->x() + client().x + kFrameInset;
  int y = this->y() + client().y + kFrameInset;
  for (int i = 0; i < buttons_.count(); ++i) {
    HRadioButton* button = buttons_.at(i);
    button->move(x, y, button->width(), button->height());
    y += button->height();
  }
}

void HRadioChoicer::getSize(HSize& size) const {
  int widest = 0;
  int height = 0;
  for (int i = 0; i < buttons_.count(); ++i) {
    HRadioButton* button = buttons_.at(i);
    HSize own;
    button->getSize(own);
    // Changes the size and keeps the place; stacking is left to placeButtons.
    button->move(button->x(), button->y(), own.cx, own.cy);
    widest = std::max(widest, own.cx);
    height += own.cy;
  }
  // Three buttons of 80 by 16 give 84 by 52.
  size = HSize(widest + 2 * kFrameInset, height + 2 * kFrameInset);
}
