/*
 * Creates the menu and the two bars, and shows, hides or deletes the bars. The bar pointers can be
 * null after destroyBars, so showing and hiding test them first. The destructor deletes only the
 * menu.
 */
#include "window/core/HFrameBars.h"

#include "window/controls/HToolBar.h"
#include "window/core/HMenu.h"
#include "window/core/HStatusBar.h"

HFrameBars::HFrameBars() : menuBar_(new HMenu), toolBar_(new HToolBar), statusBar_(new HStatusBar) {}

HFrameBars::~HFrameBars() { delete menuBar_; }

void HFrameBars::showBars() {
  if (toolBar_) toolBar_->show();
  if (statusBar_) statusBar_->show();
}

void HFrameBars::hideBars() {
  if (toolBar_) toolBar_->hide();
  if (statusBar_) statusBar_->hide();
}

void HFrameBars::destroyBars() {
  // Cleared first: a second call, or the destructor, finds nothing to free.
  HToolBar* toolBar = toolBar_;
  HStatusBar* statusBar = statusBar_;
  toolBar_ = nullptr;
  statusBar_ = nullptr;
  delete toolBar;
  delete statusBar;
}
