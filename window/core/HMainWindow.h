#pragma once

#include "window/core/HTopWindow.h"

// The application's one main window: its geometry comes from and goes back
// to the settings, its title names the program and the current document,
// it carries the application's menu, it can minimise into the tray, and
// its going ends the message loop.
class HMainWindow : public HTopWindow {
 public:
  // Becomes the application's main window and mainWindowHandle; an MDI
  // frame (with its MDI client) when mdi is true.
  explicit HMainWindow(bool mdi);
  // Takes the tray icon away and asks the message loop to end.
  ~HMainWindow() override;

  // "<document> - <program>", or the program alone.
  void updateTitle();
  // The menu from makeMenu replaces the old one; the old bars go.
  void installMenu() override;
  // The application's main menu.
  virtual HFrameBars* makeMenu();
  // Closes the document windows that may be closed; nothing here.
  virtual void closeDocuments() {}

  // Stores the geometry into the settings.
  void notifySized() override;
  void notifyMoved() override;
  // With the tray option: into the tray instead of the task bar.
  int minimise() override;
  // Asks the application; a refused close keeps the tray icon.
  int close() override;

 protected:
  // The geometry into the settings, unless the window is minimised or in
  // the tray, where its position is not one to come back to.
  void storeGeometry();

 private:
  // The window's handle while it lives, also after the framework let go of
  // it during WM_DESTROY.
  HWND window_ = nullptr;
};
