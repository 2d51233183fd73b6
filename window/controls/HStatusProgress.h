#pragma once

#include <cstdint>
#include <memory>

#include "window/controls/HBarProgress.h"

class HStatusBar;

// Progress shown on the main window's status bar: its progress bar fills,
// and the title stands in its text until the progress object goes.
class HStatusProgress : public HBarProgress {
 public:
  // The status bar is not owned and must outlive the progress object.
  HStatusProgress(HStatusBar* statusBar, const char* title, std::int32_t total, std::int32_t current);
  // Puts the saved text back and empties the bar.
  ~HStatusProgress() override;

 private:
  HStatusBar* statusBar_;
  std::unique_ptr<char[]> savedText_;
};

// A new progress object, owned by the caller, starting at 0: on the main
// window's status bar when there is one and mode is not 1, otherwise a
// progress dialog with the title.
HProgress* createProgress(const char* title, std::int32_t total, int mode);
