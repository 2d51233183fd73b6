#pragma once

class HMenu;
class HStatusBar;
class HToolBar;

// What the main window shows around its client area: the menu bar, the tool
// bar and the status bar. It owns the menu; the two bars are windows of the
// main window and go with it unless destroyBars deletes them first.
class HFrameBars {
 public:
  // The bars are made in the application's main window.
  HFrameBars();
  virtual ~HFrameBars();
  HFrameBars(const HFrameBars&) = delete;
  HFrameBars& operator=(const HFrameBars&) = delete;

  void showBars();
  void hideBars();
  // Deletes the tool bar and the status bar.
  void destroyBars();

  HMenu* menuBar() const { return menuBar_; }
  HToolBar* toolBar() const { return toolBar_; }
  HStatusBar* statusBar() const { return statusBar_; }

 private:
  HMenu* menuBar_;
  HToolBar* toolBar_;
  HStatusBar* statusBar_;
};
