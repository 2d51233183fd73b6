#include "window/core/HMenu.h"

#include <cstring>

#include "foundation/notify/HCallback.h"
#include "foundation/text/HWideText.h"
#include "foundation/text/heapStrings.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr UINT kMenuItemInfoSize = 44;  // MENUITEMINFOW without hbmpItem

MENUITEMINFOW itemInfo(UINT mask) {
  MENUITEMINFOW info = {};
  info.cbSize = kMenuItemInfoSize;
  info.fMask = mask;
  return info;
}

// The title's wide text must live until the item is inserted.
void setTitle(MENUITEMINFOW& info, HWideText& title) {
  info.dwTypeData = title.buffer();
  info.cch = static_cast<UINT>(title.length());
}
}  // namespace

HMenuItem::HMenuItem(const char* title) : title_(strDup(title)) {}

HMenuItem::~HMenuItem() { delete[] title_; }

void HMenuCommandItem::setDisabled(int disabled) {
  if (!parent() || !menu_) return;
  int index = parent()->children().indexOf(static_cast<HMenuEntry*>(this));
  MENUITEMINFOW info = itemInfo(MIIM_STATE);
  info.fState = disabled ? (MFS_GRAYED | MFS_DISABLED) : MFS_ENABLED;
  SetMenuItemInfoW(menu_, static_cast<UINT>(index), TRUE, &info);
}

HMenu::HMenu() : HMenu(CreateMenu()) {}

HMenu::HMenu(HMENU handle) : handle_(handle), root_(new HMenuPopupItem(nullptr, nullptr)) {}

HMenu::~HMenu() {
  if (handle_) DestroyMenu(handle_);
  delete root_;
}

void HMenu::insertItem(HMenuPopupItem* parent, HMenuEntry* item, int position, MENUITEMINFOW& info) {
  // Windows would append an item given a negative position while the
  // model puts it first: both take the same index.
  int count = parent->children_.count();
  int index = position < 0 ? 0 : (position > count ? count : position);
  parent->children_.insertAt(index, item);
  item->parent_ = parent;
  HMENU target = parent->handle() ? parent->handle() : handle_;
  InsertMenuItemW(target, static_cast<UINT>(index), TRUE, &info);
}

HMenuPopupItem* HMenu::insertPopup(HMenuPopupItem* parent, const char* title, int position) {
  parent = parentOrRoot(parent);
  HMenuPopupItem* popup = new HMenuPopupItem(title, CreatePopupMenu());
  MENUITEMINFOW info = itemInfo(MIIM_SUBMENU | MIIM_STRING);
  info.hSubMenu = popup->handle();
  HWideText wideTitle(popup->title() ? popup->title() : "");
  setTitle(info, wideTitle);
  insertItem(parent, popup, position, info);
  if (parent == root_ && mainWindowHandle) DrawMenuBar(mainWindowHandle);
  return popup;
}

void HMenu::insertSeparator(HMenuPopupItem* parent, int position) {
  MENUITEMINFOW info = itemInfo(MIIM_FTYPE);
  info.fType = MFT_SEPARATOR;
  insertItem(parentOrRoot(parent), new HMenuEntry, position, info);
}

HMenuCommandItem* HMenu::insertCommand(HMenuPopupItem* parent, const char* title, HCallback* call, int position) {
  parent = parentOrRoot(parent);
  HMenuCommandItem* command = new HMenuCommandItem(title, call);
  command->id_ = commands_.add(command);
  command->menu_ = parent->handle() ? parent->handle() : handle_;
  MENUITEMINFOW info = itemInfo(MIIM_ID | MIIM_STRING);
  info.wID = static_cast<UINT>(command->id_);
  HWideText wideTitle(command->title() ? command->title() : "");
  setTitle(info, wideTitle);
  insertItem(parent, command, position, info);
  return command;
}

HMenuItem* HMenu::findItem(HMenuPopupItem* parent, const char* title) const {
  parent = parentOrRoot(parent);
  if (!title) return nullptr;
  for (int i = 0; i < parent->children().count(); ++i) {
    HMenuItem* item = parent->children().at(i)->asTitled();
    if (item && item->title() && std::strcmp(item->title(), title) == 0) return item;
  }
  return nullptr;
}

HMenuPopupItem* HMenu::findPopupMenu(HMenuPopupItem* parent, const char* title) const {
  HMenuItem* item = findItem(parent, title);
  return item ? item->asPopup() : nullptr;
}

void HMenu::remove(HMenuEntry* item) {
  HMenuPopupItem* parent = item ? item->parent() : nullptr;
  if (!parent) return;
  int index = parent->children_.indexOf(item);
  if (index < 0) return;
  DeleteMenu(parent->handle() ? parent->handle() : handle_, static_cast<UINT>(index), MF_BYPOSITION);
  parent->children_.deleteAt(index);
}

int HMenu::indexOf(const HMenuPopupItem* parent, const HMenuEntry* item) const {
  const HMenuPopupItem* holder = parent ? parent : root_;
  return holder->children().indexOf(item);
}

int HMenu::dispatch(int id) { return commands_.dispatch(id); }

HPopupMenu::HPopupMenu(HCallback* fallback) : HMenu(CreatePopupMenu()), fallback_(fallback) {}

HPopupMenu::~HPopupMenu() { delete fallback_; }

int HPopupMenu::dispatchOrFallback(int id) {
  if (dispatch(id)) return 1;
  if (fallback_) fallback_->invoke();
  return 0;
}
