#pragma once

#include <cstdint>

#include "foundation/text/HString.h"
#include "window/forms/HForm.h"

// The first wizard page: the licence text and the agreement box. Forward is
// refused until the box is ticked. The text row edits the installer's own
// copy of the licence through its address.
class HLicensePage : public HForm {
 public:
  HLicensePage(const char* productName, char** licenseTextAddress);
  ~HLicensePage() override;

  // The text above, the box with its label to its right below it.
  void buildLayout() override;
  // 1 when the box is ticked; otherwise tells the user and keeps the page.
  int checkAgreed();

  std::int32_t agreed() const { return agreed_; }

 private:
  HString productName_;
  std::int32_t agreed_ = 0;
};
