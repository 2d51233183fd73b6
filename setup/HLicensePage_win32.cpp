/*
 * Builds the licence page from two bound fields and guards the way forward. The constructor ties
 * the text field to a licence pointer held by the caller and the box to agreed_, then registers
 * checkAgreed as the form's validator. buildLayout finds both fields by position, so the order in
 * which they are added matters.
 */
#include "setup/HLicensePage.h"

#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HStringType.h"
#include "foundation/notify/HCallback.h"
#include "foundation/text/HStringBuilder.h"
#include "foundation/text/langText.h"
#include "window/core/appDialogs.h"
#include "window/forms/HColumnLayout.h"
#include "window/forms/HFormControlCell.h"
#include "window/forms/HFormLabelCell.h"
#include "window/forms/HRowLayout.h"

namespace {
// A multi-line text field with both scroll bars that the user may edit.
constexpr std::int32_t kLicenseTextFlags = 1;
constexpr std::int32_t kLicenseColumns = 70;
constexpr std::int32_t kLicenseRows = 15;

// The callback carries an untyped pointer; the cast is valid because the constructor registers
// this very type.
int checkAgreedOf(void* page) { return static_cast<HLicensePage*>(page)->checkAgreed(); }
}  // namespace

HLicensePage::HLicensePage(const char* productName, char** licenseTextAddress)
    : HForm(nullptr), productName_(productName) {
  // Added first, so it becomes field 0 in buildLayout. The caller's pointer must outlive the page.
  addColumn(nullptr, new HFixedLocator(licenseTextAddress),
            new HStringType(kLicenseTextFlags, kLicenseColumns, kLicenseRows));
  addColumn(langText("I have read and agree to the terms of this license agreement",
                     "Я прочитал и согласен с условиями лицензионного соглашения"),
            new HFixedLocator(&agreed_), new HFlagType);
  addValidator(new HMethodCallback(this, checkAgreedOf));
}

HLicensePage::~HLicensePage() = default;

void HLicensePage::buildLayout() {
  // An existing layout is kept, so repeated calls do not build a second one. With fewer than two
  // fields, the base class goes on without this layout.
  if (!layout_ && fields_.count() >= 2) {
    HFormField* text = fields_.at(0);
    HFormField* box = fields_.at(1);
    layout_ = new HColumnLayout(
        0, new HFormControlCell(text),
        new HRowLayout(kAlignMiddle, new HFormControlCell(box), new HFormLabelCell(box, kAlignMiddle)));
  }
  HForm::buildLayout();
}

int HLicensePage::checkAgreed() {
  if (agreed_) return 1;
  HStringBuilder caption;
  formatString(caption, langText("%s installion", "Установка %s"), productName_.text());
  messageBox(caption.text(),
             langText("Before install %s You should agree to terms of the license or quit the installaion.",
                      "Перед установкой %s Вы должны согласиться с условиями лицензии или не устанавливать этот "
                      "программный продукт"),
             productName_.text());
  return 0;
}
