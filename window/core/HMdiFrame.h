#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/core/HMainWindow.h"
#include "window/core/HMenu.h"

class HMdiDocumentWindow;

// The main window as an MDI frame. Its document windows bring their own
// frame bars, which it shows while the window is active, and each
// document window's menu has a "&Window" list of all of them.
class HMdiFrame : public HMainWindow {
 public:
  HMdiFrame();
  ~HMdiFrame() override;

  // Lists the window in every "&Window" menu, gives it its own list and
  // makes it the active one.
  void addDocument(HMdiDocumentWindow* window);
  // Takes the window out of the lists.
  void removeDocument(HMdiDocumentWindow* window);
  // Shows the window's frame bars and menu (the frame's own for null).
  void activateDocument(HMdiDocumentWindow* window);
  // Closes every document window whose keep flag is clear.
  void closeDocuments() override;

  HFrameBars* frameBars() override;
  // The frame's new menu, then every document window's, with their lists.
  void installMenu() override;
  // The application's menu with a "&Window" popup.
  HFrameBars* makeMenu() override;
  // The bars in use at the top and bottom, the MDI client between them.
  void notifySized() override;

  HMdiDocumentWindow* activeDocument() const { return active_; }
  int documentCount() const { return entries_.count(); }
  HMdiDocumentWindow* documentAt(int index) const;
  // The command items of the window's "&Window" list, in window order.
  const HPtrArray<HMenuCommandItem>* windowListOf(const HMdiDocumentWindow* window) const;

  // Puts a "&Window" popup before "&Help", or at the end without one.
  static void addWindowMenu(HMenu* menu);

 private:
  struct Entry {
    explicit Entry(HMdiDocumentWindow* w) : window(w) {}
    HMdiDocumentWindow* window;
    HPtrArray<HMenuCommandItem> items{0, 10, 10};
  };

  Entry* entryOf(const HMdiDocumentWindow* window) const;
  // The "&Window" popup's items for every entry, from the first.
  void fillWindowList(Entry* entry);
  void clearWindowList(Entry* entry);
  // Hides the bars in use, shows the window's and switches the menu.
  void showDocument(HMdiDocumentWindow* window);

  HMdiDocumentWindow* active_ = nullptr;
  HPtrArray<Entry> entries_{HPtrArrayBase::kOwning, 10, 10};
};
