#include "window/core/HMdiFrame.h"

#include <vector>

#include "foundation/notify/HMemberCallback.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/langText.h"
#include "window/core/HFrameBars.h"
#include "window/core/HMdiDocumentWindow.h"
#include "window/core/HMenu.h"
#include "window/core/windowGlobals.h"

namespace {
// The first ten windows get their number as the menu accelerator.
constexpr int kNumberedWithAccelerator = 10;

const char* windowMenuTitle() { return langText("&Window", "&Окно"); }

HMenu* menuOf(HMdiDocumentWindow* window) {
  HFrameBars* bars = window ? window->frameBars() : nullptr;
  return bars ? bars->menuBar() : nullptr;
}

HMenuCommandItem* addWindowItem(HMenu* menu, HMenuPopupItem* popup, int index, HMdiDocumentWindow* window) {
  HStringBuilder text;
  formatString(text, "%s%d %s", index < kNumberedWithAccelerator ? "&" : "", index + 1,
               window->title().text() ? window->title().text() : "");
  return menu->insertCommand(popup, text.text(),
                             new HMemberCallback<HMdiDocumentWindow>(window, &HMdiDocumentWindow::activate),
                             HMenu::kAppend);
}
}  // namespace

HMdiFrame::HMdiFrame() : HMainWindow(true) {}

HMdiFrame::~HMdiFrame() = default;

HMdiFrame::Entry* HMdiFrame::entryOf(const HMdiDocumentWindow* window) const {
  for (int i = 0; i < entries_.count(); ++i) {
    if (entries_.at(i)->window == window) return entries_.at(i);
  }
  return nullptr;
}

HMdiDocumentWindow* HMdiFrame::documentAt(int index) const {
  Entry* entry = entries_.at(index);
  return entry ? entry->window : nullptr;
}

const HPtrArray<HMenuCommandItem>* HMdiFrame::windowListOf(const HMdiDocumentWindow* window) const {
  Entry* entry = entryOf(window);
  return entry ? &entry->items : nullptr;
}

void HMdiFrame::addWindowMenu(HMenu* menu) {
  if (!menu) return;
  HMenuItem* help = menu->findItem(nullptr, langText("&Help", "&Справка"));
  int position = help ? menu->indexOf(nullptr, help) : HMenu::kAppend;
  menu->insertPopup(nullptr, windowMenuTitle(), position);
}

void HMdiFrame::addDocument(HMdiDocumentWindow* window) {
  if (!window || entryOf(window)) return;
  int index = entries_.count();
  for (int i = 0; i < entries_.count(); ++i) {
    Entry* entry = entries_.at(i);
    HMenu* menu = menuOf(entry->window);
    HMenuPopupItem* popup = menu ? menu->findPopupMenu(nullptr, windowMenuTitle()) : nullptr;
    if (popup) entry->items.add(addWindowItem(menu, popup, index, window));
  }
  Entry* entry = entries_.add(new Entry(window));
  addWindowMenu(menuOf(window));
  fillWindowList(entry);
  activateDocument(window);
}

void HMdiFrame::fillWindowList(Entry* entry) {
  HMenu* menu = menuOf(entry->window);
  HMenuPopupItem* popup = menu ? menu->findPopupMenu(nullptr, windowMenuTitle()) : nullptr;
  if (!popup) return;
  for (int i = 0; i < entries_.count(); ++i) entry->items.add(addWindowItem(menu, popup, i, entries_.at(i)->window));
}

void HMdiFrame::clearWindowList(Entry* entry) {
  HMenu* menu = menuOf(entry->window);
  for (int i = 0; i < entry->items.count(); ++i) {
    if (menu) menu->remove(entry->items.at(i));
  }
  entry->items.clear();
}

void HMdiFrame::removeDocument(HMdiDocumentWindow* window) {
  Entry* entry = entryOf(window);
  if (!entry) return;
  entries_.deleteAt(entries_.indexOf(entry));
  // The window's bars go with it: the frame must not reach them again.
  if (active_ == window) active_ = nullptr;
  for (int i = 0; i < entries_.count(); ++i) {
    clearWindowList(entries_.at(i));
    fillWindowList(entries_.at(i));
  }
  if (entries_.count() == 0) showDocument(nullptr);
}

void HMdiFrame::activateDocument(HMdiDocumentWindow* window) {
  if (window == active_) return;
  showDocument(window);
}

void HMdiFrame::showDocument(HMdiDocumentWindow* window) {
  if (HFrameBars* inUse = frameBars()) inUse->hideBars();
  active_ = window;
  HFrameBars* bars = frameBars();
  if (bars) bars->showBars();
  if (HWND frame = hwnd()) {
    if (mdiClientHandle && bars && bars->menuBar()) {
      SendMessageW(mdiClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(bars->menuBar()->handle()), 0);
    }
    DrawMenuBar(frame);
  }
  notifySized();
}

void HMdiFrame::closeDocuments() {
  active_ = nullptr;
  std::vector<HMdiDocumentWindow*> closing;
  for (int i = 0; i < entries_.count(); ++i) {
    if (!entries_.at(i)->window->keep()) closing.push_back(entries_.at(i)->window);
  }
  entries_.clear();
  showDocument(nullptr);
  for (HMdiDocumentWindow* window : closing) delete window;
}

HFrameBars* HMdiFrame::frameBars() {
  HFrameBars* documentBars = active_ ? active_->frameBars() : nullptr;
  return documentBars ? documentBars : frameBars_;
}

void HMdiFrame::installMenu() {
  HMainWindow::installMenu();
  for (int i = 0; i < entries_.count(); ++i) {
    Entry* entry = entries_.at(i);
    // The items were the old menu's, which is gone.
    entry->items.clear();
    entry->window->installMenu();
    addWindowMenu(menuOf(entry->window));
    fillWindowList(entry);
  }
  showDocument(active_);
}

HFrameBars* HMdiFrame::makeMenu() {
  HFrameBars* bars = HMainWindow::makeMenu();
  if (bars) addWindowMenu(bars->menuBar());
  return bars;
}

void HMdiFrame::notifySized() {
  HMainWindow::notifySized();
  HFrameBars* bars = frameBars();
  HRect room = bars ? bars->placeBars(client()) : client();
  // One pixel short of the status bar, as the frame has always placed it.
  if (mdiClientHandle) MoveWindow(mdiClientHandle, room.x, room.y, room.cx, room.cy - 1, TRUE);
}
