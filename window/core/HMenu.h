#pragma once

#include <windows.h>

#include "foundation/containers/HPtrArray.h"
#include "window/core/HCommandItem.h"
#include "window/core/HMenuCommandTable.h"

class HCallback;
class HMenuItem;
class HMenuPopupItem;

// A separator, and the base of every menu item.
class HMenuEntry {
 public:
  HMenuEntry() = default;
  virtual ~HMenuEntry() = default;
  HMenuEntry(const HMenuEntry&) = delete;
  HMenuEntry& operator=(const HMenuEntry&) = delete;

  virtual HMenuItem* asTitled() { return nullptr; }
  virtual HMenuPopupItem* asPopup() { return nullptr; }

  HMenuPopupItem* parent() const { return parent_; }

 private:
  friend class HMenu;
  HMenuPopupItem* parent_ = nullptr;
};

// An item with a title.
class HMenuItem : public HMenuEntry {
 public:
  explicit HMenuItem(const char* title);
  ~HMenuItem() override;

  HMenuItem* asTitled() override { return this; }
  const char* title() const { return title_; }

 private:
  char* title_;
};

// A submenu; it owns its children.
class HMenuPopupItem : public HMenuItem {
 public:
  // A null handle is the top level of a menu, which uses the menu's own.
  HMenuPopupItem(const char* title, HMENU handle)
      : HMenuItem(title), children_(HPtrArrayBase::kOwning, 10, 10), handle_(handle) {}

  HMenuPopupItem* asPopup() override { return this; }
  HMENU handle() const { return handle_; }
  const HPtrArray<HMenuEntry>& children() const { return children_; }

 private:
  friend class HMenu;
  HPtrArray<HMenuEntry> children_;
  HMENU handle_;
};

// A command: its call runs when Windows reports its id.
class HMenuCommandItem : public HMenuItem, public HCommandItem {
 public:
  HMenuCommandItem(const char* title, HCallback* call) : HMenuItem(title), HCommandItem(call) {}

  // Greys the command in its menu, or enables it again.
  void setDisabled(int disabled) override;
  int id() const { return id_; }

 private:
  friend class HMenu;
  int id_ = 0;
  // The Windows menu it was inserted into: its parent's, or the menu's own
  // at the top level.
  HMENU menu_ = nullptr;
};

// The model of a Windows menu bar: a tree of items that mirrors the Windows
// menu, hands out the command ids and runs the command Windows reports.
class HMenu {
 public:
  HMenu();
  virtual ~HMenu();
  HMenu(const HMenu&) = delete;
  HMenu& operator=(const HMenu&) = delete;

  // A negative position inserts first, one past the end appends (the
  // framework passes kAppend); the Windows menu gets the item at the same
  // place. A null parent is the top level.
  HMenuPopupItem* insertPopup(HMenuPopupItem* parent, const char* title, int position);
  void insertSeparator(HMenuPopupItem* parent, int position);
  // Takes ownership of the call.
  HMenuCommandItem* insertCommand(HMenuPopupItem* parent, const char* title, HCallback* call, int position);
  // The first titled child of exactly that title (ampersands included).
  HMenuItem* findItem(HMenuPopupItem* parent, const char* title) const;
  HMenuPopupItem* findPopupMenu(HMenuPopupItem* parent, const char* title) const;
  // Takes the item out of its parent and the Windows menu and deletes it.
  void remove(HMenuEntry* item);
  int indexOf(const HMenuPopupItem* parent, const HMenuEntry* item) const;
  // 1 when a command had the id and ran.
  int dispatch(int id);
  // The choice of a popup menu; a menu bar has no fallback.
  virtual int dispatchOrFallback(int id) { return dispatch(id); }

  HMENU handle() const { return handle_; }
  HMenuPopupItem* root() const { return root_; }
  const HMenuCommandTable& commands() const { return commands_; }

  static constexpr int kAppend = 10000;

 protected:
  explicit HMenu(HMENU handle);

 private:
  HMenuPopupItem* parentOrRoot(HMenuPopupItem* parent) const { return parent ? parent : root_; }
  // Into the model and the Windows menu at the same index.
  void insertItem(HMenuPopupItem* parent, HMenuEntry* item, int position, MENUITEMINFOW& info);

  HMENU handle_;
  HMenuCommandTable commands_;
  HMenuPopupItem* root_;
};

// A popup menu, shown for one choice; a choice that matches no command
// runs the fallback call.
class HPopupMenu : public HMenu {
 public:
  // Takes ownership of the fallback (may be null).
  explicit HPopupMenu(HCallback* fallback);
  ~HPopupMenu() override;

  int dispatchOrFallback(int id) override;

 private:
  HCallback* fallback_;
};
