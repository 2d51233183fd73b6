#pragma once

#include <cstdint>

#include "window/forms/HPageDialog.h"

// The modeless page shown while the payload is copied: the file being
// written, the part of it done and the part of all bytes done. It is
// updated and repainted after every block by the busy pump, which drops
// user input, so its buttons do nothing while files are written.
class HFileTransferPage : public HPageDialog {
 public:
  HFileTransferPage();
  ~HFileTransferPage() override;

  // Shows the page and paints it before copying starts; 1 when it was made.
  int showModeless() override;

  // The sum of the sizes of every file to copy.
  void setOverallTotal(std::int32_t total) { overallTotal_ = total; }
  void startFile(const char* path, std::int32_t fileSize);
  // The position reached in the current file; shown at once.
  void setProgress(std::int32_t position);

  const char* fileName() const { return fileName_; }
  double fileFraction() const { return fileFraction_; }
  double overallFraction() const { return overallFraction_; }
  std::int32_t overallTotal() const { return overallTotal_; }
  std::int32_t done() const { return done_; }

 private:
  char* fileName_ = nullptr;
  double fileFraction_ = 0;
  double overallFraction_ = 0;
  std::int32_t overallTotal_ = 0;
  std::int32_t doneBefore_ = 0;
  std::int32_t done_ = 0;
  std::int32_t fileTotal_ = 0;
};
