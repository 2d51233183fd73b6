/*
 * Borrows the main window's status bar to show progress, or falls back to a dialog. The label's
 * text is saved at construction and put back at destruction, so progress objects that overlap on
 * one status bar must go in the reverse order of their creation.
 */
#include "window/controls/HStatusProgress.h"

#include "window/controls/HLabel.h"
#include "window/controls/HProgressBar.h"
#include "window/controls/HProgressDialog.h"
#include "window/core/HApplication.h"
#include "window/core/HStatusBar.h"
#include "window/core/HTitledWindow.h"

namespace {
// The mode that always asks for the dialog.
constexpr int kDialogMode = 1;
}  // namespace

// The initialiser list reads the old text before the body sets the title; the other way round, the
// title itself would be saved. The status bar is dereferenced at once, so it must not be null.
HStatusProgress::HStatusProgress(HStatusBar* statusBar, const char* title, std::int32_t total, std::int32_t current)
    : HBarProgress(statusBar->progressBar(), total, current),
      statusBar_(statusBar),
      savedText_(statusBar->label()->getText()) {
  statusBar_->setText(title);
}

HStatusProgress::~HStatusProgress() {
  statusBar_->setText(savedText_ ? savedText_.get() : "");
  if (bar()) bar()->setFraction(0.0);
}

HProgress* createProgress(const char* title, std::int32_t total, int mode) {
  HApplication* application = currentApplication();
  HTitledWindow* main = application ? application->mainWindow() : nullptr;
  // A main window without a status bar has nowhere to show the count.
  HStatusBar* statusBar = main && mode != kDialogMode ? main->statusBar() : nullptr;
  if (statusBar) return new HStatusProgress(statusBar, title, total, 0);
  return new HProgressDialog(title, total, 0);
}
