#pragma once

#include <cstdint>

#include "window/core/HTitledWindow.h"

// A dialog built at run time from an in-memory template, run modal or
// modeless through frameDialogProc. Its controls are made by onInit once
// the dialog window exists.
class HDialogWindow : public HTitledWindow {
 public:
  HDialogWindow(HWindow* parent, const char* title, int x, int y, int width, int height);

  // F1 asks for help, Escape cancels.
  void onKey(int key) override;
  // Once, after the window exists and has its title.
  virtual void onInit() {}
  // Before accept or cancel ends the dialog.
  virtual void beforeClose() {}
  // Ends the dialog; a modal run returns 1.
  virtual void accept();
  // Ends the dialog; a modal run returns 0.
  virtual void cancel();
  // 1 when the dialog ended with a result above 0, else 0 (also when it
  // could not be made).
  virtual int runModal();
  // 1 when the window was made.
  virtual int showModeless();
  virtual void closeModeless();

  int isModal() const { return modal_; }

 private:
  // The template: style, no items, the bounds in dialog units.
  void buildTemplate(std::uint8_t* bytes) const;
  HWND owner() const;

  int modal_ = 0;
};
