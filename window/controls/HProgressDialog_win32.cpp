/*
 * Builds a modeless dialog with a bar and four labels and refreshes them on each update. The base
 * class decides when a changed count calls update; this class adds the label texts, with times
 * measured from start_.
 */
#include "window/controls/HProgressDialog.h"

#include "foundation/time/HTime.h"
#include "window/controls/HLabel.h"
#include "window/controls/HProgressBar.h"
#include "window/controls/progressTexts.h"
#include "window/core/HDialogWindow.h"
#include "window/core/busyPump.h"

namespace {
constexpr int kDialogX = 50;
constexpr int kDialogY = 50;
constexpr int kDialogWidth = 380;
constexpr int kDialogHeight = 120;
constexpr int kBarBorder = 2;
constexpr std::uint32_t kLabelFlags = 1;
constexpr int kLabelWidth = 200;
constexpr int kLabelHeight = 20;
}  // namespace

// The base starts with a null bar because the bar needs the dialog as its parent, and the dialog
// is made only after the base.
HProgressDialog::HProgressDialog(const char* title, std::int32_t total, std::int32_t current)
    : HBarProgress(nullptr, total, current),
      dialog_(new HDialogWindow(nullptr, title, kDialogX, kDialogY, kDialogWidth, kDialogHeight)) {
  dialog_->showModeless();
  setBar(new HProgressBar(dialog_.get(), kBarBorder));
  current_ = new HLabel(dialog_.get(), kLabelFlags, "Current", 20, 20, kLabelWidth, kLabelHeight);
  total_ = new HLabel(dialog_.get(), kLabelFlags, "Total", 20, 45, kLabelWidth, kLabelHeight);
  elapsed_ = new HLabel(dialog_.get(), kLabelFlags, "Elapsed", 230, 20, kLabelWidth, kLabelHeight);
  estimated_ = new HLabel(dialog_.get(), kLabelFlags, "Estimated", 230, 45, kLabelWidth, kLabelHeight);
  // Lets the new windows paint before the caller's work occupies the thread.
  processPendingMessages();
}

HProgressDialog::~HProgressDialog() {
  // The bar and labels go while their windows still exist; then the dialog
  // closes and leaves the dialog list.
  dialog_->destroyChildren();
  dialog_->closeModeless();
}

void HProgressDialog::update() {
  // The base marks the progress as shown and sets the bar; the labels follow from the same counts.
  HBarProgress::update();
  current_->setText(progressCurrentText(current()).text());
  total_->setText(progressTotalText(total()).text());
  std::int64_t elapsed = HTime(start_, now()).milliseconds();
  elapsed_->setText(progressElapsedText(elapsed).text());
  // With a count of 0 there is no rate to project from, so the estimate label keeps its earlier
  // text.
  if (current() == 0) return;
  estimated_->setText(progressEstimatedText(progressRemainingMilliseconds(elapsed, total(), current())).text());
}
