#pragma once

#include <cstdint>

#include "foundation/containers/HPtrArray.h"
#include "foundation/text/HString.h"
#include "window/forms/HForm.h"

// Pages run one after another as modal page dialogs with Back, Forward,
// Finish and Cancel. The wizard owns its pages.
class HWizard : public HPtrArray<HForm> {
 public:
  explicit HWizard(const char* title);

  // 1 when Finish was pressed on the last page (or there are no pages), 0
  // when the user left before the first page or cancelled.
  int run();

  // The step caption of page i: "<wizard> - Step i+1 of n - <page>".
  static HString stepTitle(const char* wizardTitle, int index, int count, const char* pageTitle);

  const HString& title() const { return title_; }
  const HString& helpTopic() const { return helpTopic_; }
  void setHelpTopic(const char* topic) { helpTopic_ = HString(topic); }
  // Cleared by a Cancel on a later page: the wizard stops.
  void stop() { continue_ = 0; }
  std::int32_t continueFlag() const { return continue_; }

 private:
  HString title_;
  HString helpTopic_;
  std::int32_t continue_ = 0;
};
