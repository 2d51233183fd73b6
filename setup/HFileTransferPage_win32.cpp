/*
 * Binds a text and two fractions to the fields of a modeless page and repaints them as copying
 * advances. The overall total is set first; then each file needs one startFile call, followed by
 * setProgress calls that give a position in the file, not an increment.
 */
#include "setup/HFileTransferPage.h"

#include "foundation/datamodel/HControlOnlyType.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/text/heapStrings.h"
#include "foundation/text/langText.h"
#include "window/core/busyPump.h"
#include "window/forms/HForm.h"

namespace {
constexpr int kLeft = 50;
constexpr int kTop = 50;
// A single-line text field the user cannot change.
constexpr std::int32_t kReadOnlyText = 4;
constexpr std::int32_t kWidth = 60;
}  // namespace

HFileTransferPage::HFileTransferPage() : HPageDialog(nullptr, nullptr, kLeft, kTop) {
  form()->setTitle(langText("File transfer", "Копирование файлов"));
  addFieldAt(nullptr, &fileName_, new HStringType(kReadOnlyText, kWidth, 1));
  addFieldAt(nullptr, &fileFraction_, new HProgressType(kWidth));
  addFieldAt(nullptr, &overallFraction_, new HProgressType(kWidth));
}

HFileTransferPage::~HFileTransferPage() { delete[] fileName_; }

int HFileTransferPage::showModeless() {
  int shown = HPageDialog::showModeless();
  processPendingMessages();
  return shown;
}

void HFileTransferPage::startFile(const char* path, std::int32_t fileSize) {
  // The new text is copied before the old one is freed, so path may even be the current
  // fileName().
  char* copy = strDup(path);
  delete[] fileName_;
  fileName_ = copy;
  // The bytes done so far become the base for the new file. With 100 done, position 20 of a
  // 50-byte file makes done_ 120 and the file fraction 0.4.
  doneBefore_ = done_;
  fileTotal_ = fileSize;
}

void HFileTransferPage::setProgress(std::int32_t position) {
  done_ = doneBefore_ + position;
  // A total of zero shows as 0 and avoids a division by zero.
  overallFraction_ = overallTotal_ ? static_cast<double>(done_) / overallTotal_ : 0.0;
  fileFraction_ = fileTotal_ ? static_cast<double>(position) / fileTotal_ : 0.0;
  form()->transferData(0, nullptr);
  processPendingMessages();
}
