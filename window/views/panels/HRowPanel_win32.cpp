/*
 * Keeps a row of cells, places them and fits the panel's client area to the result. Items enter
 * through addItem(), which lays out at once; windows also join two parallel arrays, in which one
 * index means the same window. The panel is linked to these windows, and their messages come back
 * to handleMessage(), where a resize leads to a new layout and a destruction takes the window out
 * of both arrays.
 */
#include "window/views/panels/HRowPanel.h"

#include "foundation/datamodel/HValueHolder.h"
#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HGuardedCallback.h"
#include "foundation/notify/HMemberCallback.h"
#include "foundation/notify/HNotifyMessage.h"
#include "window/controls/HLabel.h"
#include "window/core/applicationColours.h"
#include "window/forms/HCharSizedCell.h"
#include "window/forms/HInsetItem.h"
#include "window/forms/HSpacerCell.h"
#include "window/forms/HWindowCell.h"
#include "window/views/panels/HImageButton.h"
#include "window/views/panels/HImageButtonCell.h"

namespace {
constexpr std::uint32_t kCentredVertically = 1;
constexpr int kLabelInset = 2;
constexpr int kSpacerWidth = 8;
constexpr int kSpacerHeight = 2;
}  // namespace

HRowPanel::HRowPanel(HWindow* parent, int border)
    : HChildWindow(parent, 0, 0, 0, 0, border), row_(0, nullptr), windows_(0, 10, 10) {
  setBackground(applicationColour(isInDialog() ? HAppSettings::kWindow : HAppSettings::kButtonFace));
  // The creator adds the row's items after the constructor: lay out once
  // they are all in, from the message loop.
  HDeferredCalls::instance().add(
      new HGuardedCallback(this, new HMemberCallback<HRowPanel>(this, &HRowPanel::relayout)));
}

HRowPanel::~HRowPanel() {
  // Unlinked so that windows of the row do not send messages to a panel that is gone.
  for (int i = 0; i < windows_.count(); ++i) windows_.at(i)->unlink(this);
}

void HRowPanel::addItem(HFormLayoutItem* cell, int index) {
  row_.addChild(cell, index);
  relayout();
}

void HRowPanel::addWindow(HWindow* window, int index, HFormLayoutItem* cell) {
  addItem(cell ? cell : new HWindowCell(window, kCentredVertically), index);
  // Joined after the layout in addItem(), so the window's first placing does not come back as a
  // resize message.
  joinRow(window);
}

void HRowPanel::addSizedControl(HValueHolderBase* source, int columns, int index) {
  HCharSizedCell* cell = new HCharSizedCell(source, columns, 1);
  // Fetched before the cell is handed to the row, which owns it from then on.
  HWindow* window = cell->window();
  addItem(cell, index);
  if (window) joinRow(window);
}

HImageButton* HRowPanel::addImageButton(const HImage* image, HCallback* command, int index) {
  HImageButton* button = new HImageButton(this, image, command);
  // The button is not joined to the row's windows: it is no window, and it has already linked
  // itself to the panel in its constructor.
  addItem(new HImageButtonCell(button), index);
  return button;
}

HLabel* HRowPanel::addLabel(const char* text, std::uint32_t style, int index) {
  HLabel* label = new HLabel(this, style, text, 0, 0, 0, 0);
  addWindow(label, index, new HInsetItem(new HWindowCell(label, kCentredVertically), kLabelInset, 0));
  return label;
}

void HRowPanel::addSpacer(int index) { addItem(new HSpacerCell(kSpacerWidth, kSpacerHeight), index); }

void HRowPanel::joinRow(HWindow* window) {
  // A window is entered once only, so removing a single index later is enough to forget it.
  if (!window || windows_.indexOf(window) >= 0) return;
  windows_.add(window);
  notifiers_.add(window);
  window->link(this);
}

void HRowPanel::relayout() {
  // The placing resizes the children, whose size notifications would
  // otherwise call for another layout.
  for (int i = 0; i < windows_.count(); ++i) windows_.at(i)->unlink(this);
  row_.layout();
  for (int i = 0; i < windows_.count(); ++i) windows_.at(i)->link(this);
  // Must follow the layout, which works out the row's bounds.
  setClientSize(row_.bounds.cx, row_.bounds.cy);
}

int HRowPanel::handleMessage(HMessage* message) {
  // The base class sees the message first, and its result is returned whatever the panel does
  // afterwards.
  int result = HChildWindow::handleMessage(message);
  if (message->type != kNotifyMessageType) return result;
  HNotifyMessage* notify = static_cast<HNotifyMessage*>(message);
  // The sender is not checked, so any resize message that arrives here causes a layout.
  if (notify->code == kNotifyResized) {
    relayout();
  } else if (notify->code == kNotifyDestroyed) {
    // A window of the row that goes first must not be reached later.
    int i = notifiers_.indexOf(notify->sender);
    // A sender outside the row is not found and is ignored. The same index goes from both arrays
    // to keep them in step.
    if (i >= 0) {
      notifiers_.removeAt(i);
      windows_.removeAt(i);
    }
  }
  return result;
}
