/*
 * Keeps its own copy of the caption and a clone of the action, both freed in the destructor, so
 * the caller's originals need not outlive the constructor. A click arrives in clicked, which
 * invokes the clone.
 */
#include "window/controls/HPushButton.h"

#include "foundation/notify/HCallback.h"
#include "foundation/text/heapStrings.h"
#include "window/controls/controlStyles.h"
#include "window/controls/nativeControls.h"
#include "window/core/controlNotifyCode.h"
#include "window/core/screenMetrics.h"

namespace {
constexpr int kButtonCells = 15;
}  // namespace

HPushButton::HPushButton(HWindow* parent, const char* text, int x, int y, int width, int height,
                         const HCallback* action)
    : HChildWindow(parent, x, y, kNoWindowWidth, height, 0),
      text_(strDup(text)),
      action_(action ? action->clone() : nullptr) {
  setKindName(kPushButtonKind);
  createControlWindow(this, parent, width, {kPushButtonExStyle, "BUTTON", text_, kPushButtonStyle, true, true});
}

HPushButton::~HPushButton() {
  delete[] text_;
  delete action_;
}

void HPushButton::setText(const char* text) {
  // Copies before freeing, because the argument may be the array that text() returned.
  char* copy = strDup(text);
  delete[] text_;
  text_ = copy;
  if (HWND window = hwnd()) SetWindowTextA(window, text_);
}

void HPushButton::getSize(HSize& size) const {
  const HSize& cell = standardCellSize();
  // Multiplies before dividing: a cell 17 high gives 255 / 10 = 25, while 15 / 10 taken first
  // would be 1.
  size = HSize(kButtonCells * cell.cx, cell.cy * 15 / 10);
}

void HPushButton::clicked() {
  if (action_) action_->invoke();
}
